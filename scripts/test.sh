#!/usr/bin/env bash
# Installs what is missing, builds Kestrune twice (plain, then with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test in
# both builds; the plain build is also installed into a scratch prefix to
# test the package, the installed game and the example game. Tests that need a window run inside their own Xvfb server;
# all others run with no display at all.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh || exit 1

jobs=$(nproc)
summary=$(mktemp)
status=0

export ALSOFT_DRIVERS=null
export LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run_build() {
  local dir=$1; shift
  cmake -S . -B "$dir" "$@" >/dev/null || return 1
  cmake --build "$dir" -j"$jobs" || return 1
  echo "== $dir: tests without a display"
  (cd "$dir" && env -u DISPLAY ctest -L headless --output-on-failure -j"$jobs" --timeout 300) | tee -a "$summary"
  local headless=${PIPESTATUS[0]}
  echo "== $dir: tests in a real window (Xvfb)"
  (cd "$dir" && xvfb-run -a -s "-screen 0 1280x1024x24" ctest -L window --output-on-failure --timeout 600) | tee -a "$summary"
  local window=${PIPESTATUS[0]}
  local package=0
  if [ "$dir" = build ]; then
    echo "== $dir: the installed package, the installed game and the example game"
    (cd "$dir" && xvfb-run -a -s "-screen 0 1280x1024x24" ctest -L package --output-on-failure --timeout 900) | tee -a "$summary"
    package=${PIPESTATUS[0]}
  fi
  [ "$headless" -eq 0 ] && [ "$window" -eq 0 ] && [ "$package" -eq 0 ]
}

run_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo || status=1
run_build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKESTRUNE_SANITIZE=ON -DKESTRUNE_BENCHMARKS=OFF || status=1

# The soak test: a bot plays the game for 100000 steps under the sanitizers;
# its figures (peak objects, resident memory over the run) are shown, and
# its whole output when it fails.
echo "== build-sanitize: soak test"
soak_output=$(mktemp)
(cd build-sanitize && env -u DISPLAY ctest -L soak -V --timeout 1800) >"$soak_output" 2>&1
soak=$?
if [ "$soak" -eq 0 ]; then
  sed -nE 's/^[0-9]+: //; /^ +(step|[0-9]+ )|^(Peak|Resident)/p' "$soak_output"
else
  cat "$soak_output"
  status=1
fi
grep -E "tests passed, [0-9]+ tests failed" "$soak_output" | tee -a "$summary"
rm -f "$soak_output"

# valgrind's memcheck over a short session of the real game in a window.
echo "== build: valgrind memcheck of a windowed session"
bash scripts/memcheck.sh build || status=1

# Every fuzzer for a bounded time, built with clang in build-fuzz; each
# prints the executions it reached. scripts/fuzz.sh alone runs them longer.
fuzz_seconds=${KESTRUNE_FUZZ_SECONDS:-45}
echo "== build-fuzz: each fuzzer for $fuzz_seconds s"
bash scripts/fuzz.sh "$fuzz_seconds" || status=1

# One closing line over every ctest run above.
passed=0; failed=0
while read -r line; do
  if [[ $line =~ tests\ passed,\ ([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+) ]]; then
    failed=$((failed + BASH_REMATCH[1]))
    passed=$((passed + BASH_REMATCH[2] - BASH_REMATCH[1]))
  fi
done < "$summary"
rm -f "$summary"
[ "$failed" -eq 0 ] || status=1
echo "Total: $passed passed, $failed failed"
exit $status
