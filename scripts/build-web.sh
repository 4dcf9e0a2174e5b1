#!/usr/bin/env bash
# Builds the web pages with Emscripten: the engine, the shoot-'em-up and the
# maze example into one folder of static files (build-web/site), a page per
# game (kestrune-game.html, kestrune-maze.html) with its JavaScript, its wasm
# and its data package, and an index page that links them; and the bullet
# storm's page (ks-bullet-storm.html), for its figures.
#
#   scripts/build-web.sh    builds (again, where something changed)
#
# Serve the folder over HTTP to play (scripts/play-web.sh does): a page read
# from a file cannot load its wasm.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh

# Debian's Emscripten runs its JavaScript tools (the optimizer, with acorn)
# on the machine's Node.js, which finds Debian's node packages only here.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# Debian's Emscripten comes with its system libraries (libc, libc++, ...)
# built, in a cache that it keeps frozen (/usr/share/emscripten/cache), so a
# fresh machine builds none of them. A cache of one's own (EM_CACHE) would
# have them built first, which takes far longer than the pages (see the
# README's figures); a frozen cache without them fails at once instead.
if [ -n "${EM_CACHE:-}" ]; then
  echo "build-web.sh: Emscripten's cache is EM_CACHE=$EM_CACHE, not the package's prebuilt one" >&2
fi

build=build-web
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKESTRUNE_QUICK_COMPILE=ON >/dev/null
cmake --build "$build" -j"$(nproc)"

site=$build/site
rm -rf "$site"
mkdir -p "$site"
for game in kestrune-game kestrune-maze ks-bullet-storm; do
  cp "$build/$game".{html,js,wasm,data} "$site/"
done
cp web/index.html "$site/"
echo "The pages are in $site"
