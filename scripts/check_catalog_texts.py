#!/usr/bin/env python3
"""Fails when a text the program passes to Translate("...") has no entry in the German catalog.

Every catalog holds the German catalog's texts (the catalog test of tests/ui checks that), so
a text missing here is missing in every language. xgettext finds the literal arguments of
Translate in the program's sources (tests, benchmarks and fuzz targets left out); texts chosen
at run time from tables are covered by that test instead. Usage:

    check_catalog_texts.py SOURCE_DIR
"""

import os
import re
import subprocess
import sys

SKIPPED = {"build", "tests", "bench", "fuzz", ".git"}
ENTRY = re.compile(r'^msgid "((?:[^"\\]|\\.)*)"\n((?:"(?:[^"\\]|\\.)*"\n)*)', re.MULTILINE)


def msgids(po_text):
    """The msgids of a .po text, continuation lines joined, without the header's empty one."""
    ids = set()
    for match in ENTRY.finditer(po_text):
        continued = re.findall(r'"((?:[^"\\]|\\.)*)"', match.group(2))
        text = match.group(1) + "".join(continued)
        if text:
            ids.add(text)
    return ids


def sources(root):
    for folder, subfolders, files in os.walk(root):
        if folder == root:
            subfolders[:] = [d for d in subfolders if d not in SKIPPED]
        for name in files:
            if name.endswith((".cpp", ".h")):
                yield os.path.join(folder, name)


def main():
    root = sys.argv[1]
    extracted = subprocess.run(
        ["xgettext", "--language=C++", "--from-code=UTF-8", "--keyword=Translate",
         "--omit-header", "--no-location", "--output=-"] + sorted(sources(root)),
        check=True, capture_output=True, text=True).stdout
    with open(os.path.join(root, "locale/de/LC_MESSAGES/default.po"), encoding="utf-8") as po:
        german = msgids(po.read())
    missing = sorted(msgids(extracted) - german)
    for text in missing:
        print(f'not in locale/de/LC_MESSAGES/default.po: "{text}"')
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
