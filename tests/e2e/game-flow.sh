#!/usr/bin/env bash
# The whole program in a real window, played like a person would with
# xdotool: the title screen, a game with its heads-up display, moving to the
# edges, firing, bombing, quitting to the game-over screen and back to the
# title with the game's score in the high scores, a fresh game, and Q on the
# title screen ending the program. Every wait is on what the game did: a log
# line, a picture, or frames presented (steps taken); the game runs with the
# tests' fixed seed on an X server of the script's own.
# Usage: game-flow.sh <game program> <data folder>
# Screenshots are kept in KESTRUNE_SCREENSHOT_DIR when that is set.
set -uo pipefail
source "$(dirname "$0")/../support/game-session.bash"

begin_session "$1" "$2"

cleanup() {
  xdotool keyup Left Right Up Down z x p q shift >/dev/null 2>&1
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && kill -9 "$pid"
  stop_x_server
  rm -rf "$work"
}
trap cleanup EXIT

# The character grid: 80 x 24 cells of 12.8 x 32 pixels in a 1024 x 768
# window; the left edge of a column in pixels.
cell_x() { echo $(( $1 * 128 / 10 )); }

# same_yellow FILE1 FILE2 GEOMETRY: whether the yellow of both pictures is
# identical in that part (enemies drifting past are magenta).
same_yellow() {
  local a=$work/a.png b=$work/b.png
  convert "$shots/$1.png" -crop "$3" +repage -fill black +opaque "#FFFF00" "$a" &&
    convert "$shots/$2.png" -crop "$3" +repage -fill black +opaque "#FFFF00" "$b" &&
    [ "$(compare -metric AE "$a" "$b" null: 2>&1)" = "0" ]
}

# HUD places on the top row: the framed texts " Lives: 3 " around x 13.3,
# " Bombs: 3 " around x 40 and " Score: 0 " around x 66.7. The digit of the
# bombs sits in cell 43.
LIVES_AREA="141x32+$(cell_x 8)+32"
BOMBS_AREA="141x32+$(cell_x 35)+32"
SCORE_AREA="141x32+780+32"
BOMBS_DIGIT="13x32+$(cell_x 43)+32"
HUD_BAND="1024x96+0+0"
# The high scores: the three rows below the title art.
SCORES_BAND="1024x96+0+672"

# The program runs from a copy of its data folder, as an installed game does.
prepare_run_folder
start_x_server || fail "no X server"
start_game

# --- The title screen: the cyan title art fills the middle of the screen.
within 10 shows 01-title "800x400+100+180" 00FFFF || fail "no title art on the title screen"
has 01-title "$HUD_BAND" FFFF00 && fail "a heads-up display on the title screen"

# --- P starts a game: the player, the heads-up display at the top.
xdotool key p
wait_log "New player created."
wait_log "GameStart set to inactive."
within 10 shows 02-game "$LIVES_AREA" FFFFFF || fail "no white 'Lives:' display"
has 02-game "$BOMBS_AREA" FFFF00 || fail "no yellow 'Bombs:' display"
has 02-game "$SCORE_AREA" FFFF00 || fail "no yellow 'Score:' display"
has 02-game "70x100+480+540" 00FF00 || fail "no green ship at its start (40, 18)"
has 02-game "800x400+100+180" 00FFFF && fail "the title art is still shown"

# --- X uses a bomb: the bombs display counts down, 3, 2, 1, 0, each digit
# looking different. The pictures are taken once the key has been read (two
# frames after it) and the picture's shake of three frames is over; that
# the picture shakes is shown by bomb-shake.sh, on the very steps of a
# scripted game.
AFTER_BOMB_FRAMES=6
shot 04-before-bomb
previous=04-before-bomb
for bomb in 1 2 3; do
  xdotool key x
  wait_frames $AFTER_BOMB_FRAMES
  shot "06-after-bomb$bomb"
  same_yellow "$previous" "06-after-bomb$bomb" "$BOMBS_DIGIT" && fail "the bombs display did not drop with bomb $bomb"
  previous=06-after-bomb$bomb
done
has 06-after-bomb1 "$LIVES_AREA" FFFFFF || fail "the lives display went with a bomb"
# With no bomb left, X changes nothing.
xdotool key x
wait_frames $AFTER_BOMB_FRAMES
shot 07-no-bomb-left
same_yellow 06-after-bomb3 07-no-bomb-left "$BOMBS_DIGIT" || fail "a fourth bomb changed the bombs display"

# The enemies may have won the game meanwhile: then a new one starts.
shot 03-before-fire
if has 03-before-fire "800x400+100+180" 00FFFF; then
  players=$(grep -cF "New player created." "$log")
  xdotool key p
  wait_log "New player created." $((players + 1))
fi

# --- Held Z fires a volley every 3 steps: the centre shots fly up the
# ship's column 2 rows per step, so one volley lies 6 rows (192 pixels)
# above the next; the side shots are green too, and spread out of the
# ship's column (cells 39 to 41) from their first step. Green runs in the ship's column
# between the display and the ship, one "top bottom" line per shot; shots
# cut by either end are left out.
centre_shots() {
  convert "$shots/$1.png" -crop 14x440+512+100 +repage txt:- | grep -i '#00FF00' |
    sed -E 's/^[0-9]+,([0-9]+):.*/\1/' | sort -n | uniq |
    awk 'NR == 1 { top = $1 } NR > 1 && $1 - last > 40 { print top, last; top = $1 } { last = $1 } END { if (NR) print top, last }' |
    awk '$1 > 2 && $2 < 437'
}
# side_shots NAME: green above the ship's start, left or right of its column.
side_shots() { has "$1" "499x520+0+0" 00FF00 || has "$1" "486x520+538+0" 00FF00; }
# volley_in_flight NAME: a screenshot with the side shots and two whole
# centre shots in it.
volley_in_flight() {
  shot "$1" && side_shots "$1" && [ "$(centre_shots "$1" | grep -c .)" -ge 2 ]
}
xdotool keydown z
within 10 volley_in_flight 03-fire
xdotool keyup z
side_shots 03-fire || fail "no green side shots while Z is held"
runs=$(centre_shots 03-fire)
tops=$(echo "$runs" | awk 'NF { print $1 }')
[ "$(echo "$tops" | grep -c .)" -ge 2 ] || fail "fewer than two whole centre shots in flight: $(echo $runs)"
for gap in $(echo "$tops" | awk 'NR > 1 { print $1 - last } { last = $1 }'); do
  [ "$gap" -ge 184 ] && [ "$gap" -le 200 ] || fail "centre shots $gap pixels apart, not 6 rows: $(echo $runs)"
done

# --- Held arrows move the ship, and it stops at the edges of the world.
# Enemy shots may hit the ship on the way, which puts it back at its start
# and makes it blink, so each check looks again for a while: after a second
# of holding the key, the ship must be seen at the edge and nowhere else.
# Should the enemies win the game meanwhile, a new one is started.
title_showing() { # the log's last word on the title screen is that it came back
  [ "$(grep -E 'GameStart (set to inactive\.|reached!)' "$log" | tail -n 1 | grep -c 'reached!')" -eq 1 ]
}
seen_at() { # seen_at NAME AT-EDGE ELSEWHERE: the ship at the edge and nowhere else
  shot "$1" || return 1
  # P starts a new game on the title screen only: during a game it pauses.
  if title_showing; then
    xdotool key p
    return 1
  fi
  has "$1" "$2" 00FF00 && ! has "$1" "$3" 00FF00
}
edge() { # edge "KEY..." NAME AT-EDGE ELSEWHERE
  xdotool keydown $1
  within 10 seen_at "$2" "$3" "$4" || fail "the ship never reached the edge with $1"
  # A second's worth of steps later, the key still held.
  wait_frames 30
  within 10 seen_at "$2-held" "$3" "$4" || fail "the ship did not stay at the edge with $1 held"
  xdotool keyup $1
}
edge Left 08-left "70x100+0+540" "900x100+100+540"
edge Right 10-right "80x100+944+540" "900x100+0+540"
# Up with Right held too, so that the ship, even one put back at its start
# by a hit on the way, ends in the top right corner: the framed displays of
# the top rows would hide it higher up the middle. Its lowest row (row 3)
# counts too.
edge "Up Right" 12-up "1024x128+0+0" "1024x500+0+200"

# --- Q ends the game: the red game-over screen, then the title screen again.
games=$(grep -cF "GameStart reached!" "$log")
xdotool key q
within 10 shows 14-game-over "900x300+60+230" FF0000 || fail "no game-over screen after Q"
wait_log "GameStart reached!" $((games + 1))
wait_log "isActive: 1" $((games + 1))
within 10 shows 15-title-again "800x400+100+180" 00FFFF || fail "no title screen after the game over"
has 15-title-again "$HUD_BAND" FFFF00 && fail "the old heads-up display is still shown"
# The finished game's score is kept in the session's own file and shown in
# yellow in the rows below the title art.
head -n 1 "$work/scores.txt" 2>/dev/null | grep -qx "kestrune high scores 1" ||
  fail "the game's score was not kept in $work/scores.txt"
has 15-title-again "$SCORES_BAND" FFFF00 || fail "no high scores below the title"

# --- P starts a fresh game: 3 lives, 3 bombs and score 0 again, drawn
# exactly as at the start of the first game.
players=$(grep -cF "New player created." "$log")
xdotool key p
wait_log "New player created." $((players + 1))
within 10 shows 16-fresh-game "$LIVES_AREA" FFFFFF || fail "no display in the fresh game"
for area in "$LIVES_AREA" "$BOMBS_AREA" "$SCORE_AREA"; do
  same 02-game 16-fresh-game "$area" || fail "the fresh game's display differs from the first game's at $area"
done

# --- Q ends it, and Q on the title screen ends the program with status 0.
xdotool key q
wait_log "GameStart reached!" $((games + 2))
wait_log "isActive: 1" $((games + 2))
quit_from_title 10
echo "PASS: game flow"
