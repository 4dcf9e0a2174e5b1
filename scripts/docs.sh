#!/usr/bin/env bash
# Builds the engine's API reference with doxygen into BUILD_DIR/docs (default
# build/docs in the repository; the pages are in its html folder), prints
# doxygen's warnings and exits 1 when there is any warning (an undocumented
# public member, a documentation error) or doxygen fails, 2 when doxygen is
# not installed.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# A BUILD_DIR given is taken from the caller's folder; the default is the
# repository's build folder, wherever the script is called from.
build_dir=${1:-$root/build}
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
# Warnings about the configuration itself come on standard error before the
# warning log is opened, so both are read.
KESTRUNE_VERSION=$version KESTRUNE_DOCS_DIR=$docs_dir doxygen docs/Doxyfile 2>"$docs_dir/doxygen-stderr.log"
status=$?
# Paths relative to the repository read better than absolute ones.
sed "s|^$root/||" "$docs_dir/doxygen-stderr.log" "$docs_dir/warnings.log" >&2 2>/dev/null
if [ "$status" -ne 0 ]; then
  echo "docs.sh: doxygen failed with status $status" >&2
  exit 1
fi

count=$(cat "$docs_dir/doxygen-stderr.log" "$docs_dir/warnings.log" 2>/dev/null | grep -c -E '(warning|error):')
if [ "$count" -ne 0 ]; then
  echo "docs.sh: $count doxygen warning(s); the reference is in $docs_dir/html" >&2
  exit 1
fi
echo "docs.sh: API reference of Kestrune $version in $docs_dir/html, no warnings"
