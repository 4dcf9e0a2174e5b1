#!/usr/bin/env bash
# Kestrune against libtcod on a grid that changes every frame (see
# benchmarks/peer/cell-race.cpp): installs libtcod's development package
# (the game itself does not need it), builds the race in build/ and runs
# each contender ROUNDS times in turn (3 unless told) under one Xvfb, from
# the game's data folder, with FRAMES frames each (1000 unless told).
# Usage: scripts/peer-benchmark.sh [ROUNDS] [FRAMES]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-3}
frames=${2:-1000}

bash "$root/scripts/install-deps.sh"
if ! dpkg-query -W -f='${Status}' libtcod-dev 2>/dev/null | grep -q "ok installed"; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends libtcod-dev
fi
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target kestrune-cell-race

race=$root/build/kestrune-cell-race
uptime
cd "$root/data"
xvfb-run -a -s "-noreset -screen 0 1280x1024x24" bash -c '
  for ((round = 1; round <= '"$rounds"'; round++)); do
    for contender in kestrune libtcod-gl2 libtcod-sdl2; do
      "'"$race"'" "$contender" '"$frames"' 2>/dev/null | grep "per frame"
    done
  done'
uptime
