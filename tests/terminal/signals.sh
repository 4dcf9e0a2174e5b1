#!/usr/bin/env bash
# The program in a terminal (a tmux pane of its own server) ended by SIGINT,
# SIGTERM and SIGHUP mid-game, which end it cleanly, and by a fatal signal,
# which kills it but not before the terminal is given back: each time the
# terminal's modes (stty -a in the pane) must be those from before.
# Usage: signals.sh <game program> <data folder>
set -uo pipefail
source "$(dirname "$0")/../support/terminal-session.bash"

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

echo "PASS: signals in a terminal"
