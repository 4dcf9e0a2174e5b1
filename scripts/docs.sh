#!/usr/bin/env bash
# Builds the engine's API reference with doxygen into BUILD_DIR/docs (default
# build/docs; the pages are in its html folder), prints doxygen's warnings and
# exits 1 when there is any warning (an undocumented public member, a
# documentation error) or doxygen fails, 2 when doxygen is not installed.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-build}
case "$build_dir" in
  /*) ;;
  *) build_dir="$PWD/$build_dir" ;;
esac

if ! command -v doxygen >/dev/null 2>&1; then
  echo "docs.sh: doxygen is not installed (Debian package 'doxygen'); cannot build the API reference" >&2
  exit 2
fi

# The version is the one the project() line of the top-level CMakeLists.txt
# declares, so the reference and the library never disagree.
version=$(sed -n 's/^project([[:alnum:]_-]* VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt" | head -n 1)
if [ -z "$version" ]; then
  echo "docs.sh: no project version found in $root/CMakeLists.txt" >&2
  exit 1
fi

docs_dir="$build_dir/docs"
# A fresh folder each time, so that pages of removed headers do not linger
# and the warning log holds this run's warnings only.
rm -rf "$docs_dir"
mkdir -p "$docs_dir" || exit 1

cd "$root" || exit 1
KESTRUNE_VERSION=$version KESTRUNE_DOCS_DIR=$docs_dir doxygen docs/Doxyfile
status=$?
if [ "$status" -ne 0 ]; then
  echo "docs.sh: doxygen failed with status $status" >&2
  exit 1
fi

log="$docs_dir/warnings.log"
if [ -s "$log" ]; then
  # Paths relative to the repository read better than absolute ones.
  sed "s|^$root/||" "$log" >&2
  count=$(grep -c -E '(warning|error):' "$log")
  echo "docs.sh: $count doxygen warning(s); the reference is in $docs_dir/html" >&2
  exit 1
fi
echo "docs.sh: API reference of Kestrune $version in $docs_dir/html, no warnings"
