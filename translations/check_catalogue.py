#!/usr/bin/env python3
"""Fails when a user-facing text of the sources is missing from a committed catalogue, or
is not finished in a catalogue of another language than the sources'.

Usage: check_catalogue.py LUPDATE ROOT WORKDIR CATALOGUE... -- SOURCE_DIR...

The texts of the sources are extracted afresh with LUPDATE into WORKDIR/fresh.ts, with the
source ROOT on its include path as in update_translations. The source texts are Simplified
Chinese (velkor_zh_CN.ts only lists them); every other catalogue must hold a finished
translation of each text that keeps its %1 placeholders and its accelerator (&T). The texts of
the contexts in ENGLISH_SOURCE_CONTEXTS are English instead (velkorctl's help, which scripts
read in English): there velkor_en.ts only lists them, and the other catalogues, velkor_zh_CN.ts
too, must translate them.
"""
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

SOURCE_LANGUAGE = "zh_CN"
ENGLISH_SOURCE_CONTEXTS = {"CtlHelp"}
PLACEHOLDER = re.compile(r"%\d+")
# "&T" marks an accelerator; "&&" is a plain ampersand and "&gt;" an entity of rich text.
ACCELERATOR = re.compile(r"&(?!#?\w+;)\w")


def has_accelerator(text):
    return bool(ACCELERATOR.search(text.replace("&&", "")))


def source_language(context):
    """The language of the source texts filed under context."""
    return "en" if context in ENGLISH_SOURCE_CONTEXTS else SOURCE_LANGUAGE


def in_source_language(context, language):
    """Whether a catalogue in language ("en_US", "zh_TW") holds context's source texts as they
    are."""
    source = source_language(context)
    return language == source or ("_" not in source and language.split("_")[0] == source)


def messages(path):
    """{(context, source): translation element or None} of the live messages."""
    found = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation is not None and translation.get("type") in ("obsolete", "vanished"):
                continue
            found[(name, message.findtext("source"))] = translation
    return found


def faults(source, translation):
    """What is wrong with a translation of source, in words; empty when nothing is."""
    if translation is None or translation.get("type") == "unfinished":
        return ["unfinished"]
    text = translation.text or ""
    if not text.strip():
        return ["empty"]
    found = []
    if sorted(PLACEHOLDER.findall(source)) != sorted(PLACEHOLDER.findall(text)):
        found.append("placeholders differ")
    if has_accelerator(source) != has_accelerator(text):
        found.append("accelerator lost or added")
    return found


def extract(lupdate, root, sources, path):
    """Writes the texts of the sources to path; returns lupdate's warnings.

    With root on the include path lupdate reads each class's declaration as the compiler
    does, so it files a text under the context that tr() uses at run time."""
    done = subprocess.run([lupdate, "-silent", "-locations", "none", "-I", root, *sources,
                           "-ts", path], check=True, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, text=True)
    return done.stderr.splitlines()


def check(fresh, path):
    """Prints the problems of one catalogue; returns their number."""
    committed = messages(path)
    language = ET.parse(path).getroot().get("language")
    problems = 0
    for context, source in sorted(set(fresh) - set(committed)):
        print(f"missing from {path}: [{context}] {source!r}")
        problems += 1
    for key in sorted(set(fresh) & set(committed)):
        if in_source_language(key[0], language):
            continue
        for fault in faults(key[1], committed[key]):
            print(f"{fault} in {path}: [{key[0]}] {key[1]!r}")
            problems += 1
    return problems


def main():
    lupdate, root, work = sys.argv[1:4]
    rest = sys.argv[4:]
    split = rest.index("--")
    catalogues, sources = rest[:split], rest[split + 1:]
    fresh_path = os.path.join(work, "fresh.ts")
    extract(lupdate, root, sources, fresh_path)
    fresh = messages(fresh_path)
    problems = sum(check(fresh, path) for path in catalogues)
    if problems:
        print(f"{problems} problem(s); run: cmake --build build --target update_translations, "
              "then translate the new texts (Qt Linguist, or edit the .ts) and mark them "
              "finished")
        return 1
    print(f"all {len(fresh)} texts present in {len(catalogues)} catalogues and translated")
    return 0


if __name__ == "__main__":
    sys.exit(main())
