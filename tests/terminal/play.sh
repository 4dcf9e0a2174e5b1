#!/usr/bin/env bash
# The whole program drawn in a terminal (a tmux pane of its own server),
# played like a person would with tmux send-keys: the title screen, a game
# with its heads-up display, a held arrow key moving the ship, a bomb, Q and
# Q ending the program through the game-over screen; the terminal's modes
# (stty -a in the pane) must then be those from before the program started.
# Usage: play.sh <game program> <data folder>
set -uo pipefail
source "$(dirname "$0")/../support/terminal-session.bash"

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
# The game has moved the ship once the pane shows it further right.
moved_right() {
  after=$(ship_column)
  [ -n "$before" ] && [ -n "$after" ] && [ "$after" -gt $((before + 5)) ]
}
within 5 moved_right || fail "the ship did not move right: column $before, then $after"
tmux -L "$socket" send-keys -t "$name" X
wait_for "Bombs: 2" 5
# Q ends the game; after the game-over screen, Q on the title ends the
# program.
tmux -L "$socket" send-keys -t "$name" Q
wait_for "##   ## ### ### ##" 5
wait_for "P   play" 10
tmux -L "$socket" send-keys -t "$name" Q
finished 0

echo "PASS: play in a terminal"
