#!/usr/bin/env bash
# Records the golden replays that the test command verifies, with the bot of
# ks-replay-bot playing the real game headless: a lost game (the ship stays
# where it starts) and a game through the boss's fall. Run it after a change
# of the game's rules that is meant, from a build in build/ (or the folder
# given), and commit the new files with the change.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=$root/tests/program/fixtures/replays
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export KESTRUNE_LOG=$work/bot.log KESTRUNE_CONFIG=$work/none.txt KESTRUNE_SCORES=$work/scores.txt
export ALSOFT_DRIVERS=null
cd "$root/data"
"$build/ks-replay-bot" --still "$out/lost-game.replay"
report=$("$build/ks-replay-bot" --bombs --focus "$out/boss-fall.replay")
echo "$report"
if ! grep -q "the boss fell" <<<"$report"; then
  echo "The bot lost the game it was to win: the boss-fall replay is not a boss's fall." >&2
  exit 1
fi
