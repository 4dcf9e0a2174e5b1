#!/usr/bin/env bash
# A UTF-8 sprite with a colour layer (a box frame, a full block, a shade, a
# heart and an accented letter) shown by ks-sprite-view in a terminal (a tmux
# pane of its own server): a terminal that shows UTF-8 gets every character
# as it is; one that shows ASCII only (LANG=C) gets the box's lines and
# corners as - | +, the block and the shade as #, the others as ?. Q and
# Escape end the viewer with status 0.
# Usage: sprite-view.sh <game program> <data folder>
set -uo pipefail

viewer=$(dirname "$(realpath "$1")")/ks-sprite-view
data=$(realpath "$2")
sprite=$(realpath "$(dirname "$0")/../presentation/fixtures/sprites/utf8-box.txt")
work=$(mktemp -d)
socket=kestrune-sprite-view-test-$$-$RANDOM

cleanup() {
  tmux -L "$socket" kill-server >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/../support/poll.bash"

fail() {
  echo "FAIL: $*"
  echo "---- pane:"
  pane
  exit 1
}

pane() { tmux -L "$socket" capture-pane -p -t "$name"; }
pane_holds() { pane | grep -qF -- "$1"; }

# view NAME LANG KEY LINE...: shows the sprite in a pane whose program runs
# with the locale LANG, waits for the lines, quits with KEY and checks the
# exit status.
view() {
  name=$1
  local lang=$2 key=$3
  shift 3
  cat >"$work/$name.sh" <<SCRIPT
cd "$data"
env LANG=$lang LC_ALL=$lang KESTRUNE_DISPLAY=terminal KESTRUNE_LOG="$work/$name.log" KESTRUNE_CONFIG=/nonexistent \
  ALSOFT_DRIVERS=null "$viewer" "$sprite"
echo \$? >"$work/$name.status"
sleep 600
SCRIPT
  # The tmux server itself reads and writes UTF-8 whatever the program's
  # locale, so that the pane shows what the program sent.
  LANG=C.UTF-8 tmux -u -L "$socket" -f /dev/null new-session -d -x 100 -y 30 -s "$name" \
    "bash --norc --noprofile $work/$name.sh" || fail "tmux would not start"
  within 20 pane_holds "utf8-box.txt" || fail "the viewer never showed the sprite's name"
  for line in "$@"; do
    pane_holds "$line" || fail "no line '$line'"
  done
  tmux -L "$socket" send-keys -t "$name" "$key"
  within 20 exists "$work/$name.status" || fail "the viewer did not end on $key"
  [ "$(cat "$work/$name.status")" = 0 ] || fail "exit status $(cat "$work/$name.status")"
}

view utf8 C.UTF-8 q "┌──┐" "│♥é│" "└█░┘"
view ascii C Escape "+--+" "|??|" "+##+"
echo "PASS: the sprite in a UTF-8 terminal and in an ASCII one"
