# Shell pieces shared by the scripts that play the real program in a window.
# The sourcing script sets pid (the program) and log (its log file), and may
# define its own fail MESSAGE after sourcing this file.

source "$(dirname "${BASH_SOURCE[0]}")/poll.bash"
source "$(dirname "${BASH_SOURCE[0]}")/x-server.bash"
source "$(dirname "${BASH_SOURCE[0]}")/test-settings.bash"

# begin_session GAME DATA: the script's program ($game) and data folder
# ($data), a scratch folder ($work), the folder for screenshots ($shots:
# KESTRUNE_SCREENSHOT_DIR when set), the log's path ($log) and no program
# yet ($pid).
begin_session() {
  game=$(realpath "$1")
  data=$(realpath "$2")
  work=$(mktemp -d)
  shots=${KESTRUNE_SCREENSHOT_DIR:-$work/shots}
  mkdir -p "$shots"
  log=$work/game.log
  pid=
}

# fail MESSAGE: the check failed; shows the end of the log and stops.
fail() {
  echo "FAIL: $*"
  echo "---- log:"
  tail -n 40 "$log" 2>/dev/null
  exit 1
}

# quit_from_title SECONDS: presses Q on the title screen and fails unless the
# program ends within SECONDS with status 0 and a cleanly stopped engine.
quit_from_title() {
  local status
  xdotool key q
  within "$1" gone "$pid" || fail "the program still runs after Q on the title screen"
  wait "$pid"
  status=$?
  pid=
  [ "$status" -eq 0 ] || fail "exit status $status"
  grep -qF "** Game engine stopped **" "$log" || fail "the engine did not stop cleanly"
}

# keep_scores_in FOLDER: the program keeps its high scores in FOLDER/scores.txt
# rather than in the user's own data folder.
keep_scores_in() {
  export KESTRUNE_SCORES=$1/scores.txt
}

# prepare_run_folder: a copy of the data folder ($data) in $work/run with the
# tests' settings, the log in $log and the high scores in $work, as the
# program runs in every script.
prepare_run_folder() {
  mkdir -p "$work/run"
  cp -r "$data"/. "$work/run/"
  test_settings "$work/run/ks-config.txt"
  unset KESTRUNE_CONFIG
  export KESTRUNE_LOG=$log
  keep_scores_in "$work"
}

# start_game: starts the program ($game) in $work/run with a fresh log and
# waits for its window (wid) and its loop; the focus changes of the window's
# appearing are read before any key (a focus loss in the step of P would
# pause the new game).
start_game() {
  : >"$log"
  (cd "$work/run" && exec "$game") &
  pid=$!
  wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Kestrune$' | head -n 1)
  [ -n "$wid" ] || fail "no window appeared"
  xdotool windowfocus --sync "$wid" >/dev/null 2>&1
  wait_log "GameManager::run(): starting game loop"
  wait_frames 2
}

# The pictures: the sourcing script also sets wid (the program's window),
# shots (the folder for screenshots) and work (a scratch folder).

# wait_frames COUNT [SECONDS]: waits until the game's window has presented COUNT more
# frames, that is until the game has taken steps (at least COUNT, and
# up to 15 for each frame while its picture stands still); the tool is built
# beside the game. Once a frame has come after an input reached the window,
# the step after it has read that input.
# KESTRUNE_WAIT_FRAMES names the tool for a game from elsewhere.
wait_frames() {
  "${KESTRUNE_WAIT_FRAMES:-$(dirname "$game")/ks-wait-frames}" "$wid" "$1" "${2:-30}" ||
    fail "the game presented no $1 frames"
}

# shows NAME GEOMETRY HEX: takes a screenshot and tells whether the pure
# colour occurs in that part; wait_for-able, for a picture that comes soon.
shows() { shot "$1" && has "$@"; }

# shot NAME: a screenshot of the game's window.
shot() { import -window "$wid" "$shots/$1.png" || fail "no screenshot $1"; }

# colours FILE WIDTHxHEIGHT+X+Y: the colours in that part of the picture, as hex.
colours() { convert "$shots/$1.png" -crop "$2" +repage -format %c histogram:info:- 2>/dev/null; }
# has FILE GEOMETRY HEX: whether the pure colour occurs in that part (the
# colours are read whole first: grep -q would end the pipe early).
has() {
  local found
  found=$(colours "$1" "$2")
  grep -qi "#$3" <<<"$found"
}

# same FILE1 FILE2 GEOMETRY: whether both pictures are identical in that part.
same() {
  local a=$work/a.png b=$work/b.png
  convert "$shots/$1.png" -crop "$3" +repage "$a" && convert "$shots/$2.png" -crop "$3" +repage "$b" &&
    [ "$(compare -metric AE "$a" "$b" null: 2>&1)" = "0" ]
}

# wait_log TEXT [COUNT] [SECONDS]: waits until the log holds the line COUNT
# times (20 seconds at most by default).
wait_log() {
  within "${3:-20}" log_holds "$1" "${2:-1}" || fail "the log never held '$1' ${2:-1} time(s)"
}
log_holds() { [ "$(grep -cF -- "$1" "$log" 2>/dev/null)" -ge "$2" ]; }
