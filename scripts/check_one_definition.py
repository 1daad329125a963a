#!/usr/bin/env python3
"""Fails when two headers define a struct or class of the same name in the same namespace.

Two such definitions are two different types under one name: a program that links both has
undefined behaviour (a std::vector of one instantiated with the other's size), and no compiler
sees it unless one file includes both. Definitions are read at namespace level (not indented,
as this tree writes them) under `namespace a::b {` lines closed by `}  // namespace`; nested
classes defined out of line (`struct A::B {`) are not new names. Each clash is printed as
"namespace::Name: file:line, file:line" and the exit code is 1.

Usage: check_one_definition.py [ROOT]   (ROOT defaults to the folder above this script)
"""

import os
import re
import sys

NAMESPACE = re.compile(r"^namespace\s+([\w:]+)\s*\{")
NAMESPACE_END = re.compile(r"^\}\s*//\s*namespace")
DEFINITION = re.compile(r"^(?:struct|class)\s+(\w+)(?:\s+final)?\s*(?::(?!:)[^;{]*)?\{")
SKIPPED = {"scripts", "cmake", "Report", "dados", "demo", "node_modules"}


def headers(root):
    for top in sorted(os.listdir(root)):
        if top.startswith((".", "build")) or top in SKIPPED or not os.path.isdir(os.path.join(root, top)):
            continue
        for folder, subfolders, files in os.walk(os.path.join(root, top)):
            subfolders[:] = sorted(d for d in subfolders if not d.startswith((".", "build")) and d not in SKIPPED)
            for f in sorted(files):
                if f.endswith((".h", ".hpp")):
                    yield os.path.join(folder, f)


def clashes(root):
    found = {}
    for path in headers(root):
        rel = os.path.relpath(path, root).replace(os.sep, "/")
        stack = []
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = NAMESPACE.match(line)
                if m:
                    stack.append(m.group(1))
                elif NAMESPACE_END.match(line) and stack:
                    stack.pop()
                else:
                    m = DEFINITION.match(line)
                    if m and stack:
                        found.setdefault("::".join(stack) + "::" + m.group(1), []).append((rel, number))
    return [f"{name}: " + ", ".join(f"{r}:{n}" for r, n in places)
            for name, places in sorted(found.items()) if len({r for r, _ in places}) > 1]


def main(argv):
    root = argv[1] if len(argv) == 2 else os.path.join(os.path.dirname(__file__), "..")
    if not os.path.isdir(root):
        print(f"{root}: not a folder", file=sys.stderr)
        return 2
    problems = clashes(root)
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} name(s) defined twice in one namespace", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
