#!/usr/bin/env bash
# The API reference's check catches what it is for: a copy of the engine's
# headers with one undocumented public member planted in a class makes
# scripts/docs.sh fail and name the header and the member.
# Usage: planted-undocumented.sh <source root> <scratch folder>
set -uo pipefail
root=$(realpath "$1")
work=$2
rm -rf "$work" && mkdir -p "$work/tree/scripts" "$work/tree/docs"
cp "$root/CMakeLists.txt" "$work/tree/"
cp "$root/scripts/docs.sh" "$work/tree/scripts/"
cp "$root/docs/Doxyfile" "$root"/docs/api-* "$work/tree/docs/"
cp -r "$root/engine" "$work/tree/"
sed -i 's|^    int getAltitude() const.*$|&\n    int plantedUndocumented() const { return 0; }|' "$work/tree/engine/world/Object.h"
grep -q plantedUndocumented "$work/tree/engine/world/Object.h" || { echo "FAIL: nothing planted"; exit 1; }

output=$(bash "$work/tree/scripts/docs.sh" "$work/build" 2>&1)
status=$?
echo "$output" | tail -n 3
[ "$status" -eq 1 ] || { echo "FAIL: docs.sh exit status $status with an undocumented member"; exit 1; }
grep -q "engine/world/Object.h:[0-9]*: warning: Member plantedUndocumented" <<<"$output" ||
  { echo "FAIL: the warning does not name the planted member"; exit 1; }
echo "the planted undocumented member was reported"
