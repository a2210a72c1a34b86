#!/usr/bin/env python3
"""Fails when a text that the code shows through tr() does not reach the user: each compiled
catalogue is asked for it through QTranslator, under the context that tr() uses at run time.

Usage: check_contexts.py LUPDATE ROOT WORKDIR LOOKUP CATALOGUE.qm... -- SOURCE_DIR...

lupdate, with the source ROOT on its include path, files every text under that context: a
Q_OBJECT class's name, the argument of Q_DECLARE_TR_FUNCTIONS, the first argument of
QCoreApplication::translate(). Where it cannot tell (a class it does not see declared, a
QObject subclass without Q_OBJECT, whose tr() is its base class's), it warns, and each
warning fails the check. LOOKUP (velkor_tr_lookup) then looks every text up in the catalogues.
"""
import os
import subprocess
import sys

from check_catalogue import extract


def main():
    lupdate, root, work, lookup = sys.argv[1:5]
    rest = sys.argv[5:]
    split = rest.index("--")
    catalogues, sources = rest[:split], rest[split + 1:]
    texts = os.path.join(work, "runtime.ts")
    warnings = extract(lupdate, root, sources, texts)
    for warning in warnings:
        print(f"context unknown at run time: {warning}")
    found = subprocess.run([lookup, texts, *catalogues]).returncode
    return 1 if warnings or found != 0 else 0


if __name__ == "__main__":
    sys.exit(main())
