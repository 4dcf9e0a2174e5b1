#!/usr/bin/env bash
# The whole program drawn in a terminal (a tmux pane of its own server), played
# like a person would with tmux send-keys: the title screen, a game with its
# heads-up display, a held arrow key moving the ship, a bomb, Q and Q ending
# the program through the game-over screen; the boss of a recorded game; a
# terminal too small for the grid; and the program ended by
# SIGINT, SIGTERM, SIGHUP and a fatal signal mid-game. Each time the
# terminal's modes (stty -a in the pane) must be those from before the
# program started.
# Usage: terminal-game.sh <game program> <data folder>
set -uo pipefail

game=$(realpath "$1")
data=$(realpath "$2")
replays=$(realpath "$(dirname "$0")/../program/fixtures/replays")
work=$(mktemp -d)
# A server of our own, so that no other tmux server is touched.
socket=kestrune-terminal-test-$$-$RANDOM

cleanup() {
  tmux -L "$socket" kill-server >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/../support/poll.bash"

fail() {
  echo "FAIL: $*"
  [ -n "${name:-}" ] && { echo "---- pane:"; pane; echo "---- log:"; tail -n 30 "$work/$name.log" 2>/dev/null; }
  exit 1
}

pane() { tmux -L "$socket" capture-pane -p -t "$name"; }

# wait_for TEXT SECONDS: waits until the pane shows TEXT.
wait_for() { within "$2" pane_holds "$1" || fail "the pane never showed '$1'"; }
pane_holds() { pane | grep -qF -- "$1"; }

# start NAME [FIRST-TEXT [ARGUMENT...]]: runs the game in a new 100 x 30 pane
# with the arguments (and the settings file in $config, if set) until the
# pane shows FIRST-TEXT (the title's "P   play" unless told); the pane's shell
# notes the terminal's modes before and after, the game's process id and its
# exit status.
start() {
  name=$1
  local first=${2:-P   play}
  shift $(($# > 1 ? 2 : 1))
  local arguments=${*@Q}
  cat >"$work/$name.sh" <<SCRIPT
cd "$data"
stty -a >"$work/$name.before"
( echo \$BASHPID >"$work/$name.pid"
  exec env KESTRUNE_DISPLAY=terminal KESTRUNE_LOG="$work/$name.log" KESTRUNE_CONFIG="${config:-/nonexistent}" \
    KESTRUNE_SCORES="$work/scores.txt" ALSOFT_DRIVERS=null "$game" $arguments )
echo \$? >"$work/$name.status.tmp"
stty -a >"$work/$name.after"
mv "$work/$name.status.tmp" "$work/$name.status"
sleep 600
SCRIPT
  tmux -L "$socket" -f /dev/null new-session -d -x 100 -y 30 -s "$name" "bash --norc --noprofile $work/$name.sh" ||
    fail "tmux would not start"
  wait_for "$first" 20
}

# finished STATUS: waits for the game to end with STATUS ("failure" for any
# but 0) and checks that the terminal's modes are back as they were.
finished() {
  within 20 exists "$work/$name.status" || fail "the game did not end"
  local status
  status=$(cat "$work/$name.status")
  if [ "$1" = failure ]; then
    [ "$status" != 0 ] || fail "exit status 0 after a fatal signal"
  else
    [ "$status" = "$1" ] || fail "exit status $status, not $1"
  fi
  # The size is the pane's, which a test may have changed meanwhile.
  diff <(modes "$work/$name.before") <(modes "$work/$name.after") || fail "stty -a differs after the game"
  pane | grep -qF "Lives:" && fail "the game's screen is still shown"
  return 0
}

# modes FILE: the terminal modes of stty -a, without the terminal's size.
modes() { sed 's/rows [0-9]*; columns [0-9]*;//' "$1"; }

# ship_column: the column of the ship's cockpit "(o)" in the pane.
ship_column() { pane | grep -F "(o)" | tail -n 1 | awk '{ print index($0, "(o)") }'; }

# While the game runs, the terminal is in its modes (no echo, no line mode),
# so that the check of the modes afterwards means something.
in_game_modes() {
  local tty
  tty=$(tmux -L "$socket" display-message -p -t "$name" '#{pane_tty}')
  stty -a -F "$tty" | grep -qE -- "(^| )-icanon( |$)" || fail "the game left line mode on"
  stty -a -F "$tty" | grep -qE -- '(^| )-echo( |$)' || fail "the game left echo on"
}

play() {
  tmux -L "$socket" send-keys -t "$name" P
  in_game_modes
  wait_for "Lives: 3" 10
  wait_for "Bombs: 3" 1
  wait_for "Score: 0" 1
}

# --- A game from the title screen to Q, Q.
start play
pane | grep -qF "Q   quit" || fail "the title shows no Q key"
play
before=$(ship_column)
# A held key, as a terminal's auto-repeat sends it: again every 30 ms.
for ((i = 0; i < 25; i++)); do
  tmux -L "$socket" send-keys -t "$name" Right
  sleep 0.03
done
sleep 0.2
after=$(ship_column)
[ -n "$before" ] && [ -n "$after" ] && [ "$after" -gt $((before + 5)) ] ||
  fail "the ship did not move right: column $before, then $after"
tmux -L "$socket" send-keys -t "$name" X
wait_for "Bombs: 2" 5
# Q ends the game; after the game-over screen, Q on the title ends the
# program.
tmux -L "$socket" send-keys -t "$name" Q
wait_for "##   ## ### ### ##" 5
wait_for "P   play" 10
tmux -L "$socket" send-keys -t "$name" Q
finished 0

# --- The boss in a terminal: the recorded game through the boss's fall,
# played back at a frame time of 5 ms, shows the boss and its health.
sed 's/^frame_time:[0-9]*,/frame_time:5,/' "$data/ks-config.txt" >"$work/fast-config.txt"
config=$work/fast-config.txt start boss "Lives: 3" --replay "$replays/boss-fall.replay"
wait_for "Boss:" 90
wait_for "[@ @]" 1
kill -s TERM "$(cat "$work/$name.pid")"
finished 0

# --- Too small a terminal: one line saying so, the game waits, and the
# picture comes back whole once there is room.
start small
tmux -L "$socket" resize-window -t "$name" -x 60 -y 20
wait_for "terminal too small: need 80 x 24, have 60 x 20" 5
[ "$(pane | grep -c .)" = 1 ] || fail "more than the one line shown in a small terminal"
tmux -L "$socket" resize-window -t "$name" -x 90 -y 26
wait_for "P   play" 5
pane | grep -qF "too small" && fail "the notice stays after the resize"
tmux -L "$socket" send-keys -t "$name" q
finished 0

# --- Ended by a signal mid-game: SIGINT, SIGTERM and SIGHUP end it cleanly; a
# fatal signal kills it, but not before the terminal is given back.
for signal in INT TERM HUP SEGV; do
  start "signal-$signal"
  play
  kill -s "$signal" "$(cat "$work/$name.pid")"
  if [ "$signal" = SEGV ]; then
    # 139 from the default action; a sanitizer's report ends it otherwise.
    finished failure
  else
    finished 0
    grep -qF "** Game engine stopped **" "$work/$name.log" || fail "the engine did not stop cleanly"
  fi
done

echo "PASS"
