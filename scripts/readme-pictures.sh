#!/usr/bin/env bash
# Takes the pictures at the top of README.md from the real programs:
#   docs/pictures/game-window.png    the game in its window, in the middle of
#                                    the boss fight of the golden replay
#                                    boss-fall.replay (--capture STEP FILE);
#   docs/pictures/game-terminal.png  the same game at the same step drawn in a
#                                    terminal (tmux), the screen's characters
#                                    and colours painted into a PNG by headless
#                                    Chromium with the game's own font;
#   docs/pictures/maze-window.png    the maze example, built against the
#                                    engine installed into a scratch prefix,
#                                    in its window during its short recorded
#                                    game.
# A terminal has no --capture, so the terminal's game is stopped at the step
# by a pause key added to the recording there: the picture shows the pause
# box over the same field.
#
# Usage: scripts/readme-pictures.sh [build folder, default build]
# Needs Xvfb, xdotool, ImageMagick, tmux and Chromium (scripts/install-deps.sh).
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build}")
game=$build/kestrune-game
pictures=$root/docs/pictures
work=$(mktemp -d)
log=$work/game.log
pid=
socket=kestrune-pictures-$$
KESTRUNE_CCACHE=$(command -v ccache)
source "$root/tests/support/game-session.bash"

# The step of boss-fall.replay shown: the boss's second half, with its rings
# of shots and the ship's volley on screen.
GAME_STEP=${KESTRUNE_PICTURE_STEP:-2560}
# The step of the maze's short game shown: the player on its way, the foes
# out of their pen.
MAZE_STEP=150
KEY_P=51

cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  tmux -L "$socket" kill-server >/dev/null 2>&1
  stop_x_server
  rm -rf "$work"
}
trap cleanup EXIT

[ -x "$game" ] || fail "no game at $game: build first (cmake --build build)"
mkdir -p "$pictures" "$work/run"
cp -r "$root/data/." "$work/run/"
export ALSOFT_DRIVERS=null KESTRUNE_LOG=$log
unset KESTRUNE_CONFIG KESTRUNE_DISPLAY
keep_scores_in "$work"
start_x_server || fail "no X server"

# capture_window PROGRAM FOLDER REPLAY STEP FILE: plays the recording in the
# program's window and keeps the picture of the step.
capture_window() {
  : >"$log"
  rm -f "$5"
  (cd "$2" && exec "$1" --replay "$3" --capture "$4" "$5") &
  pid=$!
  within 120 exists "$5" || fail "no picture of step $4 from $1"
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=
  echo "PASS: $5"
}

capture_window "$game" "$work/run" "$root/tests/program/fixtures/replays/boss-fall.replay" "$GAME_STEP" \
  "$pictures/game-window.png"

# --- The terminal: the recording up to the step, then P there, and a long
# wait after it: the program ends where its recording does.
paused=$work/paused.replay
awk -v step="$GAME_STEP" -v key="$KEY_P" '
  $1 == "steps" { print "steps " step + 100000; next }
  $1 == "k" && $2 < step { print; next }
  $1 == "k" || $1 == "f" { next }
  $1 == "end" { printf "k %d 0 %d\nk %d 2 %d\nk %d 1 %d\nend\n", step, key, step, key, step + 1, key; next }
  { print }' "$root/tests/program/fixtures/replays/boss-fall.replay" >"$paused"
: >"$log"
tmux -L "$socket" new-session -d -x 80 -y 24 -e ALSOFT_DRIVERS=null -e KESTRUNE_LOG="$log" \
  -e KESTRUNE_SCORES="$work/scores.txt" -e KESTRUNE_DISPLAY=terminal -e TERM=xterm-256color \
  "cd '$work/run' && exec '$game' --replay '$paused'"
screen_text() { tmux -L "$socket" capture-pane -p -t 0 2>/dev/null; }
shows_pause() { screen_text | grep -q "PAUSED"; }
within 180 shows_pause || fail "the terminal's game never paused"
tmux -L "$socket" capture-pane -e -p -t 0 >"$work/terminal.ans"
python3 "$root/scripts/terminal-to-html.py" "$work/run/ks-font.ttf" <"$work/terminal.ans" >"$work/terminal.html" ||
  fail "the terminal's screen could not be read"
chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size=1024,768 \
  --screenshot="$pictures/game-terminal.png" "file://$work/terminal.html" >/dev/null 2>&1 ||
  fail "Chromium painted no picture of the terminal"
tmux -L "$socket" kill-server >/dev/null 2>&1
echo "PASS: $pictures/game-terminal.png"

# --- The maze: the engine installed, the example built against it.
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || fail "installing the engine"
cmake -S "$root/examples/maze" -B "$work/maze" -DCMAKE_PREFIX_PATH="$work/prefix" \
  ${KESTRUNE_CCACHE:+-DCMAKE_CXX_COMPILER_LAUNCHER="$KESTRUNE_CCACHE"} >"$work/maze.log" 2>&1 &&
  cmake --build "$work/maze" -j2 >>"$work/maze.log" 2>&1 || { tail -n 20 "$work/maze.log"; fail "building the maze"; }
capture_window "$work/maze/kestrune-maze" "$work/maze/data" "$root/examples/maze/tests/short-game.replay" \
  "$MAZE_STEP" "$pictures/maze-window.png"
