#!/usr/bin/env python3
"""Lists the texts of a catalogue that still need a translator, or sets translations.

Usage:
  set_translations.py CATALOGUE.ts                 list unfinished texts, one TSV line each:
                                                   context, source, current translation
  set_translations.py CATALOGUE.ts TRANSLATED.tsv  set the translations the file gives and
                                                   mark them finished

TRANSLATED.tsv has one line per text: context, source and translation separated by tabs, with
\\n for a line feed inside a text (the format the listing prints). Lines for texts the
catalogue does not hold are reported and skipped.
"""
import sys
import xml.etree.ElementTree as ET


def escape(text):
    return (text or "").replace("\\", "\\\\").replace("\n", "\\n").replace("\t", "\\t")


def unescape(text):
    out, i = [], 0
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text):
            out.append({"n": "\n", "t": "\t", "\\": "\\"}.get(text[i + 1], text[i + 1]))
            i += 2
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def messages(tree):
    for context in tree.getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            yield name, message


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    path = sys.argv[1]
    tree = ET.parse(path)
    if len(sys.argv) == 2:
        for name, message in messages(tree):
            translation = message.find("translation")
            if translation.get("type") == "unfinished" or not (translation.text or "").strip():
                print("\t".join(escape(t) for t in (name, message.findtext("source"),
                                                    translation.text)))
        return
    wanted = {}
    with open(sys.argv[2], encoding="utf-8") as lines:
        for line in lines:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            context, source, translation = line.split("\t")
            wanted[(unescape(context), unescape(source))] = unescape(translation)
    done = set()
    for name, message in messages(tree):
        key = (name, message.findtext("source"))
        if key in wanted:
            translation = message.find("translation")
            translation.text = wanted[key]
            translation.attrib.pop("type", None)
            done.add(key)
    for key in wanted.keys() - done:
        print("not in the catalogue: %s / %s" % key, file=sys.stderr)
    with open(path, "wb") as f:
        f.write(b'<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
        tree.write(f, encoding="utf-8", xml_declaration=False)


if __name__ == "__main__":
    main()
