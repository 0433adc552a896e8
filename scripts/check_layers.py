#!/usr/bin/env python3
"""Fails when an include points up the table of layers.

Each source file belongs to a part: its folder (platform, platform/serial, model, decoders,
presentation, link, link/widgets, charts/widgets, ...). A part may include only the parts it
is allowed to use, the Qt modules of its kind, and itself. A test folder tests/<part>/ keeps
the rules of <part> (and may use the test support and the simulators of tests/sim). Usage:

    check_layers.py SOURCE_DIR QT_HEADERS_DIR

QT_HEADERS_DIR is the folder that holds QtCore/, QtWidgets/, ... so that a Qt header such as
<QLabel> can be traced to its module.
"""

import os
import re
import sys

# Bottom to top. Each part lists the project parts it may include besides itself.
PLATFORM = ["platform"]
MODEL = PLATFORM + ["model"]
PARTS = {
    "platform": [],
    "platform/serial": PLATFORM,
    "platform/widgets": PLATFORM,
    "model": PLATFORM,
    "sources/graphics": [],
    "decoders": MODEL + ["sources/graphics"],
    "presentation": MODEL,
    "link": MODEL + ["platform/serial"],
    "link/widgets": MODEL
    + ["platform/serial", "platform/widgets", "link", "decoders", "sources/graphics", "presentation"],
    "charts": MODEL + ["presentation"],
    "charts/widgets": MODEL + ["presentation", "charts", "platform/widgets", "platform/emf"],
    "output": MODEL + ["presentation", "charts"],
    "output/widgets": MODEL
    + ["presentation", "charts", "charts/widgets", "output", "platform/widgets", "platform/emf"],
    "platform/emf": PLATFORM,
}
# The top: everything below it.
EVERYTHING = sorted(set(PARTS) | {"tools"})
PARTS["ui"] = EVERYTHING
PARTS["app"] = EVERYTHING + ["ui"]
# The image builders lay their images out with the decoders' own sizes.
PARTS["tools"] = MODEL + ["sources/graphics", "decoders"]

# Qt modules a part may include. Widget parts take everything; the core parts only these.
CORE_QT = {"QtCore"}
QT_OF_PART = {
    "platform": CORE_QT,
    "platform/serial": CORE_QT | {"QtSerialPort"},
    "platform/emf": CORE_QT | {"QtGui"},
    "model": CORE_QT,
    "sources/graphics": set(),
    "decoders": CORE_QT,
    "presentation": CORE_QT | {"QtGui"},
    "link": CORE_QT,
    "charts": CORE_QT | {"QtGui"},
    "output": CORE_QT | {"QtGui"},
}
SCANNED = ("platform", "model", "sources", "decoders", "presentation", "link", "charts",
           "output", "ui", "app", "tools", "tests")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def part_of(path):
    """The part a path (relative to the source folder, '/'-separated) belongs to."""
    best = None
    for part in list(PARTS) + ["ui", "app"]:
        if path == part or path.startswith(part + "/"):
            if best is None or len(part) > len(best):
                best = part
    return best


def qt_module(header, qt_headers):
    """The Qt module of an angle-bracket include, or None when it is not a Qt header."""
    if header == "qcustomplot.h":
        return "QCustomPlot"
    first = header.split("/")[0]
    if "/" in header and first.startswith("Qt"):
        return first
    if not (header.startswith("Q") or header.startswith("q")):
        return None
    for module in sorted(os.listdir(qt_headers)):
        if os.path.isfile(os.path.join(qt_headers, module, header)):
            return module
    return None


def rules_for(rel):
    """(part name used in messages, allowed project parts, allowed Qt modules or None)."""
    if rel.startswith("tests/"):
        inner = rel[len("tests/"):]
        if inner.startswith("support/") or inner.startswith("sim/") or inner.startswith("fuzz/"):
            return None
        part = part_of(inner)
        if part is None:
            return None
        # The instrument simulators are test support for every test folder.
        allowed = set(PARTS[part]) | {part, "tests/support", "tests/sim", "tests/" + part, "tools"}
        return part, allowed, QT_OF_PART.get(part)
    part = part_of(rel)
    if part is None:
        return None
    return part, set(PARTS[part]) | {part}, QT_OF_PART.get(part)


def check_file(source_dir, rel, qt_headers, cache):
    rules = rules_for(rel)
    if rules is None:
        return []
    part, allowed, qt_allowed = rules
    problems = []
    with open(os.path.join(source_dir, rel), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            kind, header = m.groups()
            where = f"{rel}:{number}"
            if kind == '"':
                target = part_of(header) if not header.startswith("tests/") else None
                if header.startswith("tests/"):
                    inner = header[len("tests/"):]
                    target = "tests/support" if inner.startswith("support/") else (
                        "tests/" + (part_of(inner) or inner.split("/")[0]))
                if target is None:
                    continue
                if target not in allowed:
                    problems.append(f"{where}: {part} may not include \"{header}\" ({target})")
                continue
            if qt_allowed is None:
                continue
            if header not in cache:
                cache[header] = qt_module(header, qt_headers)
            module = cache[header]
            if module is not None and module not in qt_allowed:
                problems.append(f"{where}: {part} may not include <{header}> ({module})")
    return problems


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    source_dir, qt_headers = sys.argv[1], sys.argv[2]
    if not os.path.isdir(os.path.join(qt_headers, "QtCore")):
        print(f"no QtCore/ under {qt_headers}", file=sys.stderr)
        return 2
    problems = []
    cache = {}
    checked = 0
    for top in SCANNED:
        for root, _, files in os.walk(os.path.join(source_dir, top)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                rel = os.path.relpath(os.path.join(root, name), source_dir).replace(os.sep, "/")
                problems += check_file(source_dir, rel, qt_headers, cache)
                checked += 1
    for problem in problems:
        print(problem)
    print(f"{checked} files checked, {len(problems)} includes point up the layers")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
