#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that every folder of src/ includes only from the folders it stands on
(src/CMakeLists.txt draws the layers). Prints each include that points up or
across, and exits 1 if there is any."""
import pathlib
import re
import sys

# Each folder and the folders it may include from, besides itself.
BELOW = {
    "toolkit": [],
    "toolkit/paint": ["toolkit"],
    "core": ["toolkit"],
    "tally": ["toolkit", "core"],
    "format": ["toolkit", "core"],
    "views": ["toolkit", "core", "tally", "format"],
    "picture": ["toolkit", "toolkit/paint", "core", "tally", "format", "views"],
    "toolkit/qt": ["toolkit", "toolkit/paint"],
    "dialogs": ["toolkit", "toolkit/paint", "toolkit/qt", "core", "tally", "format", "views"],
    "graph": ["toolkit", "toolkit/paint", "toolkit/qt", "core", "tally", "format", "views",
              "picture", "dialogs"],
    "mainwin": ["toolkit", "toolkit/paint", "toolkit/qt", "core", "tally", "format", "views",
                "picture", "dialogs", "graph"],
    "report": ["toolkit", "toolkit/paint", "core", "tally", "format", "views", "picture"],
    "app": ["toolkit", "toolkit/paint", "toolkit/qt", "core", "tally", "format", "views",
            "picture", "dialogs", "graph", "mainwin", "report"],
}

src = pathlib.Path(__file__).resolve().parent.parent / "src"
include = re.compile(r'^#include "([^"]+)"', re.M)
faults = 0
for path in sorted(src.rglob("*")):
    if path.suffix not in (".cpp", ".h"):
        continue
    folder = path.parent.relative_to(src).as_posix()
    if folder not in BELOW:
        print(f"{path.relative_to(src.parent)}: folder {folder} is in no layer")
        faults += 1
        continue
    for name in include.findall(path.read_text(encoding="utf-8")):
        if "/" not in name:
            continue  # its own folder's
        target = name.rsplit("/", 1)[0]
        if target != folder and target not in BELOW[folder]:
            print(f"{path.relative_to(src.parent)}: includes {name}, which {folder} does not stand on")
            faults += 1
sys.exit(1 if faults else 0)
