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
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
