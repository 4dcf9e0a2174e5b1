#!/usr/bin/env bash
# Builds the libFuzzer fuzzers of fuzz/ with clang in build-fuzz and runs
# each for a while, one after the other, printing the executions reached and
# their rate.
# Usage: fuzz.sh [SECONDS] [FUZZER...]
#   SECONDS  time for each fuzzer (default 60); 0 runs until stopped
#            (Ctrl-C), which makes sense with one fuzzer named.
#   FUZZER   names such as fuzz-config (default: every fuzzer).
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

CC=clang CXX=clang++ cmake -S . -B "$build" -DKESTRUNE_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 1
cmake --build "$build" -j"$(nproc)" --target kestrune-fuzzers || exit 1

if [ $# -gt 0 ]; then
  fuzzers=("$@")
else
  fuzzers=()
  for source in fuzz/*.cpp; do fuzzers+=("$(basename "$source" .cpp)"); done
fi

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ASAN_OPTIONS="detect_leaks=1"
export ALSOFT_DRIVERS=null
status=0
for name in "${fuzzers[@]}"; do
  corpus=fuzz-corpus/$name
  artifacts=$build/artifacts/$name
  output=$build/$name.out
  mkdir -p "$corpus" "$artifacts"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$artifacts/")
  [ -f "fuzz/$name.dict" ] && options+=(-dict="fuzz/$name.dict")
  "$build/$name" "${options[@]}" "$corpus" "fuzz/corpus/$name" >"$output" 2>&1
  result=$?
  runs=$(sed -nE 's/^stat::number_of_executed_units: *([0-9]+).*/\1/p' "$output" | tail -n 1)
  rate=$(sed -nE 's/^stat::average_exec_per_sec: *([0-9]+).*/\1/p' "$output" | tail -n 1)
  if [ "$result" -eq 0 ]; then
    echo "$name: ${runs:-?} executions in ${seconds} s (${rate:-?} a second), nothing found" \
      "($(ls "$corpus" | wc -l) inputs in its kept corpus)"
  else
    status=1
    echo "$name: FAILED after ${runs:-?} executions (exit $result); input kept in $artifacts/"
    grep -E "ERROR|SUMMARY|kestrune fuzzer|runtime error|Test unit written" "$output" | head -n 20
    echo "  (whole output: $output)"
  fi
done
exit $status
