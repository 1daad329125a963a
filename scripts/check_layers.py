#!/usr/bin/env python3
"""Fails when a source file includes a header of a higher layer or of another program, or
when folders include each other round in a cycle.

Layers, lowest first: platform, db, common, then boleto and fiscal, then devices, then the
programs; scenario/ tests the programs together and may include any of them. A file may
include its own layer and any lower one; a program may include only itself below the
programs' layer. Each offending include is printed as "file:line: ..." and the exit code is 1.

Folders: a folder is a top folder's subfolder with all below it (backoffice/finance,
pos/cash, devices/ecf), or a top folder's own files (backoffice/*.cpp); a folder named
"detail" is the private part of the folder that holds it. Tests and benchmarks (tests/,
test/, bench/, *_test.cpp) may include anything and are left out. When folders reach one
another through their includes, each cycle is printed with one include for each step.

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
    includes = []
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
                includes.append((rel, number, resolved))
                why = rule_broken(source_top, top_folder(resolved))
                if why:
                    problems.append(f"{rel}:{number}: {source_top} includes {resolved} ({why})")
    problems.extend(folder_cycles(root, includes))
    return problems


def folder_of(relpath):
    """The folder a root-relative file belongs to, or None for tests and benchmarks."""
    parts = relpath.split("/")
    dirs = parts[:-1]
    if any(d in ("tests", "test", "bench") for d in dirs) or parts[-1].endswith("_test.cpp"):
        return None
    if "detail" in dirs:
        dirs = dirs[:dirs.index("detail")]
    return "/".join(dirs[:2]) if dirs else None


def folder_cycles(root, includes):
    """Returns one text per cycle among folders, given (source, line, target) includes."""
    edges, example = {}, {}
    for source, number, target in includes:
        a, b = folder_of(source), folder_of(target)
        if not a or not b or a == b or top_folder(source) == "scenario":
            continue
        edges.setdefault(a, set()).add(b)
        example.setdefault((a, b), f"{source}:{number} includes {target}")
    # Tarjan's strongly connected components, iterative so deep trees do not overflow.
    index, low, on_stack, stack, cycles = {}, {}, set(), [], []
    counter = 0
    for start in sorted(edges):
        if start in index:
            continue
        work = [(start, iter(sorted(edges.get(start, ()))))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is not None:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges.get(child, ())))))
                elif child in on_stack:
                    low[node] = min(low[node], index[child])
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                members = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    members.append(member)
                    if member == node:
                        break
                if len(members) > 1:
                    cycles.append(sorted(members))
    texts = []
    for members in sorted(cycles):
        steps = [example[(a, b)] for a in members for b in members if (a, b) in example]
        texts.append("folder cycle: " + ", ".join(members) + "\n    " + "\n    ".join(steps))
    return texts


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
