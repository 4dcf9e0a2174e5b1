#!/usr/bin/env bash
# The high scores in the real program, in a real window, played with
# xdotool: an empty table at first, a game ended with Q whose score then
# shows below the title and is in the score file, the table shown again
# after the program is started anew, and a second game that joins it. It
# waits on what the game did (log lines, pictures, frames presented), with
# the tests' fixed seed, on an X server of its own.
# Usage: high-scores.sh <game program> <data folder>
# Screenshots are kept in KESTRUNE_SCREENSHOT_DIR when that is set.
set -uo pipefail
source "$(dirname "$0")/../support/game-session.bash"

begin_session "$1" "$2"
scores=$work/scores.txt

cleanup() {
  xdotool keyup z p q >/dev/null 2>&1
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && kill -9 "$pid"
  stop_x_server
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  echo "---- log:"
  tail -n 40 "$log" 2>/dev/null
  echo "---- scores:"
  cat "$scores" 2>/dev/null
  exit 1
}


# The three rows below the title art (rows 21 to 23 of 32 pixels), and the
# title art itself.
SCORES_BAND="1024x96+0+672"
TITLE_AREA="800x400+100+180"

# play_and_quit: P, 60 steps of held fire, Q, and back to the title.
play_and_quit() {
  local games
  games=$(grep -cF "GameStart reached!" "$log")
  xdotool key p
  wait_log "New player created." "$((games + 1))"
  xdotool keydown z
  wait_frames 60
  xdotool keyup z
  xdotool key q
  wait_log "GameStart reached!" "$((games + 1))"
  wait_log "isActive: 1" "$((games + 1))"
}

prepare_run_folder
today=$(date +%F)
start_x_server || fail "no X server"

# --- A first run: nothing below the title until a game has ended.
start_game
within 10 shows 01-empty-table "$TITLE_AREA" 00FFFF || fail "no title art"
has 01-empty-table "$SCORES_BAND" FFFF00 && fail "a high-score table before any game"
[ -e "$scores" ] && fail "a score file before any game"

play_and_quit
within 10 shows 02-one-score "$SCORES_BAND" FFFF00 || fail "no yellow score below the title after a game"
has 02-one-score "$SCORES_BAND" FFFFFF || fail "no white date below the title after a game"
[ "$(sed -n 1p "$scores")" = "kestrune high scores 1" ] || fail "the score file has no magic line"
[ "$(wc -l <"$scores")" -eq 2 ] || fail "the score file does not hold exactly one score"
grep -qxE -- "-?[0-9]+ $today" "$scores" || fail "the score file does not hold a score of today"
cp "$scores" "$work/after-first-game.txt"
quit_from_title 10

# --- The program started anew shows the same table, read from the file.
start_game
within 10 shows 03-after-restart "$TITLE_AREA" 00FFFF || fail "no title art after the restart"
same 02-one-score 03-after-restart "$SCORES_BAND" || fail "the table differs after the restart"
cmp -s "$scores" "$work/after-first-game.txt" || fail "the score file changed with the restart"

# --- A second game joins the table: two scores, best first.
play_and_quit
within 10 shows 04-two-scores "$TITLE_AREA" 00FFFF || fail "no title art after the second game"
[ "$(wc -l <"$scores")" -eq 3 ] || fail "the score file does not hold two scores"
sed -n '2,3p' "$scores" | cut -d' ' -f1 | sort -rn -c 2>/dev/null || fail "the scores are not best first"
same 03-after-restart 04-two-scores "$SCORES_BAND" && fail "the table did not change with the second game"
[ -z "$(find "$work" -maxdepth 1 -name 'scores.txt.*')" ] || fail "a temporary or aside file was left behind"
quit_from_title 10
echo "PASS: high scores"
