#!/usr/bin/env bash
# The test command. Installs what is missing, builds Kestrune (through
# ccache) and runs its tests.
#
#   scripts/test.sh          everything: the plain build with its tests
#                            (headless, window, terminal) and the package
#                            tests; the web build and its pages in headless
#                            Chromium; a build with AddressSanitizer and
#                            UndefinedBehaviorSanitizer and its tests and
#                            soak test; valgrind's memcheck; every fuzzer
#                            for KESTRUNE_FUZZ_SECONDS (15) each.
#   scripts/test.sh --quick  the plain build with its headless, window and
#                            terminal tests, for everyday work.
#
# Every window test starts an X server of its own and every terminal test a
# tmux server of its own, so that each kind runs in parallel; all other
# tests run with no display at all.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

quick=0
case "${1:-}" in
  --quick) quick=1 ;;
  "") ;;
  *) echo "usage: $0 [--quick]" >&2; exit 2 ;;
esac

bash scripts/install-deps.sh || exit 1

jobs=$(nproc)
summary=$(mktemp)
status=0

export ALSOFT_DRIVERS=null
export LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Every build goes through ccache with the same absolute paths and without
# the build folder in its key, so that a build that compiles the same engine
# elsewhere (the package's subdirectory test) reuses the plain build's work.
unset CCACHE_BASEDIR
export CCACHE_NOHASHDIR=true

# run_tests FOLDER LABEL TITLE [CTEST OPTION...]: one label's tests of a
# build, their closing line kept for the total.
run_tests() {
  local dir=$1 label=$2 title=$3
  shift 3
  echo "== $dir: $title"
  (cd "$dir" && env -u DISPLAY ctest -L "$label" --output-on-failure "$@") | tee -a "$summary"
  return "${PIPESTATUS[0]}"
}

run_build() {
  local dir=$1; shift
  cmake -S . -B "$dir" "$@" >/dev/null || return 1
  cmake --build "$dir" -j"$jobs" || return 1
  local result=0
  run_tests "$dir" headless "tests without a display (terminal tests in tmux servers of their own)" -j"$jobs" \
    --timeout 300 || result=1
  run_tests "$dir" window "tests in a real window (an Xvfb server each)" -j"$jobs" --timeout 600 || result=1
  if [ "$dir" = build ] && [ "$quick" -eq 0 ]; then
    run_tests "$dir" package "the installed package, the installed game and the example game" -j"$jobs" \
      --timeout 900 || result=1
  fi
  return $result
}

run_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo || status=1

if [ "$quick" -eq 0 ]; then
  # The web build, and its pages served on this machine and played in
  # headless Chromium by node's test runner, whose counts join the total.
  echo "== build-web: the pages in headless Chromium"
  web_output=$(mktemp)
  if bash scripts/build-web.sh >"$web_output" 2>&1; then
    (cd tests/web && node --test --test-reporter=tap) 2>&1 | tee "$web_output" || status=1
    web_passed=$(sed -nE 's/^# pass ([0-9]+)$/\1/p' "$web_output")
    web_failed=$(sed -nE 's/^# fail ([0-9]+)$/\1/p' "$web_output")
    # No count at all is a run that failed to start: one failure.
    [ -n "$web_failed" ] || web_failed=1
    echo "web pages: tests passed, $web_failed tests failed out of $((${web_passed:-0} + web_failed))" >>"$summary"
  else
    cat "$web_output"
    echo "web pages: tests passed, 1 tests failed out of 1" >>"$summary"
    status=1
  fi
  rm -f "$web_output"

  run_build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKESTRUNE_SANITIZE=ON -DKESTRUNE_BENCHMARKS=OFF || status=1

  # The soak test: a bot plays the game for 100000 steps under the
  # sanitizers; its figures (peak objects, resident memory over the run) are
  # shown, and its whole output when it fails.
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
  # prints its executions and adds what it found to its kept corpus.
  # scripts/fuzz.sh alone runs them longer.
  fuzz_seconds=${KESTRUNE_FUZZ_SECONDS:-15}
  echo "== build-fuzz: each fuzzer for $fuzz_seconds s"
  bash scripts/fuzz.sh "$fuzz_seconds" || status=1
fi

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
