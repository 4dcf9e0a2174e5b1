#!/usr/bin/env bash
# Makes the maze game's sound effects (sfx/*.wav) with sox alone: every
# sound is synthesized here, no recordings are used. sox runs in its
# repeatable mode (-R), so the files come out the same on every run.
#
# Usage: bash make-sounds.sh        (writes into the folder of this script)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$here/sfx"

# synth OUT EFFECTS...: one mono 16-bit WAV at 22050 Hz made from silence.
synth() {
  local out=$1; shift
  sox -R -r 22050 -c 1 -n -b 16 "$here/sfx/$out" "$@"
}

# "eat": a tiny rising blip, played for every pellet, so short and quiet.
synth eat.wav synth 0.05 square 600-1200 fade q 0.002 0.05 0.02 norm -14

# "caught": a sine that slides down two octaves, wobbling.
synth caught.wav synth 0.8 sine 880-220 synth 0.8 sine amod 12 fade q 0.005 0.8 0.3 norm -6

# "won": a rising run of three notes (C, E, G) and the octave above, each
# made alone and then joined end to end.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
notes=()
for note in 523:0.12 659:0.12 784:0.12 1047:0.4; do
  file=$work/${#notes[@]}.wav
  sox -R -r 22050 -c 1 -n -b 16 "$file" synth "${note#*:}" square "${note%:*}" gain -6 fade q 0.005 "${note#*:}" 0.03
  notes+=("$file")
done
sox -R "${notes[@]}" "$here/sfx/won.wav" norm -8
