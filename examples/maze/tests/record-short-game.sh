#!/usr/bin/env bash
# Records short-game.replay beside this script: a game played in a window
# under an X server of its own, with keys sent by xdotool. The player walks
# left along the bottom row eating pellets, then up, until a foe catches it;
# back on the title screen Q ends the program, which writes the recording.
# Run it again after a change to the game's rules, and commit the new file.
#
# Usage: record-short-game.sh <folder where kestrune-maze was built>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "$1")
work=$(mktemp -d)
log=$work/game.log
source "$here/../../../tests/support/game-session.bash"
source "$here/xvfb-session.bash"
cleanup() {
  [ -n "${pid:-}" ] && kill -9 "$pid" 2>/dev/null
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

start_xvfb
export ALSOFT_DRIVERS=null KESTRUNE_LOG=$log
unset KESTRUNE_CONFIG KESTRUNE_DISPLAY
(cd "$build/data" && exec ../kestrune-maze --record "$work/short-game.replay") &
pid=$!
game_window >/dev/null
wait_log "GameManager::run(): starting game loop"
sleep 0.5
xdotool key p
wait_log "TitleScreen: a new game starts."
xdotool key Left
sleep 2
xdotool key Up
wait_log "GameEnd: caught" 1 60
xdotool key space
sleep 0.5
xdotool key q
ended "$pid" 10
pid=
[ "$status" = 0 ] || fail "exit status $status"
grep -E "GameEnd: caught, score [1-9]" "$log" || fail "the recorded game has no score"
cp "$work/short-game.replay" "$here/short-game.replay"
echo "Recorded $here/short-game.replay"
