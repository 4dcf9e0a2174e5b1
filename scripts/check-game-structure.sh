#!/usr/bin/env bash
# Checks that the game's files depend on each other without a circle. A
# class's header and source count as one unit (game/Player.h and
# game/Player.cpp are "Player"); each include of another unit's header is an
# edge. A class can call another only through its declaration, so a graph of
# includes without a circle also has no circle of calls: where two classes
# must talk both ways, one of them knows only an interface or an event.
# Prints the units of a circle and exits 1 when there is one.
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 2
[ -d game ] || { echo "no game/ folder in $root"; exit 2; }

edges=$(grep -H -o '^#include "game/[A-Za-z0-9_]*\.h"' game/*.h game/*.cpp 2>/dev/null |
  sed -E 's|^game/([A-Za-z0-9_]+)\.(h\|cpp):#include "game/([A-Za-z0-9_]+)\.h"$|\1 \3|' |
  awk '$1 != $2' | sort -u)
# Every unit also stands alone, so that tsort sees the units without includes.
units=$(ls game/*.h game/*.cpp | sed -E 's|^game/([A-Za-z0-9_]+)\..*|\1 \1|' | sort -u)
errors=$(printf '%s\n%s\n' "$edges" "$units" | tsort 2>&1 >/dev/null)
if [ -n "$errors" ]; then
  echo "the game's files include each other in a circle:"
  echo "$errors" | grep -v 'input contains a loop' | sed 's/^tsort: /  /' | sort -u
  exit 1
fi
echo "game/: $(echo "$units" | wc -l) units, $(echo "$edges" | grep -c .) includes between them, no circle"
