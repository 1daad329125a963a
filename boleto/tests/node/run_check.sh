#!/bin/sh
# run_check.sh PACKAGE SCRIPT FILE: runs an outside check of this folder with
# Node; exit 77 (skipped) when Node or the npm package is not installed.
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v node >/dev/null 2>&1; then
  echo "skipped: Node.js is not installed (scripts/setup installs it)"
  exit 77
fi
if [ ! -d "$here/node_modules/$1" ]; then
  echo "skipped: npm package $1 is not installed (run scripts/setup)"
  exit 77
fi
cd "$here" && exec node "$2" "$3"
