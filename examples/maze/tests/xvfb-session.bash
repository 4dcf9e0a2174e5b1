# Shell pieces of the scripts that play the maze game in a window, beside
# those of tests/support/game-session.bash (fail, wait_log, has, same). The
# sourcing script sets work (a scratch folder).

# start_xvfb: starts an X server of our own on a free display and points
# DISPLAY at it; stop_xvfb ends it. The server never resets: one that resets
# when its last client leaves refuses connections meanwhile.
start_xvfb() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  within 10 exists "$work/display" || fail "Xvfb did not start"
  export DISPLAY=:$(cat "$work/display")
}
stop_xvfb() {
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
  xvfb_pid=
}

# game_window: waits for the game's window, gives it the keyboard and prints its id.
game_window() {
  local wid
  wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^KestruneMaze$' | head -n 1)
  [ -n "$wid" ] || fail "no window appeared"
  xdotool windowfocus --sync "$wid" >/dev/null 2>&1
  echo "$wid"
}

# ended PID SECONDS: waits for the program to end and sets status to its
# exit status.
ended() {
  within "$2" gone "$1" || fail "the program still runs"
  wait "$1"
  status=$?
}
