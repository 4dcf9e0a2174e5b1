#!/usr/bin/env bash
# Checks that games compile against the engine without the window library's
# or the terminal library's headers: every source file given (or every .cpp
# under the folders given) is run through the compiler's dependency listing (system headers included),
# with the engine's folder on the include path, and any header of SFML,
# curses or X11 among its includes is reported as SOURCE: HEADER.
# Usage: check-game-headers.sh COMPILER ENGINE_ROOT PATH...
# Exits 1 when a source reaches such a header or cannot be listed.
set -uo pipefail
compiler=$1
root=$2
shift 2

sources=()
for path in "$@"; do
  if [ -d "$path" ]; then
    while IFS= read -r file; do sources+=("$file"); done < <(find "$path" -name '*.cpp' | sort)
  else
    sources+=("$path")
  fi
done
[ ${#sources[@]} -gt 0 ] || { echo "no sources to check"; exit 1; }

status=0
for source in "${sources[@]}"; do
  if ! deps=$("$compiler" -std=c++20 -M -I "$root" -I "$(dirname "$source")" "$source" 2>&1); then
    echo "$source: cannot list its includes: $deps"
    status=1
    continue
  fi
  while IFS= read -r header; do
    echo "$source: $header"
    status=1
  done < <(echo "$deps" | tr ' \\' '\n\n' | grep -E '/(SFML|X11)/|curses' || true)
done
[ $status -eq 0 ] && echo "check-game-headers: ${#sources[@]} sources reach no window, terminal or X header"
exit $status
