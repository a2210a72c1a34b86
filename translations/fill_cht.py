#!/usr/bin/env python3
"""Fills the Traditional Chinese catalogue from the Simplified source texts with OpenCC.

Usage: fill_cht.py CATALOGUE.ts

Every message without a finished translation gets the OpenCC conversion (Taiwan phrasing,
s2twp). Where Taiwan phrasing changed more than the characters (s2twp differs from the plain
character conversion s2tw), the message stays marked "unfinished" so that a translator looks
at it; lrelease still ships it. Finished translations are never touched.
"""
import subprocess
import sys
import xml.etree.ElementTree as ET


def convert(texts, config):
    if not texts:
        return []
    # One text per line; line feeds inside a text travel as a private-use character.
    sep = "\ue000"
    joined = "\n".join(t.replace("\n", sep) for t in texts) + "\n"
    out = subprocess.run(["opencc", "-c", config], input=joined.encode("utf-8"),
                         capture_output=True, check=True).stdout.decode("utf-8")
    lines = out.split("\n")[: len(texts)]
    return [line.replace(sep, "\n") for line in lines]


def main():
    path = sys.argv[1]
    tree = ET.parse(path)
    pending = []
    for message in tree.iter("message"):
        translation = message.find("translation")
        if translation is None:
            translation = ET.SubElement(message, "translation")
        if translation.get("type") in (None, "") and (translation.text or ""):
            continue
        if translation.get("type") in ("obsolete", "vanished"):
            continue
        pending.append((message.findtext("source") or "", translation))
    sources = [s for s, _ in pending]
    phrased = convert(sources, "s2twp.json")
    plain = convert(sources, "s2tw.json")
    review = 0
    for (source, translation), p, c in zip(pending, phrased, plain):
        translation.text = p
        if p != c:
            translation.set("type", "unfinished")
            review += 1
        elif "type" in translation.attrib:
            del translation.attrib["type"]
    with open(path, "wb") as f:
        f.write(b'<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
        tree.write(f, encoding="utf-8", xml_declaration=False)
    print(f"{path}: {len(pending)} filled, {review} marked for review")


if __name__ == "__main__":
    main()
