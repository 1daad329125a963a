#!/usr/bin/env python3
"""Every CTest test of a build tree has an embedded-engine lock folder of its
own (FIREBIRD_LOCK) below its work folder, so a test that dies holding the
engine's shared memory cannot stop another test's attach.

    check_test_locks.py BUILD_DIR

Tests of one program may share its folder (those GoogleTest discovery adds
get their program's); a test of another program may not. Lists each test
without one, or sharing one with another program's test, and exits 1.
"""
import json
import os
import subprocess
import sys


def lock_of(test):
    lock = None
    for prop in test.get("properties", []):
        values = prop["value"] if isinstance(prop["value"], list) else [prop["value"]]
        if prop["name"] == "ENVIRONMENT":
            for v in values:
                if v.startswith("FIREBIRD_LOCK="):
                    lock = v.split("=", 1)[1]
        elif prop["name"] == "ENVIRONMENT_MODIFICATION":
            for v in values:
                if v.startswith("FIREBIRD_LOCK=set:"):
                    lock = v.split(":", 1)[1]
    return lock


def work_folder(test, build):
    for prop in test.get("properties", []):
        if prop["name"] == "WORKING_DIRECTORY":
            return prop["value"]
    return build


def main():
    build = os.path.abspath(sys.argv[1])
    out = subprocess.run(["ctest", "--show-only=json-v1"], cwd=build, check=True, capture_output=True, text=True).stdout
    faults, owners = [], {}
    for test in json.loads(out)["tests"]:
        name, lock = test["name"], lock_of(test)
        if name.endswith("_NOT_BUILT"):  # discovery's stand-in before the build
            continue
        program = (test.get("command") or [""])[0]
        if not lock:
            faults.append(f"{name}: no FIREBIRD_LOCK of its own")
            continue
        folder = os.path.abspath(work_folder(test, build))
        if os.path.commonpath([folder, os.path.abspath(lock)]) != folder:
            faults.append(f"{name}: lock folder {lock} is not below its work folder {folder}")
        if lock in owners and owners[lock][1] != program:
            faults.append(f"{name}: lock folder {lock} shared with {owners[lock][0]}")
        owners.setdefault(lock, (name, program))
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
