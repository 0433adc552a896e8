"""Reads text exports with Python's csv module (tab delimited, Windows-1252 or UTF-8 behind a
byte-order mark) and checks that every data row has as many fields as the header, and that each
file has data rows."""
import csv
import sys


def check(path):
    with open(path, "rb") as f:
        encoding = "utf-8-sig" if f.read(3) == b"\xef\xbb\xbf" else "cp1252"
    with open(path, newline="", encoding=encoding) as f:
        rows = list(csv.reader(f, delimiter="\t"))
    if len(rows) < 2:
        return f"{path}: no data rows"
    width = len(rows[0])
    for number, row in enumerate(rows[1:], start=2):
        if len(row) != width:
            return f"{path}: line {number} has {len(row)} fields, the header {width}"
        if not row[0] or not row[1]:
            return f"{path}: line {number} has no time stamp"
    print(f"{path}: {len(rows) - 1} rows of {width} fields")
    return None


def main():
    failures = [message for message in map(check, sys.argv[1:]) if message]
    for message in failures:
        print(message, file=sys.stderr)
    return 1 if failures or len(sys.argv) < 2 else 0


if __name__ == "__main__":
    sys.exit(main())
