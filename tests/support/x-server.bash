# An X server of the script's own (Xvfb), so that scripts that open windows
# run side by side without seeing each other's windows, keys or focus.
# The server picks a free display number itself (-displayfd), which avoids
# the race of several scripts choosing the same one. It never resets: one
# that resets whenever its last client leaves refuses connections while it
# does, and a script's checks connect and leave while the program connects.

source "$(dirname "${BASH_SOURCE[0]}")/poll.bash"

x_server_pid=

# start_x_server: starts the server, waits until it takes connections and
# exports DISPLAY for it. Fails (status 1) when no server comes up.
start_x_server() {
  local number_file
  number_file=$(mktemp)
  Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  x_server_pid=$!
  within 30 exists "$number_file"
  local number
  number=$(cat "$number_file")
  rm -f "$number_file"
  [ -n "$number" ] || { echo "no X server could be started"; return 1; }
  export DISPLAY=:$number
}

# stop_x_server: ends the server started above, if any.
stop_x_server() {
  [ -n "$x_server_pid" ] || return 0
  kill "$x_server_pid" 2>/dev/null
  wait "$x_server_pid" 2>/dev/null
  x_server_pid=
}
