# Shell pieces shared by the scripts that play the real program in a
# terminal: each script sources this with the game and its data folder as
# its arguments, and gets a tmux server of its own (so that the scripts run
# side by side), a scratch folder and the helpers below. Every wait is on
# what the pane shows or on the program's files.

game=$(realpath "$1")
data=$(realpath "$2")
replays=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../program/fixtures/replays")
work=$(mktemp -d)
# A server of our own, so that no other tmux server is touched.
socket=kestrune-terminal-test-$$-$RANDOM

cleanup() {
  tmux -L "$socket" kill-server >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "${BASH_SOURCE[0]}")/poll.bash"
source "$(dirname "${BASH_SOURCE[0]}")/test-settings.bash"

# The game's settings with the tests' fixed seed; a script may name other
# settings in config.
cp "$data/ks-config.txt" "$work/settings.txt"
test_settings "$work/settings.txt"

fail() {
  echo "FAIL: $*"
  [ -n "${name:-}" ] && { echo "---- pane:"; pane; echo "---- log:"; tail -n 30 "$work/$name.log" 2>/dev/null; }
  exit 1
}

pane() { tmux -L "$socket" capture-pane -p -t "$name"; }

# wait_for TEXT SECONDS: waits until the pane shows TEXT.
wait_for() { within "$2" pane_holds "$1" || fail "the pane never showed '$1'"; }
pane_holds() { pane | grep -qF -- "$1"; }

# start NAME [FIRST-TEXT [ARGUMENT...]]: runs the game in a new 100 x 30 pane
# with the arguments (and the settings file in $config, if set, else the
# tests' settings) until the
# pane shows FIRST-TEXT (the title's "P   play" unless told); the pane's shell
# notes the terminal's modes before and after, the game's process id and its
# exit status.
start() {
  name=$1
  local first=${2:-P   play}
  shift $(($# > 1 ? 2 : 1))
  local arguments=${*@Q}
  cat >"$work/$name.sh" <<SCRIPT
cd "$data"
stty -a >"$work/$name.before"
( echo \$BASHPID >"$work/$name.pid"
  exec env KESTRUNE_DISPLAY=terminal KESTRUNE_LOG="$work/$name.log" KESTRUNE_CONFIG="${config:-$work/settings.txt}" \
    KESTRUNE_SCORES="$work/scores.txt" ALSOFT_DRIVERS=null "$game" $arguments )
echo \$? >"$work/$name.status.tmp"
stty -a >"$work/$name.after"
mv "$work/$name.status.tmp" "$work/$name.status"
sleep 600
SCRIPT
  tmux -L "$socket" -f /dev/null new-session -d -x 100 -y 30 -s "$name" "bash --norc --noprofile $work/$name.sh" ||
    fail "tmux would not start"
  wait_for "$first" 20
}

# finished STATUS: waits for the game to end with STATUS ("failure" for any
# but 0) and checks that the terminal's modes are back as they were.
finished() {
  within 20 exists "$work/$name.status" || fail "the game did not end"
  local status
  status=$(cat "$work/$name.status")
  if [ "$1" = failure ]; then
    [ "$status" != 0 ] || fail "exit status 0 after a fatal signal"
  else
    [ "$status" = "$1" ] || fail "exit status $status, not $1"
  fi
  # The size is the pane's, which a test may have changed meanwhile.
  diff <(modes "$work/$name.before") <(modes "$work/$name.after") || fail "stty -a differs after the game"
  pane | grep -qF "Lives:" && fail "the game's screen is still shown"
  return 0
}

# modes FILE: the terminal modes of stty -a, without the terminal's size.
modes() { sed 's/rows [0-9]*; columns [0-9]*;//' "$1"; }

# ship_column: the column of the ship's cockpit "(o)" in the pane.
ship_column() { pane | grep -F "(o)" | tail -n 1 | awk '{ print index($0, "(o)") }'; }

# While the game runs, the terminal is in its modes (no echo, no line mode),
# so that the check of the modes afterwards means something.
in_game_modes() {
  local tty
  tty=$(tmux -L "$socket" display-message -p -t "$name" '#{pane_tty}')
  stty -a -F "$tty" | grep -qE -- "(^| )-icanon( |$)" || fail "the game left line mode on"
  stty -a -F "$tty" | grep -qE -- '(^| )-echo( |$)' || fail "the game left echo on"
}

play() {
  tmux -L "$socket" send-keys -t "$name" P
  in_game_modes
  wait_for "Lives: 3" 10
  wait_for "Bombs: 3" 1
  wait_for "Score: 0" 1
}

