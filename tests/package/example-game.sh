#!/usr/bin/env bash
# The example maze game, built out of tree against an installed engine and
# played three ways: a recorded game played back headless (--verify), a
# game in a window under an X server of its own with keys sent by xdotool,
# and a game drawn in a terminal (a tmux server of its own).
#
# Usage: example-game.sh <installed prefix> <scratch folder>
# Exits non-zero naming the first check that failed. The window's
# screenshots stay in the scratch folder.
set -uo pipefail

prefix=$(realpath "$1")
mkdir -p "$2"
scratch=$(realpath "$2")
example=$(realpath "$(dirname "$0")/../../examples/maze")
build=$scratch/maze-build
work=$scratch
log=
pid=
socket=kestrune-maze-test-$$-$RANDOM
source "$(dirname "$0")/../support/game-session.bash"
source "$example/tests/xvfb-session.bash"

cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  stop_xvfb
  tmux -L "$socket" kill-server >/dev/null 2>&1
}
trap cleanup EXIT

export ALSOFT_DRIVERS=null
unset KESTRUNE_CONFIG KESTRUNE_DISPLAY

# --- Build: the example's own CMake project, finding the engine by its package.
cmake -S "$example" -B "$build" -DCMAKE_PREFIX_PATH="$prefix" >"$scratch/configure.log" 2>&1 ||
  { tail -n 20 "$scratch/configure.log"; fail "configuring the example against $prefix"; }
cmake --build "$build" -j2 >"$scratch/build.log" 2>&1 || { tail -n 30 "$scratch/build.log"; fail "building the example"; }
[ -f "$build/data/ks-font.ttf" ] || fail "the package's font was not copied into the data folder"
echo "PASS: built $build/kestrune-maze"

# --- Headless: the recorded game (a loss with a score) plays back the same.
replay=$example/tests/short-game.replay
grep -qE "^f [0-9]+ result (won|caught)$" "$replay" || fail "the recording does not reach a win or a loss"
grep -qE "^f [0-9]+ score [1-9][0-9]*$" "$replay" || fail "the recording ends without a score"
log=$scratch/verify.log
verdict=$(cd "$build/data" && env -u DISPLAY KESTRUNE_LOG="$log" KESTRUNE_CONFIG="$build/data/ks-config.txt" \
  ../kestrune-maze --verify "$replay" 2>/dev/null)
status=$?
echo "$verdict"
[ "$status" = 0 ] || fail "--verify of the recorded game: exit status $status"
grep -qE "verified: [0-9]+ steps, 3 facts as recorded" <<<"$verdict" || fail "--verify did not check the game's end"
echo "PASS: the recorded game verifies headless"

# --- In a window: title, a game, a move that eats pellets, a pause, Q, the
# title, Q.
shots=$scratch/shots
mkdir -p "$shots"
log=$scratch/window.log
start_xvfb
(cd "$build/data" && KESTRUNE_LOG=$log exec ../kestrune-maze) &
pid=$!
wid=$(game_window)
wait_log "GameManager::run(): starting game loop"
# The window's place on the screen, to find its cells in screenshots of the
# whole screen; a cell is 12.8 x 32 pixels.
eval "$(xdotool getwindowgeometry --shell "$wid")"
# cells X Y W H: the geometry of a block of cells, for convert -crop.
cells() {
  echo "$(($3 * 128 / 10))x$(($4 * 32))+$((X + $1 * 128 / 10))+$((Y + $2 * 32))"
}
# The whole screen, as a person would see it.
shot() { import -window root "$shots/$1.png" || fail "no screenshot $1"; }
MAZE=$(cells 0 3 80 21)
START=$(cells 39 22 1 1)
BOTTOM_ROW_LEFT=$(cells 1 22 38 1)
SCORE=$(cells 33 1 14 1)

sleep 0.5
shot 1-title
has 1-title "$(cells 20 5 40 7)" 00FFFF || fail "window: no cyan title art"
has 1-title "$MAZE" 0000FF && fail "window: a maze on the title screen"
xdotool key p
wait_log "TitleScreen: a new game starts."
sleep 0.5
shot 2-game
# The next picture comes soon after, before the foes come near, and Escape
# holds the game at once: the checks of both pictures follow, and on a busy
# machine they take seconds in which the foes would catch a player left
# standing.
xdotool key Left
sleep 1
shot 3-moved
# Escape holds the game: "PAUSED" shows and nothing moves (the foes stand,
# their sprites stop changing) until Escape lets it go on.
xdotool key Escape
wait_log "Pause: the game is held."
has 2-game "$MAZE" 0000FF || fail "window: no blue walls in the maze"
has 2-game "$MAZE" FF0000 || fail "window: no red foes in the maze"
has 2-game "$START" FFFF00 || fail "window: no yellow player at its start (39, 22)"
has 2-game "$SCORE" FFFF00 || fail "window: no yellow score display"
has 3-moved "$START" FFFF00 && fail "window: the player did not leave its start"
has 3-moved "$BOTTOM_ROW_LEFT" FFFF00 || fail "window: no player on the bottom row left of its start"
same 2-game 3-moved "$SCORE" && fail "window: the score did not change after walking over pellets"
sleep 0.3
shot 4-paused
sleep 1
shot 5-still-paused
same 4-paused 5-still-paused "$MAZE" || fail "window: the maze changed during the pause"
same 3-moved 4-paused "$(cells 36 12 8 1)" && fail "window: no PAUSED in the middle"
xdotool key Escape
wait_log "Pause: the game goes on."
sleep 1
shot 6-going-on
same 5-still-paused 6-going-on "$MAZE" && fail "window: nothing moved after the pause"
echo "PASS: window (screenshots in $shots, the game after a move: $shots/3-moved.png, paused: $shots/4-paused.png)"
xdotool key q
wait_log "GameEnd: quit"
xdotool key space
sleep 0.5
xdotool key q
ended "$pid" 10
pid=
[ "$status" = 0 ] || fail "window: exit status $status after Q on the title"
stop_xvfb

# --- In a terminal: the same game drawn as text in a tmux pane.
log=$scratch/terminal.log
pane() { tmux -L "$socket" capture-pane -p -t maze; }
# pane_shows PATTERN: whether the pane shows the text now.
pane_shows() {
  local text
  text=$(pane)
  grep -qE -- "$1" <<<"$text"
}
# shows TEXT SECONDS: waits until the pane shows the text (a grep pattern).
shows() {
  within "$2" pane_shows "$1" && return 0
  echo "---- pane:"
  pane
  fail "terminal: the pane never showed '$1'"
}
keys() { tmux -L "$socket" send-keys -t maze "$@"; }
# start_terminal FOLDER: runs the game from the data folder in a new 100 x 30
# pane; the pane's shell notes its exit status.
start_terminal() {
  tmux -L "$socket" kill-server >/dev/null 2>&1
  rm -f "$scratch/terminal.status"
  cat >"$scratch/terminal.sh" <<SCRIPT
cd "$1"
env -u DISPLAY KESTRUNE_DISPLAY=terminal KESTRUNE_LOG="$log" ALSOFT_DRIVERS=null "$build/kestrune-maze"
echo \$? >"$scratch/terminal.status"
sleep 600
SCRIPT
  tmux -L "$socket" -f /dev/null new-session -d -x 100 -y 30 -s maze "bash --norc --noprofile $scratch/terminal.sh" ||
    fail "terminal: tmux would not start"
}
start_terminal "$build/data"
shows "P   play" 20
shows "Q   quit" 1
shows "Eat every pellet" 1
keys p
shows "Score 0" 10
shows "#{80}" 1
grep -qF "P   play" <<<"$(pane)" && fail "terminal: the title is still shown during play"
keys Left
shows "Score [1-9][0-9]" 10
keys q
shows "You left the maze" 10
keys Space
shows "P   play" 10
# A terminal reports presses only: a key pressed again while its last press
# still counts as held (terminal_key_hold, 550 ms) is taken for its
# auto-repeat, not for a new press, so the second Q waits.
sleep 1
keys q
within 10 exists "$scratch/terminal.status" || fail "terminal: the game did not end after Q on the title"
[ "$(cat "$scratch/terminal.status")" = 0 ] || fail "terminal: exit status $(cat "$scratch/terminal.status")"
# A maze of two pellets and no foes, to see a game won.
log=$scratch/terminal-won.log
rm -rf "$scratch/small-maze"
cp -r "$build/data" "$scratch/small-maze"
printf '%s\n' "######" "#P..##" "######" >"$scratch/small-maze/maze.txt"
start_terminal "$scratch/small-maze"
shows "P   play" 20
keys p
shows "Score 0" 10
keys Right
shows "Every pellet eaten!" 10
shows "Score: 20" 1
echo "PASS: terminal"
echo "All checks of the example game passed."
