# Shell pieces shared by the scripts that play the real program in a window.
# The sourcing script defines fail MESSAGE and sets pid (the program) and log
# (its log file).

# quit_from_title SECONDS: presses Q on the title screen and fails unless the
# program ends within SECONDS with status 0 and a cleanly stopped engine.
quit_from_title() {
  local limit=$1 i status
  xdotool key q
  for ((i = 0; i < limit * 10; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "the program still runs after Q on the title screen"
  wait "$pid"
  status=$?
  pid=
  [ "$status" -eq 0 ] || fail "exit status $status"
  grep -qF "** Game engine stopped **" "$log" || fail "the engine did not stop cleanly"
}

# keep_scores_in FOLDER: the program keeps its high scores in FOLDER/scores.txt
# rather than in the user's own data folder.
keep_scores_in() {
  export KESTRUNE_SCORES=$1/scores.txt
}
