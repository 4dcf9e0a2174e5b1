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
rank_of() {
  local i
  for i in "${!layers[@]}"; do
    [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }
  done
  echo -1
}

status=0
while IFS= read -r file; do
  own=$(echo "$file" | cut -d/ -f2)
  own_rank=$(rank_of "$own")
  if [ "$own_rank" -lt 0 ]; then
    echo "$file: folder '$own' is not one of the engine's layers (${layers[*]})"
    status=1
    continue
  fi
  while IFS=: read -r line text; do
    target=$(echo "$text" | sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/p')
    [ -n "$target" ] || continue
    case $target in
      engine/*)
        layer=$(echo "$target" | cut -d/ -f2)
        rank=$(rank_of "$layer")
        if [ "$rank" -gt "$own_rank" ]; then
          echo "$file:$line: the $own layer includes $target from the $layer layer above it"
          status=1
        fi
        ;;
      game/* | tests/* | tools/*)
        echo "$file:$line: the engine includes $target, which is not engine code"
        status=1
        ;;
    esac
  done < <(grep -n '#[[:space:]]*include' "$file")
done < <(find engine -name '*.h' -o -name '*.cpp' | sort)

if [ "$status" -eq 0 ]; then
  echo "Layers: every include of engine/ stays in its layer or below (${layers[*]})"
fi
exit $status
