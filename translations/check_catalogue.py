#!/usr/bin/env python3
"""Fails when a user-facing text of the sources is missing from a committed catalogue.

Usage: check_catalogue.py FRESH.ts COMMITTED.ts
FRESH.ts is what lupdate extracts from the sources now.
"""
import sys
import xml.etree.ElementTree as ET


def messages(path):
    found = set()
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation is not None and translation.get("type") in ("obsolete", "vanished"):
                continue
            found.add((name, message.findtext("source")))
    return found


def main():
    fresh, committed = messages(sys.argv[1]), messages(sys.argv[2])
    missing = sorted(fresh - committed)
    for context, source in missing:
        print(f"missing from {sys.argv[2]}: [{context}] {source!r}")
    if missing:
        print(f"{len(missing)} text(s) missing; run: cmake --build build --target update_translations")
        return 1
    print(f"all {len(fresh)} texts present")
    return 0


if __name__ == "__main__":
    sys.exit(main())
