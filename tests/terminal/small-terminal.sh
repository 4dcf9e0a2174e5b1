#!/usr/bin/env bash
# The program in a terminal too small for its grid (a tmux pane of its own
# server), and the terminal's modes given back after Q.
# Usage: small-terminal.sh <game program> <data folder>
set -uo pipefail
source "$(dirname "$0")/../support/terminal-session.bash"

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

echo "PASS: small-terminal in a terminal"
