#!/usr/bin/env python3
"""Fails when a text that the code shows through tr() does not reach the user: each compiled
catalogue is asked for it through QTranslator, under the context that tr() uses at run time.

Usage: check_contexts.py LUPDATE ROOT WORKDIR LOOKUP CATALOGUE.qm... -- SOURCE_DIR...

lupdate, with the source ROOT on its include path, files every text under that context: a
Q_OBJECT class's name, the argument of Q_DECLARE_TR_FUNCTIONS, the first argument of
QCoreApplication::translate(). Where it cannot tell (a class it does not see declared, a
QObject subclass without Q_OBJECT, whose tr() is its base class's), it warns, and each
warning fails the check. LOOKUP (velkor_tr_lookup) then looks every text up in the catalogues
(velkor_LANGUAGE.qm) of the languages other than the text's source language.
"""
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

from check_catalogue import extract, in_source_language


def texts_to_translate(texts, catalogue, work):
    """Writes the texts that catalogue must translate to a file of its own; returns its path."""
    language = re.search(r"velkor_(\w+)\.qm$", catalogue).group(1)
    tree = ET.parse(texts)
    root = tree.getroot()
    for context in list(root.iter("context")):
        if in_source_language(context.findtext("name"), language):
            root.remove(context)
    path = os.path.join(work, f"runtime_{language}.ts")
    tree.write(path, encoding="utf-8", xml_declaration=True)
    return path


def main():
    lupdate, root, work, lookup = sys.argv[1:5]
    rest = sys.argv[5:]
    split = rest.index("--")
    catalogues, sources = rest[:split], rest[split + 1:]
    texts = os.path.join(work, "runtime.ts")
    warnings = extract(lupdate, root, sources, texts)
    for warning in warnings:
        print(f"context unknown at run time: {warning}")
    found = [subprocess.run([lookup, texts_to_translate(texts, catalogue, work), catalogue])
             .returncode for catalogue in catalogues]
    return 1 if warnings or any(found) else 0


if __name__ == "__main__":
    sys.exit(main())
