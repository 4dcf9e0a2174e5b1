#!/usr/bin/env bash
# Installs what is missing, builds Kestrune and starts the game from the
# folder that holds its data (sprites, sounds, music, font).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target kestrune-game
cd data
exec ../build/kestrune-game
