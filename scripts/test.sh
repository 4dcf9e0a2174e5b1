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

# stage TEXT: a stage's heading, with the minutes and seconds since the
# command started, so that a slow stage shows in the output.
stage() {
  printf '== [%d:%02d] %s\n' $((SECONDS / 60)) $((SECONDS % 60)) "$1"
}

# run_tests FOLDER LABEL TITLE [CTEST OPTION...]: one label's tests of a
# build, their closing line kept for the total.
run_tests() {
  local dir=$1 label=$2 title=$3
  shift 3
  stage "$dir: $title"
  (cd "$dir" && env -u DISPLAY ctest -L "$label" --output-on-failure "$@") | tee -a "$summary"
  return "${PIPESTATUS[0]}"
}

# build_tree FOLDER [CMAKE OPTION...]: configures and builds one tree.
build_tree() {
  local dir=$1; shift
  # A tree configured earlier with another compiler is configured afresh.
  if [ -f "$dir/CMakeCache.txt" ] && [ -n "${CXX:-}" ] &&
     ! grep -q "^CMAKE_CXX_COMPILER:[A-Z]*=.*$CXX\$" "$dir/CMakeCache.txt"; then
    rm -rf "$dir"
  fi
  cmake -S . -B "$dir" "$@" >/dev/null || return 1
  cmake --build "$dir" -j"$jobs"
}

# test_tree FOLDER [LABEL]: one ctest run over a build's headless and window
# tests and the extra label, so that its scheduler keeps both cores busy to
# the end instead of idling at the end of each label's tests.
test_tree() {
  local dir=$1 extra=${2:-}
  local labels="headless|window" title="tests without a display (terminal tests in tmux servers of their own) and in a real window (an Xvfb server each)"
  if [ "$extra" = package ]; then
    labels+="|package"
    title+="; the installed package, the installed game and the example game"
  fi
  run_tests "$dir" "$labels" "$title" -j"$jobs" --timeout 600
}

# The other trees build in the background, one after the other and at a
# lower priority, while the tests run in the foreground: tests mostly wait
# on the game's steps in real time, and the builds take the processor they
# leave. Each build's output goes to its log; a line "NAME STATUS START END"
# (seconds of the command) reports it on the pipe that await_build reads.
background_logs=$(mktemp -d)
background_builds() {
  renice -n 10 -p "$BASHPID" >/dev/null
  local name start
  for name in sanitize web fuzz; do
    start=$SECONDS
    case $name in
      web) bash scripts/build-web.sh ;;
      # Line tables are all a sanitizer's report needs (file, line and
      # function of every frame); full debug information made the build
      # about 7 % longer.
      sanitize) CC=clang CXX=clang++ build_tree build-sanitize \
                  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only \
                  -DKESTRUNE_SANITIZE=ON -DKESTRUNE_BENCHMARKS=OFF -DKESTRUNE_QUICK_COMPILE=ON ;;
      fuzz) bash scripts/fuzz.sh --build-only ;;
    esac >"$background_logs/$name.log" 2>&1
    echo "$name $? $start $SECONDS"
  done
}

# await_build NAME: waits until the background build NAME has ended; shows
# its log and fails when it failed.
await_build() {
  local name result start end
  read -r name result start end <&3 || { echo "the background builds ended early" >&2; return 1; }
  [ "$name" = "$1" ] || { echo "expected the $1 build, got $name" >&2; return 1; }
  printf '== [%d:%02d] %s: built in the background from %d:%02d\n' $((end / 60)) $((end % 60)) \
    "$name" $((start / 60)) $((start % 60))
  # Its compiler's warnings show as they would in the foreground.
  grep -A4 "warning:" "$background_logs/$name.log"
  if [ "$result" -ne 0 ]; then
    cat "$background_logs/$name.log"
    echo "$name build: tests passed, 1 tests failed out of 1" >>"$summary"
    return 1
  fi
}

stage "build: build"
build_tree build -DCMAKE_BUILD_TYPE=RelWithDebInfo || status=1

if [ "$quick" -eq 1 ]; then
  test_tree build
else
  # Started once the plain build is done, so that it has both cores.
  exec 3< <(background_builds)

  test_tree build package || status=1

  # valgrind's memcheck over a short session of the real game in a window.
  stage "build: valgrind memcheck of a windowed session"
  bash scripts/memcheck.sh build || status=1

  # AddressSanitizer and UndefinedBehaviorSanitizer, built with clang (the
  # fuzzers' compiler, which compiles these sources in about a third less
  # time than gcc).
  if await_build sanitize; then
    test_tree build-sanitize || status=1

    # The soak test: a bot plays the game for 100000 steps under the
    # sanitizers; its figures (peak objects, resident memory over the run)
    # are shown, and its whole output when it fails.
    stage "build-sanitize: soak test"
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
  else
    status=1
  fi

  # The web pages, served on this machine and played in headless Chromium
  # by node's test runner, whose counts join the total.
  if await_build web; then
    stage "build-web: the pages in headless Chromium"
    web_output=$(mktemp)
    (cd tests/web && node --test --test-reporter=tap) 2>&1 | tee "$web_output" || status=1
    web_passed=$(sed -nE 's/^# pass ([0-9]+)$/\1/p' "$web_output")
    web_failed=$(sed -nE 's/^# fail ([0-9]+)$/\1/p' "$web_output")
    # No count at all is a run that failed to start: one failure.
    [ -n "$web_failed" ] || web_failed=1
    echo "web pages: tests passed, $web_failed tests failed out of $((${web_passed:-0} + web_failed))" >>"$summary"
    grep -E '^not ok ' "$web_output" >>"$summary"
    rm -f "$web_output"
  else
    status=1
  fi

  # Every fuzzer for a bounded time, built with clang in build-fuzz; each
  # prints its executions and adds what it found to its kept corpus.
  # scripts/fuzz.sh alone runs them longer.
  if await_build fuzz; then
    fuzz_seconds=${KESTRUNE_FUZZ_SECONDS:-15}
    stage "build-fuzz: each fuzzer for $fuzz_seconds s"
    bash scripts/fuzz.sh "$fuzz_seconds" || status=1
  else
    status=1
  fi
  exec 3<&-
fi
rm -rf "$background_logs"

# One closing line over every ctest run above.
passed=0; failed=0
while read -r line; do
  if [[ $line =~ tests\ passed,\ ([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+) ]]; then
    failed=$((failed + BASH_REMATCH[1]))
    passed=$((passed + BASH_REMATCH[2] - BASH_REMATCH[1]))
  fi
done < "$summary"
# The failed tests' names again at the very end, where a log cut to its last
# lines still shows which ones they were: ctest's list and node's "not ok".
grep -E '^[[:space:]]*[0-9]+ - .+ \([^)]+\)$|^not ok ' "$summary" | sed -E 's/^[[:space:]]*/failed: /'
rm -f "$summary"
[ "$failed" -eq 0 ] || status=1
echo "Total: $passed passed, $failed failed ($((SECONDS / 60)) min $((SECONDS % 60)) s)"
exit $status
