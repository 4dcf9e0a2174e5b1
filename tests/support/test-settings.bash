# test_settings FILE: rewrites the settings file with the tests' own settings
# (tests/support/test-settings.txt) in place of the lines with the same keys.
test_settings() {
  local line key
  while read -r line; do
    [[ $line =~ ^([a-z_]+): ]] || continue
    key=${BASH_REMATCH[1]}
    sed -i "s|^$key:.*|$line|" "$1"
    grep -qxF -- "$line" "$1" || echo "$line" >>"$1"
  done <"$(dirname "${BASH_SOURCE[0]}")/test-settings.txt"
}
