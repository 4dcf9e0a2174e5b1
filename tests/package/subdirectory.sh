#!/usr/bin/env bash
# A game that takes Kestrune's source with FetchContent from a local folder
# gets the engine and its program entry, but none of Kestrune's own game,
# tools, tests or benchmarks, and installs none of Kestrune's files. The
# little game here ends its loop at once; run headless, it exits 0.
# It builds with the plain build's type, so that through ccache (as the test
# command sets it up) the engine's objects come from the plain build rather
# than being compiled again.
# Usage: subdirectory.sh <Kestrune source folder> <scratch folder>
set -uo pipefail
source=$(realpath "$1")
work=$2
rm -rf "$work" && mkdir -p "$work/game"
fail() { echo "FAIL: $*"; exit 1; }
source "$(dirname "$0")/fixtures/run-tiny-game.bash"

cat >"$work/game/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.20)
project(TinyGame LANGUAGES CXX)
include(FetchContent)
FetchContent_Declare(kestrune SOURCE_DIR "$source")
FetchContent_MakeAvailable(kestrune)
add_executable(tiny-game tiny-game.cpp)
target_link_libraries(tiny-game PRIVATE Kestrune::kestrune Kestrune::main)
install(TARGETS tiny-game)
CMAKE
cp "$(dirname "$0")/fixtures/tiny-game.cpp" "$work/game/"

cmake -S "$work/game" -B "$work/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; fail "the game using Kestrune as a subdirectory does not configure"; }
targets=$(cmake --build "$work/build" --target help)
for own in kestrune-game kestrune-gameplay tests-core kestrune-benchmarks ks-sprite-check; do
  grep -qw -- "$own" <<<"$targets" && fail "Kestrune's own target $own is built for the game"
done
cmake --build "$work/build" -j"$(nproc)" --target tiny-game >"$work/build.log" 2>&1 ||
  { tail -n 30 "$work/build.log"; fail "the game does not build"; }

cmake --install "$work/build" --prefix "$work/prefix" >/dev/null || fail "the game does not install"
installed=$(cd "$work/prefix" && find . -type f | sort)
[ "$installed" = "./bin/tiny-game" ] || fail "installed more than the game: $installed"

run_tiny_game "$work/build/tiny-game" "$work"
echo "the game built with Kestrune as a subdirectory ran and installed only itself"
