#!/usr/bin/env bash
# The end of a game, the high-score page and the last game's replay in the
# real program, in a real window, played with xdotool: R with no last game
# says so; a game ended with Q shows its final score on the end screen; the
# title then lists R; H shows the high-score page with the new entry
# marked; R plays the game back with "REPLAY" in the corner, and Escape
# stops it and brings the title back. Every wait is on what the game did
# (log lines, pictures, frames presented), with the tests' fixed seed, on an
# X server of its own.
# Usage: replay-and-scores.sh <game program> <data folder>
# Screenshots are kept in KESTRUNE_SCREENSHOT_DIR when that is set.
set -uo pipefail
source "$(dirname "$0")/../support/game-session.bash"

begin_session "$1" "$2"

cleanup() {
  xdotool keyup z >/dev/null 2>&1
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && kill -9 "$pid"
  stop_x_server
  rm -rf "$work"
}
trap cleanup EXIT

# Cells are 12.8 x 32 pixels. The title's line under "P play" (row 16),
# between the art's sides; the end screen's score line (row 14); the
# corner of the replay notice (row 23); the high-score page's first entry
# and its mark (row 7).
REPLAY_LINE="620x32+200+512"
SCORE_LINE="880x32+72+448"
CORNER="200x32+0+736"
FIRST_ENTRY="700x32+160+224"
TITLE_AREA="800x400+100+180"

prepare_run_folder
start_x_server || fail "no X server"
start_game

# --- No game yet: R is not listed, and pressed it says why nothing plays.
within 10 shows 01-title "$TITLE_AREA" 00FFFF || fail "no title art"
has 01-title "$REPLAY_LINE" 00FFFF && fail "R is listed with no last game"
xdotool key r
wait_log "No replay of the last game: none was kept."
within 10 shows 02-no-replay "$REPLAY_LINE" FFFF00 || fail "no notice that there is no last game"

# --- A game ended with Q: the end screen shows the final score under its
# banner.
xdotool key p
wait_log "New player created."
xdotool keydown z
wait_frames 60
xdotool keyup z
xdotool key q
within 10 shows 03-end-screen "$SCORE_LINE" FFFF00 || fail "no final score on the end screen"
has 03-end-screen "$TITLE_AREA" FF0000 || fail "no red GAME OVER banner"
wait_log "GameStart reached!"

# --- The title lists R now; H shows the high-score page, the new entry
# marked in green, and H brings the title back.
within 10 shows 04-title-with-replay "$REPLAY_LINE" 00FFFF || fail "R is not listed after a game"
xdotool key h
within 10 shows 05-high-scores "$FIRST_ENTRY" 00FF00 || fail "the new entry is not marked on the high-score page"
has 05-high-scores "$FIRST_ENTRY" FFFF00 || fail "no score on the high-score page"
xdotool key h
within 10 shows 06-title-again "$TITLE_AREA" 00FFFF || fail "H did not bring the title back"

# --- R plays the game back with "REPLAY" in the corner; Escape stops it
# and the title comes back.
titles=$(grep -cF "GameStart reached!" "$log")
xdotool key r
wait_log "LastGameReplay::play(): Playing back the last game"
within 10 shows 07-replay "$CORNER" FF00FF || fail "no REPLAY notice while the last game plays"
wait_log "New player created." 2
xdotool key Escape
wait_log "Playback of the last game stopped."
wait_log "GameStart reached!" $((titles + 1))
within 10 shows 08-after-replay "$TITLE_AREA" 00FFFF || fail "no title after the replay was stopped"
has 08-after-replay "$CORNER" FF00FF && fail "REPLAY still shows on the title"
quit_from_title 10
echo "PASS: replay and scores"
