#!/usr/bin/env bash
# The installed engine through pkg-config: the tiny game compiled and linked
# with nothing but what pkg-config says for kestrune-main (which brings the
# engine and what it needs) runs headless and exits 0; a game with its own
# main(), linked with kestrune alone, runs its three steps and exits 0, and
# answers --help.
# Usage: pkg-config.sh <install prefix> <scratch folder>
set -uo pipefail
prefix=$(realpath "$1")
work=$2
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
source "$(dirname "$0")/fixtures/run-tiny-game.bash"

export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
flags=$(pkg-config --cflags --libs kestrune-main) || fail "pkg-config does not know kestrune-main"
# shellcheck disable=SC2086 # the flags are words
$(command -v ccache) g++ -o "$work/tiny-game" "$(dirname "$0")/fixtures/tiny-game.cpp" $flags || fail "the tiny game does not build"
run_tiny_game "$work/tiny-game" "$work"
echo "the tiny game built with pkg-config's flags ($flags) ran"

flags=$(pkg-config --cflags --libs kestrune) || fail "pkg-config does not know kestrune"
# shellcheck disable=SC2086 # the flags are words
g++ -o "$work/own-main-game" "$(dirname "$0")/fixtures/own-main-game.cpp" $flags ||
  fail "the game with its own main() does not build"
run_tiny_game "$work/own-main-game" "$work"
grep -qF "ThreeSteps: step 2" "$work/tiny.log" || fail "the game with its own main() did not run its steps"
"$work/own-main-game" --help | grep -qF -- "--record FILE" || fail "the game with its own main() has no --help"
echo "the game with its own main() built with pkg-config's flags ($flags) ran"
