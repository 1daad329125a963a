#!/usr/bin/env python3
"""Fails when a source file includes a header of a higher layer or of another program.

Layers, lowest first: platform, db, common, then boleto and fiscal, then devices, then the
programs; scenario/ tests the programs together and may include any of them. A file may
include its own layer and any lower one; a program may include only itself below the
programs' layer. Each offending include is printed as "file:line: ..." and the exit code is 1.

Usage: check_layers.py [ROOT]   (ROOT defaults to the folder above this script)
"""

import os
import re
import sys

# Top folder -> layer rank. Programs share a rank but may not include each other.
LAYERS = {
    "platform": 0,
    "db": 1,
    "common": 2,
    "boleto": 3,
    "fiscal": 3,
    "devices": 4,
    "estacao": 4.5,
    "pos": 5,
    "backoffice": 5,
    "nfeprogram": 5,
    "updater": 5,
    "kitchen": 5,
    "configtool": 5,
    "integrador": 5,
    "scenario": 6,
}
PROGRAMS = {"pos", "backoffice", "nfeprogram", "updater", "kitchen", "configtool", "integrador"}
LAYER_NAMES = {0: "platform", 1: "db", 2: "common", 3: "boleto and fiscal", 4: "devices",
               5: "the programs", 6: "scenario", 4.5: "the station configurator"}

# Top folders that hold no module code (tools, templates, build output).
NOT_MODULES = {"scripts", "cmake", "Report"}
SOURCE_SUFFIXES = (".h", ".hpp", ".hh", ".cpp", ".cc", ".cxx", ".c", ".inc", ".ipp")

INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')


def skipped_folder(name):
    return name.startswith(".") or name.startswith("build") or name == "node_modules"


def top_folder(relpath):
    return relpath.split("/", 1)[0]


def resolve(root, source_dir, quoted, target):
    """Returns the root-relative path an include names inside the tree, or None."""
    candidates = []
    if quoted:
        candidates.append(os.path.join(source_dir, target))
    candidates.append(os.path.join(root, target))
    for path in candidates:
        if os.path.isfile(path):
            rel = os.path.relpath(os.path.normpath(path), root).replace(os.sep, "/")
            if not rel.startswith("../"):
                return rel
    # A header not (yet) present still counts when it names a module folder.
    norm = os.path.normpath(target).replace(os.sep, "/")
    if top_folder(norm) in LAYERS:
        return norm
    return None


def rule_broken(source_top, target_top):
    """Returns why source_top may not include target_top, or None when it may."""
    if source_top == target_top or target_top not in LAYERS:
        return None
    if source_top in PROGRAMS and target_top in PROGRAMS:
        return "another program"
    if LAYERS[target_top] > LAYERS[source_top]:
        return "a higher layer: " + LAYER_NAMES[LAYERS[target_top]]
    return None


def source_files(root, problems):
    for top in sorted(os.listdir(root)):
        top_path = os.path.join(root, top)
        if not os.path.isdir(top_path) or skipped_folder(top) or top in NOT_MODULES:
            continue
        found = []
        for folder, subfolders, files in os.walk(top_path):
            subfolders[:] = sorted(d for d in subfolders if not skipped_folder(d))
            found.extend(os.path.join(folder, f) for f in sorted(files)
                         if f.endswith(SOURCE_SUFFIXES))
        if found and top not in LAYERS:
            problems.append(top + "/: a folder of source files with no layer; add it to "
                            "LAYERS in scripts/check_layers.py")
            continue
        yield from found


def check(root):
    root = os.path.abspath(root)
    problems = []
    for path in source_files(root, problems):
        rel = os.path.relpath(path, root).replace(os.sep, "/")
        source_top = top_folder(rel)
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                quoted = m.group(1) is not None
                target = m.group(1) if quoted else m.group(2)
                resolved = resolve(root, os.path.dirname(path), quoted, target)
                if resolved is None:
                    continue
                why = rule_broken(source_top, top_folder(resolved))
                if why:
                    problems.append(f"{rel}:{number}: {source_top} includes {resolved} ({why})")
    return problems


def main(argv):
    if len(argv) > 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    root = argv[1] if len(argv) == 2 else os.path.join(os.path.dirname(__file__), "..")
    if not os.path.isdir(root):
        print(f"{root}: not a folder", file=sys.stderr)
        return 2
    problems = check(root)
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} problem(s) with the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
