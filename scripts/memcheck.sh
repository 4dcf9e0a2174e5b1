#!/usr/bin/env bash
# Runs the real game under valgrind's memcheck in a window on its own Xvfb
# server and plays a short session with xdotool: the title screen, a game
# (moving, firing, a bomb), Q to the game-over screen and back to the title,
# and Q to end the program. Fails on a memory error, or on a definite leak
# whose memory our own code allocated (system libraries such as the OpenGL
# driver keep memory of their own that the program cannot free).
# Usage: memcheck.sh [BUILD_FOLDER]   (default: build, built here if needed)
# The whole valgrind report is kept in BUILD_FOLDER/memcheck.txt.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source tests/support/game-session.bash

if [ "${1:-}" != "--inside-display" ]; then
  bash scripts/install-deps.sh || exit 1
  build=${1:-build}
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 1
  cmake --build "$build" -j"$(nproc)" --target kestrune-game ks-wait-frames || exit 1
  exec xvfb-run -a -s "-noreset -screen 0 1280x1024x24" bash "$0" --inside-display "$build"
fi

build=$2
game=$root/$build/kestrune-game
report=$root/$build/memcheck.txt
work=$(mktemp -d)
log=$work/game.log
pid=

cleanup() {
  xdotool keyup Left Right z x p q >/dev/null 2>&1
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && kill -9 "$pid"
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  echo "---- game log:"
  tail -n 20 "$log" 2>/dev/null
  exit 1
}

# wait_log TEXT [COUNT]: waits (generously: valgrind is slow) until the log
# holds the line COUNT times.
wait_log() {
  local text=$1 count=${2:-1} i
  for ((i = 0; i < 3000; i++)); do
    [ "$(grep -cF -- "$text" "$log" 2>/dev/null)" -ge "$count" ] && return 0
    kill -0 "$pid" 2>/dev/null || fail "the program ended while waiting for '$text'"
    sleep 0.1
  done
  fail "the log never held '$text' $count time(s)"
}

# The program runs from a copy of its data folder, as an installed game does.
# The software OpenGL driver draws on the program's own thread (valgrind runs
# one thread at a time anyway); sound goes to OpenAL's null device.
mkdir -p "$work/run"
cp -r "$root/data/." "$work/run/"
unset KESTRUNE_CONFIG
export KESTRUNE_LOG=$log ALSOFT_DRIVERS=null LP_NUM_THREADS=0
keep_scores_in "$work"
started=$(date +%s)
(cd "$work/run" && exec valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite \
  --errors-for-leak-kinds=none --num-callers=40 --fullpath-after= \
  --suppressions="$root/tests/support/valgrind.supp" --log-file="$report" "$game") &
pid=$!

wid=$(timeout 300 xdotool search --sync --onlyvisible --name '^Kestrune$' | head -n 1)
[ -n "$wid" ] || fail "no window appeared"
xdotool windowfocus --sync "$wid" >/dev/null 2>&1
wait_log "GameManager::run(): starting game loop"
# The focus changes of the window's appearing are read before P (frames
# presented tell the game's steps; valgrind makes them slow).
wait_frames 2 300

# A game: move, fire and drop a bomb, then Q to the game-over screen, which
# returns to the title screen. Each part lasts 30 of the game's steps.
xdotool key p
wait_log "New player created."
xdotool keydown z keydown Left
wait_frames 30 300
xdotool keyup Left keydown Right key x
wait_frames 30 300
xdotool keyup Right keyup z
xdotool key q
wait_log "GameStart reached!"
# The game's score went to the session's own file, not the user's.
[ -f "$work/scores.txt" ] || fail "the game's score was not kept in $work/scores.txt"
# Q on the title screen ends the program.
quit_from_title 300

# Memory errors: valgrind counts them in its summary (leaks are not counted).
errors=$(sed -nE 's/.*ERROR SUMMARY: ([0-9,]+) errors.*/\1/p' "$report" | tr -d ,)
# A definite leak is ours when the first frame past the allocator (and past
# the standard library's inlined templates) is a source file of this tree.
ours=$(awk -v root="$root/" '
  / are definitely lost in loss record / { record = $0; sub(/^==[0-9]+== /, "", record); deciding = 1; next }
  deciding && /^==[0-9]+==    (at|by) / {
    frame = $0
    if (frame ~ /vg_replace_malloc|vgpreload_memcheck|\/usr\/include\/c\+\+\//) next
    deciding = 0
    if (index(frame, root) > 0) { print record; sub(/^==[0-9]+== +/, "    ", frame); print frame }
    next
  }
  /^==[0-9]+== $/ { deciding = 0 }
' "$report")
echo "memcheck: $(( $(date +%s) - started )) s; ${errors:-?} memory errors;" \
  "$(sed -nE 's/.*definitely lost: (.*)$/\1/p' "$report") definitely lost in all," \
  "$( [ -z "$ours" ] && echo "none of it allocated by our code" || echo "some of it ours:")"
[ -n "$ours" ] && echo "$ours"
[ "${errors:-1}" -eq 0 ] || { grep -m 40 -A 12 -E "^==[0-9]+== (Invalid|Conditional|Use of|Syscall|Mismatched|Source and)" "$report"; fail "memory errors (see $report)"; }
[ -z "$ours" ] || fail "definite leaks in our code (see $report)"
echo "PASS: memcheck (report in $report)"
