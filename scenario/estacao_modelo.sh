#!/usr/bin/env bash
# The shop-day flows' station as demo_station makes it, made once for a CTest run
# in <folder> (station/, data/): each flow copies it into a folder of its own
# rather than making the database again.
#   estacao_modelo.sh <source folder> <build folder> <folder>
# Its file "feita" (the clock's seconds when it was made) is written last: a
# folder without it is not a station.
set -euo pipefail
fonte="$1" build="$2" pasta="$3"
rm -f "$pasta/feita"
rm -rf "$pasta"
mkdir -p "$pasta/station" "$pasta/data"
export MV_HOME="$pasta/station/" MV_DATA="$pasta/data/" MV_DEMO_ESCRITA_ASSINCRONA=1
# shellcheck source=scripts/demo-lib.sh
source "$fonte/scripts/demo-lib.sh"
feita=$(date +%s)
demo_station "$build"
echo "$feita" >"$pasta/feita.tmp"
mv "$pasta/feita.tmp" "$pasta/feita"
echo "estacao_modelo: $pasta"
