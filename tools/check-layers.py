#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that every folder of src/ includes only from the folders it stands on
(src/CMakeLists.txt draws the layers), and that no files include each other in a
circle (a file's .h, its .cpp and its private _p.h count as one). Prints each include that points up
or across and each circle, and exits 1 if there is any."""
import pathlib
import re
import sys

# Each folder and the folders it may include from, besides itself.
BELOW = {
    "toolkit": [],
    "toolkit/paint": ["toolkit"],
    "toolkit/dbus": ["toolkit"],
    "core": ["toolkit"],
    "tally": ["toolkit", "core"],
    "format": ["toolkit", "core"],
    "views": ["toolkit", "core", "tally", "format"],
    "picture": ["toolkit", "toolkit/paint", "core", "tally", "format", "views"],
    "toolkit/qt": ["toolkit", "toolkit/paint"],
    "dialogs": ["toolkit", "toolkit/paint", "toolkit/qt", "core", "tally", "format", "views"],
    "graph": ["toolkit", "toolkit/paint", "toolkit/qt", "core", "tally", "format", "views",
              "picture", "dialogs"],
    "mainwin": ["toolkit", "toolkit/paint", "toolkit/qt", "toolkit/dbus", "core", "tally",
                "format", "views", "picture", "dialogs", "graph"],
    "report": ["toolkit", "toolkit/paint", "core", "tally", "format", "views", "picture"],
    "app": ["toolkit", "toolkit/paint", "toolkit/qt", "toolkit/dbus", "core", "tally", "format",
            "views", "picture", "dialogs", "graph", "mainwin", "report"],
}

src = pathlib.Path(__file__).resolve().parent.parent / "src"
include = re.compile(r'^#include "([^"]+)"', re.M)
faults = 0
# Each file's stem in its folder ("toolkit/qt/QtGrid") and the stems it includes.
includes = {}
for path in sorted(src.rglob("*")):
    if path.suffix not in (".cpp", ".h"):
        continue
    folder = path.parent.relative_to(src).as_posix()
    if folder not in BELOW:
        print(f"{path.relative_to(src.parent)}: folder {folder} is in no layer")
        faults += 1
        continue
    # A private header (RuleSet_p.h) is part of its class's files.
    module = f"{folder}/{path.stem.removesuffix('_p')}"
    for name in include.findall(path.read_text(encoding="utf-8")):
        target_module = (name if "/" in name else f"{folder}/{name}").rsplit(".", 1)[0]
        target_module = target_module.removesuffix("_p")
        if target_module != module:
            includes.setdefault(module, set()).add(target_module)
        if "/" not in name:
            continue  # its own folder's
        target = name.rsplit("/", 1)[0]
        if target != folder and target not in BELOW[folder]:
            print(f"{path.relative_to(src.parent)}: includes {name}, which {folder} does not stand on")
            faults += 1

# Circles: a depth-first walk that meets a file already on its path.
state = {}
def walk(module, path):
    global faults
    state[module] = "open"
    for target in sorted(includes.get(module, ())):
        if state.get(target) == "open":
            circle = path[path.index(target):] + [target]
            print("src/ includes in a circle: " + " -> ".join(circle))
            faults += 1
        elif target not in state:
            walk(target, path + [target])
    state[module] = "done"

for module in sorted(includes):
    if module not in state:
        walk(module, [module])
sys.exit(1 if faults else 0)
