#!/usr/bin/env bash
# Builds the libFuzzer fuzzers of fuzz/ with clang in build-fuzz and runs
# each for a while, as many at once as the machine has cores, printing the
# executions each reached and their rate.
# Usage: fuzz.sh [SECONDS] [FUZZER...]
#        fuzz.sh --build-only
#   SECONDS  time for each fuzzer (default 60); 0 runs until stopped
#            (Ctrl-C), which makes sense with one fuzzer named.
#   FUZZER   names such as fuzz-config (default: every fuzzer).
#   --build-only builds the fuzzers and runs none (the test command builds
#            them while other tests run).
# Each fuzzer starts from its committed seeds (fuzz/corpus/<name>) and from
# what earlier runs found, kept in fuzz-corpus/<name> (ignored by git, and
# outside the build folders so that it survives them), where it adds what it
# finds: every run builds on the earlier ones. An input that crashes, hangs,
# leaks or breaks a check is saved under build-fuzz/artifacts/<name>/ and
# the script exits non-zero; reproduce it with "build-fuzz/<name> <file>",
# mend it, and keep the input as a seed in fuzz/corpus/<name>.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh || exit 1

seconds=${1:-60}
shift $(( $# > 0 ? 1 : 0 ))
build=build-fuzz

# Line tables are all a report of a crash needs (file, line and function of
# every frame); full debug information made the build about 10 % longer.
CC=clang CXX=clang++ cmake -S . -B "$build" -DKESTRUNE_FUZZ=ON -DKESTRUNE_QUICK_COMPILE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG" >/dev/null || exit 1
cmake --build "$build" -j"$(nproc)" --target kestrune-fuzzers || exit 1
[ "$seconds" = --build-only ] && exit 0

if [ $# -gt 0 ]; then
  fuzzers=("$@")
else
  fuzzers=()
  for source in fuzz/*.cpp; do fuzzers+=("$(basename "$source" .cpp)"); done
fi

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# A use after free is caught while the freed memory waits in quarantine.
# The default quarantine of 256 MB holds some ten thousand inputs' memory,
# and filling it had every allocation touch fresh pages (a quarter of each
# run's time); 64 MB still holds thousands.
export ASAN_OPTIONS="detect_leaks=1:quarantine_size_mb=64"
export ALSOFT_DRIVERS=null
# run_fuzzer NAME: runs one fuzzer and writes its one-paragraph result to
# $build/NAME.result; fails when it found something.
run_fuzzer() {
  local name=$1
  local corpus=fuzz-corpus/$name artifacts=$build/artifacts/$name output=$build/$name.out
  mkdir -p "$corpus" "$artifacts"
  local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
                 -artifact_prefix="$artifacts/")
  [ -f "fuzz/$name.dict" ] && options+=(-dict="fuzz/$name.dict")
  "$build/$name" "${options[@]}" "$corpus" "fuzz/corpus/$name" >"$output" 2>&1
  local result=$?
  local runs rate
  runs=$(sed -nE 's/^stat::number_of_executed_units: *([0-9]+).*/\1/p' "$output" | tail -n 1)
  rate=$(sed -nE 's/^stat::average_exec_per_sec: *([0-9]+).*/\1/p' "$output" | tail -n 1)
  if [ "$result" -eq 0 ]; then
    echo "$name: ${runs:-?} executions in ${seconds} s (${rate:-?} a second), nothing found" \
      "($(ls "$corpus" | wc -l) inputs in its kept corpus)" >"$build/$name.result"
    return 0
  fi
  {
    echo "$name: FAILED after ${runs:-?} executions (exit $result); input kept in $artifacts/"
    grep -E "ERROR|SUMMARY|kestrune fuzzer|runtime error|Test unit written" "$output" | head -n 20
    echo "  (whole output: $output)"
  } >"$build/$name.result"
  return 1
}

# Each fuzzer is one process on one core: as many run at once as the machine
# has cores, and their results are printed in order once all have ended.
status=0
running=0
for name in "${fuzzers[@]}"; do
  if [ "$running" -ge "$(nproc)" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
  run_fuzzer "$name" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
for name in "${fuzzers[@]}"; do
  cat "$build/$name.result"
done
exit $status
