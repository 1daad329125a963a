# Functions that make and serve the demo station; scripts/demo and the shop-day
# scenario test both source this file, so the test meets the station a user meets.
# Callers set MV_HOME, MV_DATA and MV_SHARED_DATA and pass the build folder.

# The station: INI files, versao.txt, the database, report templates, the point
# of sale's auxiliary file and PAF-ECF keys (kept when present).
demo_station() {
  local build="$1" station pdv pos top
  top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  station="$(find "$build" -type f -name MvDemoStation -perm -u+x | head -n 1)"
  if [ -z "$station" ]; then
    echo "demo: the demo station tool was not built" >&2
    return 1
  fi
  "$station" --home "$MV_HOME" --data "$MV_DATA"
  cp -f "$top"/Report/*.rpt "$MV_HOME/Report/"
  # The receipt, statement and commission templates keep the names the programs load.
  cp -f "$top"/Report/*.fr3 "$MV_HOME/Report/"
  # Templates kept in a folder of their own (the hotel conference's).
  mkdir -p "$MV_HOME/Report/Hotel"
  cp -f "$top"/Report/Hotel/*.rpt "$MV_HOME/Report/Hotel/"
  pdv="$(find "$build" -type f -name MvDemoPdv -perm -u+x | head -n 1)"
  [ -n "$pdv" ] && "$pdv" --home "$MV_HOME"
  # The station's main program (PafEcf.ini [PAF] PRINCIPAL_EXE) beside the others.
  pos="$(find "$build" -type f -name MVNFCe -perm -u+x | head -n 1)"
  if [ -n "$pos" ]; then cmp -s "$pos" "$MV_HOME/MVNFCe" || cp -f "$pos" "$MV_HOME/"; fi
  return 0
}

# The tax-service simulator beside the station, so the demo issues authorised
# documents offline: it writes the demo certificate and NFeConfig.ini into the
# station and ends with the process that started it (parent-death signal).
# It listens on the station's port (simulador.ini, [Simulador] Porta, 50443 by
# default; MV_SEFAZ_PORTA replaces and keeps it) and keeps what it authorised in
# the station's Simulador folder, so documents and addresses outlive a restart.
demo_tax_simulator() {
  local build="$1" sim schemas="" mdfe=() porta=() dir
  sim="$(find "$build" -type f -name MvSimuladorSefaz -perm -u+x | head -n 1)"
  if [ -n "${MV_SHARED_DATA:-}" ] && [ -d "$MV_SHARED_DATA/schemas/nfe" ]; then
    for dir in "$MV_SHARED_DATA"/schemas/nfe/*/; do
      [ -f "$dir/nfe_v4.00.xsd" ] && schemas="$dir"
    done
  fi
  if [ -z "$sim" ] || [ -z "$schemas" ]; then
    echo "demo: the tax-service simulator is not started (not built, or no NF-e schemas in \$MV_SHARED_DATA)" >&2
    return 0
  fi
  # The MDF-e package, when present, makes it answer the manifest services too.
  for dir in "$MV_SHARED_DATA"/schemas/mdfe/*/; do
    [ -f "$dir/mdfe_v3.00.xsd" ] && mdfe=(--schemas-mdfe "$dir")
  done
  [ -n "${MV_SEFAZ_PORTA:-}" ] && porta=(--porta "$MV_SEFAZ_PORTA")
  rm -f "$MV_HOME/NFeConfig.ini"
  "$sim" --home "$MV_HOME" --schemas "$schemas" "${mdfe[@]}" "${porta[@]}" >"$MV_HOME/simulador.log" 2>&1 &
  local pid=$! i
  for i in $(seq 1 100); do
    [ -f "$MV_HOME/NFeConfig.ini" ] && { echo "demo: $(head -n 1 "$MV_HOME/simulador.log")"; return 0; }
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "demo: the tax-service simulator did not start: $(tail -n 1 "$MV_HOME/simulador.log")" >&2
}

# The card-payment host beside the station: it answers the register's payment
# client (the dial client's request and response files below $MV_DATA, kind 1
# as CAIXA.ID_LOJA_TEF names it) and the V&SPague client (kind 6, when the
# register names it) on 127.0.0.1:60906 (MV_TEF_PORTA replaces it; the port
# goes to the station's PafEcf.ini, VESPAGUE_PORTA), and ends with the
# process that started it.
demo_card_simulator() {
  local build="$1" sim log="$MV_HOME/simulador-tef.log"
  sim="$(find "$build" -type f -name MvSimuladorTef -perm -u+x | head -n 1)"
  if [ -z "$sim" ]; then
    echo "demo: the card-payment simulator is not started (not built)" >&2
    return 0
  fi
  "$sim" --data "$MV_DATA" --cliente 1 --porta "${MV_TEF_PORTA:-60906}" --ini "$MV_HOME/PafEcf.ini" >"$log" 2>&1 &
  local pid=$! i
  for i in $(seq 1 50); do
    grep -q "pronto em" "$log" 2>/dev/null && { echo "demo: $(grep -m 1 "pronto em" "$log")"; return 0; }
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "demo: the card-payment simulator did not start; see $log" >&2
}

# Every simulator the station talks to.
demo_simulators() {
  demo_tax_simulator "$1"
  demo_card_simulator "$1"
}
