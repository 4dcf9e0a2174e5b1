#!/usr/bin/env bash
# Measures the processor time the game uses while it waits on its title
# screen: starts the program from a copy of its data folder, lets it settle,
# then reads its user and system time from /proc over a number of seconds.
# Needs a display; under Xvfb:
#   xvfb-run -a -s "-screen 0 1280x1024x24" scripts/measure-idle-cpu.sh build/kestrune-game [seconds]
set -euo pipefail

game=$(realpath "$1")
seconds=${2:-20}
data=$(cd "$(dirname "$0")/../data" && pwd)
work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && kill "$pid"
  rm -rf "$work"
}
trap cleanup EXIT

cp -r "$data"/. "$work/"
# Its own empty high-score table, so the title screen is the same every time.
export KESTRUNE_LOG=$work/game.log KESTRUNE_SCORES=$work/scores.txt ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
unset KESTRUNE_CONFIG
(cd "$work" && exec "$game") &
pid=$!

for ((i = 0; i < 300; i++)); do
  grep -q "GameManager::run(): starting game loop" "$work/game.log" 2>/dev/null && break
  sleep 0.1
done
grep -q "GameManager::run(): starting game loop" "$work/game.log" || { echo "the game did not start"; exit 1; }
sleep 3

# Fields 14 and 15 of /proc/PID/stat: user and system time in clock ticks.
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
start_ticks=$(ticks)
start_time=$(date +%s.%N)
sleep "$seconds"
end_ticks=$(ticks)
end_time=$(date +%s.%N)
awk -v t=$((end_ticks - start_ticks)) -v hz="$hz" -v a="$start_time" -v b="$end_time" \
  'BEGIN { printf "title screen: %.1f %% of one core over %.1f s\n", 100 * t / hz / (b - a), b - a }'
