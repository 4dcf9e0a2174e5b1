#!/usr/bin/env bash
# The boss of a recorded game in a terminal (a tmux pane of its own server),
# and the terminal's modes given back after SIGTERM.
# Usage: boss.sh <game program> <data folder>
set -uo pipefail
source "$(dirname "$0")/../support/terminal-session.bash"

# --- The boss in a terminal: the recorded game through the boss's fall,
# played back at a frame time of 5 ms, shows the boss and its health.
sed 's/^frame_time:[0-9]*,/frame_time:5,/' "$work/settings.txt" >"$work/fast-config.txt"
config=$work/fast-config.txt start boss "Lives: 3" --replay "$replays/boss-fall.replay"
wait_for "Boss:" 90
wait_for "[@ @]" 1
kill -s TERM "$(cat "$work/$name.pid")"
finished 0

echo "PASS: boss in a terminal"
