#!/usr/bin/env bash
# A bomb shakes the picture for a few frames, then it is still again: a
# scripted game (P, then X a second later) played back in the real window,
# and the pictures of chosen steps saved with --capture. The replay makes
# each step's picture the same in every run, so the check needs no timing:
# the white "Lives:" display stands in one place before the bomb, is moved
# in at least one of the steps right after it, and is back in place once
# the shake is over.
# Usage: bomb-shake.sh <game program> <data folder>
# Screenshots are kept in KESTRUNE_SCREENSHOT_DIR when that is set.
set -uo pipefail
source "$(dirname "$0")/../support/game-session.bash"

begin_session "$1" "$2"
mkdir -p "$work/run"

cleanup() {
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && kill -9 "$pid"
  stop_x_server
  rm -rf "$work"
}
trap cleanup EXIT

# The keys' codes in a replay, and the steps of the script.
KEY_P=51
KEY_X=59
START_STEP=5
BOMB_STEP=40
STEPS=70
# Left part of the display, with " Lives: 3 " in it.
LIVES_BAND="340x96+0+0"

# tap STEP CODE: the replay lines of a key pressed in one step and let go in
# the next.
tap() { printf 'k %d 0 %d\nk %d 2 %d\nk %d 1 %d\n' "$1" "$2" "$1" "$2" $(($1 + 1)) "$2"; }
{
  printf 'KESTRUNE REPLAY\nformat 1\nengine script\nrandom 1\nsteps %d\n' "$STEPS"
  tap "$START_STEP" "$KEY_P"
  tap "$BOMB_STEP" "$KEY_X"
  echo end
} >"$work/bomb.replay"

prepare_run_folder
start_x_server || fail "no X server"

# capture STEP: plays the script back in the window and keeps the picture
# of the step as step-STEP.png.
capture() {
  : >"$log"
  (cd "$work/run" && exec "$game" --replay "$work/bomb.replay" --capture "$1" "$shots/step-$1.png") &
  pid=$!
  within 60 gone "$pid" || fail "the replay did not end"
  wait "$pid" || fail "exit status $? from the replay"
  pid=
  exists "$shots/step-$1.png" || fail "no picture of step $1"
}

# white_moved BEFORE AFTER: whether the white of the display's left part
# differs between the two pictures (enemies are magenta).
white_moved() {
  local a=$work/a.png b=$work/b.png
  convert "$shots/$1.png" -crop "$LIVES_BAND" +repage -fill black +opaque "#FFFFFF" "$a" &&
    convert "$shots/$2.png" -crop "$LIVES_BAND" +repage -fill black +opaque "#FFFFFF" "$b" &&
    [ "$(compare -metric AE "$a" "$b" null: 2>&1)" != "0" ]
}

before=step-$((BOMB_STEP - 1))
capture $((BOMB_STEP - 1))
has "$before" "$LIVES_BAND" FFFFFF || fail "no white 'Lives:' display before the bomb"
shaken=
for step in $((BOMB_STEP + 1)) $((BOMB_STEP + 2)) $((BOMB_STEP + 3)); do
  capture "$step"
  white_moved "$before" "step-$step" && shaken="$shaken $step"
done
[ -n "$shaken" ] || fail "the picture did not shake in the steps after the bomb"
after=$((BOMB_STEP + 15))
capture "$after"
white_moved "$before" "step-$after" && fail "the display is not back in place $((after - BOMB_STEP)) steps after the bomb"
echo "PASS: bomb shake (shaken in step(s)$shaken)"
