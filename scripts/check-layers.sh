#!/usr/bin/env bash
# Checks that the engine's layers stack without a way back up: a file under
# engine/LAYER may include headers of its own layer and of the layers below
# it, never of a layer above, and never the game's or the tests' code.
# Prints each offending include as FILE:LINE and exits 1 when there is any.
#
# Layers, from the bottom: core, presentation, world, io, app.
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 2

layers=(core presentation world io app)

# One awk pass over every file: a process per include line made this check
# take a minute on a busy machine.
find engine -name '*.h' -o -name '*.cpp' | sort | {
  mapfile -t files
  [ "${#files[@]}" -gt 0 ] || exit 0
  awk -v layer_list="${layers[*]}" '
    BEGIN { count = split(layer_list, names, " "); for (i = 1; i <= count; ++i) rank[names[i]] = i }
    FNR == 1 {
      split(FILENAME, parts, "/")
      own = parts[2]
      skip = !(own in rank)
      if (skip) { print FILENAME ": folder \x27" own "\x27 is not one of the engine\x27s layers (" layer_list ")"; bad = 1 }
    }
    skip { next }
    /^[[:space:]]*#[[:space:]]*include[[:space:]]*"/ {
      target = $0
      sub(/^[[:space:]]*#[[:space:]]*include[[:space:]]*"/, "", target)
      if (index(target, "\"") == 0) next
      target = substr(target, 1, index(target, "\"") - 1)
      split(target, parts, "/")
      if (parts[1] == "engine" && (parts[2] in rank) && rank[parts[2]] > rank[own]) {
        print FILENAME ":" FNR ": the " own " layer includes " target " from the " parts[2] " layer above it"
        bad = 1
      } else if (parts[1] == "game" || parts[1] == "tests" || parts[1] == "tools") {
        print FILENAME ":" FNR ": the engine includes " target ", which is not engine code"
        bad = 1
      }
    }
    END { exit bad }
  ' "${files[@]}"
}
status=$?

if [ "$status" -eq 0 ]; then
  echo "Layers: every include of engine/ stays in its layer or below (${layers[*]})"
fi
exit $status
