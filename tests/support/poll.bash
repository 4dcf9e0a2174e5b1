# Waiting in the scripts that drive a real program: a check is tried again
# every tenth of a second rather than after one long sleep, so that a test
# is as quick as the program allows and still patient under load.

# within SECONDS COMMAND...: whether the command succeeds within SECONDS
# times KESTRUNE_PATIENCE (4 unless set). SECONDS is what a quiet machine
# needs with room to spare; on a machine busy with other builds the program
# under test gets a smaller share of the processor, and the bound is only
# there against a hang: a passing check is no slower for it, only a failing
# one waits longer.
within() {
  local limit=$(($1 * ${KESTRUNE_PATIENCE:-4})) i
  shift
  for ((i = 0; i < limit * 10; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  "$@"
}

# gone PID: whether the process has ended.
gone() { ! kill -0 "$1" 2>/dev/null; }

# exists FILE: whether the file is there and not empty.
exists() { [ -s "$1" ]; }
