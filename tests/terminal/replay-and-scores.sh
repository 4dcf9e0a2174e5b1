#!/usr/bin/env bash
# The title's keys, the end of a game, the high-score page and the last
# game's replay in a terminal (a tmux pane of its own server), played with
# tmux send-keys: the difficulty shown and changed, R with no last game
# saying so, the end screen's final score, the page of Hard's scores with
# the new entry marked, "REPLAY" while the last game plays back and Escape
# stopping it; the last game's file, whose recording started on Hard,
# played back from the command line on Hard; and R in a session recorded
# with --record says why it plays nothing. The pane's text is kept in KESTRUNE_SCREENSHOT_DIR when that is
# set.
# Usage: replay-and-scores.sh <game program> <data folder>
set -uo pipefail
source "$(dirname "$0")/../support/terminal-session.bash"

keep() { [ -n "${KESTRUNE_SCREENSHOT_DIR:-}" ] && pane >"$KESTRUNE_SCREENSHOT_DIR/terminal-$1.txt"; return 0; }
key() { tmux -L "$socket" send-keys -t "$name" "$@"; }
# hard_game: P on the title set to Hard, the ship moved right for a while
# (the key sent every 30 ms, as a terminal's auto-repeat does), then Q;
# back on the title.
hard_game() {
  key P
  wait_for "Lives: 2" 10
  local before i
  before=$(ship_column)
  for ((i = 0; i < 30; i++)); do
    key Right
    sleep 0.03
  done
  moved() { [ -n "$before" ] && [ "$(ship_column)" -gt $((before + 5)) ]; }
  within 5 moved || fail "the ship did not move right"
  key Q
  wait_for "FINAL SCORE" 5
  wait_for "[ HARD ]" 10
}

start scores
wait_for "[ NORMAL ]" 5
keep title
key R
wait_for "no last game to replay yet" 5
pane | grep -qF "R   replay the last game" && fail "R is listed with no last game"
key Right
wait_for "[ HARD ]" 5

key P
wait_for "Lives: 2" 10
key Q
wait_for "FINAL SCORE" 5
keep end-screen
wait_for "R   replay the last game" 10
keep title-with-replay

key H
wait_for "HIGH SCORES   HARD" 5
wait_for "<< NEW" 1
keep high-scores
# Escape, not H again: a terminal without key releases takes a key pressed
# again within half a second for its auto-repeat.
key Escape
wait_for "[ HARD ]" 5

# A second game, recorded from a title already on Hard.
hard_game
key Left
wait_for "[ NORMAL ]" 5
key R
wait_for "REPLAY" 5
wait_for "[ HARD ]" 5
wait_for "Lives: 2" 10
keep replay
# Q here; the window's test stops it with Escape.
key Q
stopped() { grep -qF "Playback of the last game stopped." "$work/$name.log"; }
within 10 stopped || fail "Q did not stop the replay"
wait_for "P   play" 10
wait_for "[ HARD ]" 5
pane | grep -qF "REPLAY" && fail "REPLAY still shows after Q"
key Q
finished 0

# The last game's file played back from the command line starts on Hard,
# where its recording started, though the program starts on Normal.
start replayed "[ HARD ]" --replay "$work/kestrune-last-game.replay"
wait_for "Lives: 2" 10
finished 0

# --- A session recorded with --record: R says why it plays nothing.
start recorded "P   play" --record "$work/session.replay"
key R
wait_for "no replay while this session is recorded (--record)" 5
key Q
finished 0

echo "PASS: replay and scores in a terminal"
