#!/usr/bin/env bash
# Checks that the code a guide shows is the example's real code: every code
# block announced by a line
#
#     <!-- from examples/maze/src/Game.cpp -->
#
# must appear, line for line and in one piece, in that file. A block without
# such a line is not checked (shell commands, say). Prints each block that
# does not match, with its line in the guide, and exits 1 when there is one.
# Usage: check-tutorial.sh <guide.md> [source root]
set -uo pipefail
guide=$1
root=${2:-$(cd "$(dirname "$0")/.." && pwd)}

awk -v root="$root" -v guide="$guide" '
  # Whether the n lines of the block occur one after another in the file.
  function found_in(file,    lines, count, i, j, line) {
    count = 0
    while ((getline line < file) > 0) lines[++count] = line
    close(file)
    for (i = 1; i + n - 1 <= count; i++) {
      for (j = 1; j <= n && lines[i + j - 1] == block[j]; j++) ;
      if (j > n) return 1
    }
    return 0
  }
  /^<!-- from [^ ]+ -->$/ { source = $3; next }
  /^```/ && !inside { inside = 1; start = NR; n = 0; next }
  /^```/ && inside {
    inside = 0
    if (source != "") {
      checked++
      if (n == 0 || !found_in(root "/" source)) {
        printf "%s:%d: the code block is not in %s\n", guide, start, source
        bad++
      }
    }
    source = ""
    next
  }
  inside { block[++n] = $0; next }
  /[^[:space:]]/ { source = "" }
  END {
    if (checked == 0) { printf "%s: no code block names its source\n", guide; exit 1 }
    printf "%s: %d code blocks checked, %d not in their file\n", guide, checked, bad
    exit bad > 0
  }
' "$guide"
