#!/usr/bin/env python3
"""Fills new texts of the Traditional Chinese catalogue from their Simplified source texts.

Usage: fill_cht.py CATALOGUE.ts

Every message without a translation gets OpenCC's conversion with Taiwan phrasing (s2twp),
followed by the corrections below: the words OpenCC gets wrong for this program, and
Taiwan's 「」 quotation marks. The result stays marked "unfinished": a reader of Taiwan
usage reviews it, corrects what remains, and marks it finished. Translations that exist
already, finished or waiting for review, are never touched, so review corrections stay.
Texts whose source is English (check_catalogue.ENGLISH_SOURCE_CONTEXTS) are converted from
their translation in velkor_zh_CN.ts beside the catalogue, once it has one.
"""
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

from check_catalogue import SOURCE_LANGUAGE, source_language

# OpenCC's output -> Taiwan usage in this program's subject (devices, files, networks).
# Longer phrases first where one contains another.
CORRECTIONS = [
    ("剪下板", "剪貼簿"),
    ("網絡卡", "網路卡"),
    ("粘貼", "貼上"),
    ("例項檔案", "範例檔案"),
    ("示例檔案", "範例檔案"),
    ("型別", "類型"),
    ("錯誤程式碼", "錯誤代碼"),
    ("許可權", "權限"),
    ("引數", "參數"),
    ("高階", "進階"),
    ("響應", "回應"),
    ("應答", "回應"),
    ("客戶端", "用戶端"),
    ("賬號", "帳號"),
    ("獲取", "取得"),
    ("當前", "目前"),
    ("重啟", "重新啟動"),
    ("質量", "品質"),
    ("快捷方式", "捷徑"),
    ("工具欄", "工具列"),
    ("升序", "遞增"),
    ("降序", "遞減"),
    ("查詢", "搜尋"),
    ("地址池", "位址集區"),
    ("地址", "位址"),
    ("本地", "本機"),
    ("超時", "逾時"),
    ("其它", "其他"),
    ("跳過", "略過"),
    ("新建", "新增"),
    ("名字", "名稱"),
    ("校驗", "驗證"),
    ("套接字", "通訊端"),
    ("尚未實現", "尚未實作"),
    ("丟失", "遺失"),
    ("幫助", "說明"),
    ("主頁", "首頁"),
    ("上一級", "上一層"),
    ("用時", "耗時"),
    ("組網", "連網"),
    ("互聯", "互連"),
]
QUOTES = re.compile("[“”]")


def taiwan_usage(text):
    for wrong, right in CORRECTIONS:
        text = text.replace(wrong, right)
    # Quotation marks in pairs, whichever way round the source has them.
    count = iter(range(1 << 30))
    return QUOTES.sub(lambda _: "「" if next(count) % 2 == 0 else "」", text)


def convert(texts):
    if not texts:
        return []
    # One text per line; line feeds inside a text travel as a private-use character.
    sep = "\ue000"
    joined = "\n".join(t.replace("\n", sep) for t in texts) + "\n"
    out = subprocess.run(["opencc", "-c", "s2twp.json"], input=joined.encode("utf-8"),
                         capture_output=True, check=True).stdout.decode("utf-8")
    lines = out.split("\n")[: len(texts)]
    return [taiwan_usage(line.replace(sep, "\n")) for line in lines]


def simplified_translations(path):
    """{(context, source): text} of the finished translations of velkor_zh_CN.ts beside path."""
    simplified = os.path.join(os.path.dirname(path) or ".", "velkor_zh_CN.ts")
    found = {}
    for context in ET.parse(simplified).getroot().iter("context"):
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation is not None and not translation.get("type") and translation.text:
                found[(context.findtext("name"), message.findtext("source"))] = translation.text
    return found


def main():
    path = sys.argv[1]
    tree = ET.parse(path)
    simplified = simplified_translations(path)
    pending = []
    for context in tree.getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation is None:
                translation = ET.SubElement(message, "translation")
            if translation.get("type") in ("obsolete", "vanished") or (translation.text or ""):
                continue
            source = message.findtext("source") or ""
            if source_language(name) != SOURCE_LANGUAGE:
                source = simplified.get((name, source))
                if source is None:
                    continue
            pending.append((source, translation))
    for (source, translation), text in zip(pending, convert([s for s, _ in pending])):
        translation.text = text
        translation.set("type", "unfinished")
    with open(path, "wb") as f:
        f.write(b'<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
        tree.write(f, encoding="utf-8", xml_declaration=False)
    if pending:
        print(f"{path}: {len(pending)} new text(s) filled by OpenCC; review them and mark "
              "them finished")


if __name__ == "__main__":
    main()
