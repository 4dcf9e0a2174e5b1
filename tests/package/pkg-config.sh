#!/usr/bin/env bash
# The installed engine through pkg-config: the tiny game compiled and linked
# with nothing but what pkg-config says for kestrune-main (which brings the
# engine and what it needs) runs headless and exits 0.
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
