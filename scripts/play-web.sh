#!/usr/bin/env bash
# Builds the web pages if needed (scripts/build-web.sh), serves them on this
# machine and prints the address to open in a browser. Ctrl-C stops serving.
#
#   scripts/play-web.sh [PORT]    the port, 8000 unless given
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
port=${1:-8000}
bash "$root/scripts/build-web.sh" >/dev/null
cd "$root/build-web/site"
echo "Play at http://localhost:$port/ (the shoot-'em-up: kestrune-game.html, the maze: kestrune-maze.html)"
exec python3 -m http.server "$port" --bind 127.0.0.1
