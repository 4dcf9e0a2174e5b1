#!/usr/bin/env bash
# The player's install: the game installed into a prefix and started from an
# empty folder by a user with a home of their own finds its data in the
# prefix, plays in a real window (title, a game with the ship moved, back to
# the title, Q), keeps its log, its last game's replay and its scores in the
# user's folders, and writes nothing into the folder it was started from nor
# into the prefix. A recording named on the command line goes where the user
# said.
# Usage: installed-game.sh <install prefix> <scratch folder>
# Starts an X server of its own; waits on the game with ks-wait-frames from
# the build (KESTRUNE_WAIT_FRAMES).
set -uo pipefail
source "$(dirname "$0")/../support/game-session.bash"

prefix=$(realpath "$1")
work=$2
rm -rf "$work" && mkdir -p "$work/empty" "$work/home" "$work/shots"
shots=$work/shots
home=$work/home
log=$home/.local/state/kestrune/kestrune.log
pid=

cleanup() {
  xdotool keyup Right p q >/dev/null 2>&1
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && kill -9 "$pid"
  stop_x_server
}
trap cleanup EXIT

# What the prefix holds, with sizes and times, to show it is left untouched.
listing() { (cd "$prefix" && find . -printf '%p %s %T@\n' | sort); }

[ -x "$prefix/bin/kestrune-game" ] || fail "no installed game in $prefix/bin"
before=$(listing)
game=$prefix/bin/kestrune-game
start_x_server || fail "no X server"

# A user's environment, without the variables the tests use to move files.
unset KESTRUNE_CONFIG KESTRUNE_LOG KESTRUNE_SCORES XDG_STATE_HOME XDG_DATA_HOME
export HOME=$home
(cd "$work/empty" && exec "$prefix/bin/kestrune-game") &
pid=$!
wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Kestrune$' | head -n 1)
[ -n "$wid" ] || fail "no window appeared"
xdotool windowfocus --sync "$wid" >/dev/null 2>&1
wait_log "GameManager::run(): starting game loop" 1 30
grep -qF "Working directory" "$log" && fail "the engine did not start"
# The focus changes of the window's appearing are read before any key.
wait_frames 2

# The title art (cyan) shows: the sprites were found in the prefix.
within 10 shows 01-title "800x400+100+180" 00FFFF || fail "no title art: the installed data was not found"

# P starts a game; Right held moves the green ship off its start (40, 18).
xdotool key p
wait_log "New player created."
within 10 shows 02-game "70x100+480+540" 00FF00 || fail "no green ship at its start"
xdotool keydown Right
moved_right() { shows 03-moved "1024x100+540+540" 00FF00 && ! has 03-moved "70x100+480+540" 00FF00; }
within 10 moved_right || fail "the ship did not move right of its start"
xdotool keyup Right

# Q ends the game and returns to the title; Q there quits.
titles=$(grep -cF "GameStart reached!" "$log")
xdotool key q
wait_log "GameStart reached!" "$((titles + 1))"
wait_log "isActive: 1" "$((titles + 1))"
quit_from_title 10

[ -z "$(ls -A "$work/empty")" ] || fail "files written where the game was started: $(ls -A "$work/empty")"
[ "$(listing)" = "$before" ] || fail "the prefix changed: $(diff <(echo "$before") <(listing) | head -n 5)"
[ -s "$home/.local/state/kestrune/kestrune-last-game.replay" ] || fail "no replay of the last game beside the log"
[ -s "$home/.local/share/kestrune/scores.txt" ] || fail "no score file in the user's data folder"

# A file named on the command line is the user's: a recording asked for with
# a relative name lands in the folder the game was started from, and plays
# back from there.
mkdir -p "$work/mine"
(cd "$work/mine" && exec "$prefix/bin/kestrune-game" --record my-game.replay) &
pid=$!
wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Kestrune$' | head -n 1)
[ -n "$wid" ] || fail "no window appeared for the recording"
xdotool windowfocus --sync "$wid" >/dev/null 2>&1
wait_log "GameManager::run(): starting game loop" 1 30
wait_frames 2
quit_from_title 10
[ -s "$work/mine/my-game.replay" ] || fail "no recording in the folder the game was started from"
verdict=$(cd "$work/mine" && env -u DISPLAY "$prefix/bin/kestrune-game" --verify my-game.replay) ||
  fail "the recording does not verify: $verdict"
[ "$(listing)" = "$before" ] || fail "the prefix changed with a recording"
echo "the installed game played from an empty folder; screenshots in $shots"
