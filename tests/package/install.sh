#!/usr/bin/env bash
# Installs the build into a fresh prefix, as a user would with
# cmake --install, for the tests that use the installed package.
# Usage: install.sh <build folder> <prefix>
set -euo pipefail
rm -rf "$2"
cmake --install "$1" --prefix "$2" >/dev/null
for file in bin/kestrune-game lib/libkestrune.a lib/libkestrune-main.a lib/cmake/Kestrune/KestruneConfig.cmake \
  lib/pkgconfig/kestrune.pc include/kestrune/engine/app/GameSetUp.h share/kestrune/ks-font.ttf \
  share/kestrune/sprites/player-chr.txt share/applications/kestrune.desktop share/doc/kestrune/LICENSE \
  share/doc/kestrune/tutorial.md share/doc/kestrune/events.md share/doc/kestrune/settings.md \
  share/doc/kestrune/sprites.md share/doc/kestrune/bad-input.md; do
  [ -e "$2/$file" ] || { echo "FAIL: $file not installed"; exit 1; }
done
echo "installed into $2"
