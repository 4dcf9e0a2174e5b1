#!/usr/bin/env bash
# Installs the system packages Kestrune needs to build, run and test.
# Safe to run again: it only calls apt-get when something is missing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libsfml-dev libx11-dev libxtst-dev libopenal-dev libfreetype-dev
  libgtest-dev libgmock-dev libbenchmark-dev libxdamage-dev
  libncurses-dev tmux
  xvfb xauth xdotool x11-utils imagemagick
  fonts-dejavu-core sox vorbis-tools
  clang libclang-rt-dev valgrind
  doxygen ccache
  # The web build and its tests: Emscripten, and Chromium to load the pages
  # headless (driven by playwright-core, from tests/web/package.json below).
  emscripten chromium
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The web tests' driver, at the version the lock file names.
web_tests=$(cd "$(dirname "$0")/../tests/web" && pwd)
if [ ! -d "$web_tests/node_modules/playwright-core" ]; then
  (cd "$web_tests" && npm ci --no-audit --no-fund --loglevel=error)
fi
