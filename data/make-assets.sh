#!/usr/bin/env bash
# Regenerates the game's sound effects (sfx/*.wav) and its music loop
# (music/*.ogg) from nothing but sox and oggenc. Every sound is synthesized
# here; no recordings are used. The output is the same bit for bit on every
# run: sox runs in its repeatable mode (fixed noise and dither seeds) and the
# Ogg stream gets a fixed serial number.
#
# Usage: bash data/make-assets.sh        (writes into the folder of this script)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$here/sfx" "$here/music"

# Effects at 22050 Hz (they hold nothing above 5 kHz), music at 44100 Hz.
rate=22050

# Headroom: every file peaks this many decibels below the level its chain
# names, so that the effects and the music sounding together (a bomb over
# the music while enemies burst) stay below full scale in the mix. All files
# move by the same amount, which keeps their balance.
headroom=10

# level DB: the peak level of a file whose chain asks for DB below full scale.
level() {
  echo $(( $1 - headroom ))
}

# synth OUT EFFECTS...: one mono 16-bit WAV at $rate made from silence by sox effects.
synth() {
  local out=$1; shift
  sox -R -r "$rate" -c 1 -n -b 16 "$out" "$@"
}

# --- Sound effects -----------------------------------------------------------

# "fire": a short falling square-wave blip. It repeats up to ten times a
# second while the fire key is held, so it is short and quiet.
synth "$here/sfx/plst00.wav" \
  synth 0.07 square 1700-600 gain -6 lowpass 5000 fade q 0.002 0.07 0.05 norm "$(level -12)"

# "enemyhit": a small explosion, low noise with a falling square thump.
synth "$here/sfx/tan00.wav" \
  synth 0.35 brownnoise synth 0.35 square mix 220-55 \
  gain -8 lowpass 2500 fade l 0.001 0.35 0.34 norm "$(level -3)"

# "playerhit": a warbling sawtooth that falls four octaves.
synth "$here/sfx/pldead00.wav" \
  synth 0.9 sawtooth 1000-70 synth 0.9 sine amod 18 \
  gain -6 lowpass 4000 fade q 0.005 0.9 0.5 norm "$(level -2)"

# "bomb": a deep boom, rumbling noise over a sinking sine.
synth "$here/sfx/enep00.wav" \
  synth 1.4 brownnoise synth 1.4 sine mix 90-28 \
  gain -8 lowpass 700 overdrive 10 fade q 0.005 1.4 1.3 norm "$(level -1)"

# "bossdown": one burst repeated by echoes into a rolling chain of blasts.
synth "$here/sfx/enep01.wav" \
  synth 0.6 brownnoise synth 0.6 sine mix 120-30 gain -10 lowpass 1500 \
  fade q 0.002 0.6 0.58 pad 0 1.6 echos 0.8 0.4 250 0.7 600 0.6 1000 0.5 \
  fade q 0 2.2 0.8 norm "$(level -1)"

# --- Music -------------------------------------------------------------------
# A loop of 24 bars in A minor at 150 beats a minute (38.4 seconds): a square
# lead over a sawtooth bass, a triangle chord pad and a kick/snare/hat beat.
# Durations are counted in eighth notes of 0.2 s, so every note starts on an
# exact sample.

rate=44100
eighth=0.2

# semitones NOTE: a note name such as A4, C5 or G#4 as semitones from A4.
semitones() {
  local name=$1 letter=${1:0:1} rest=${1:1} accidental=0 base
  case $letter in
    C) base=-9 ;; D) base=-7 ;; E) base=-5 ;; F) base=-4 ;;
    G) base=-2 ;; A) base=0 ;; B) base=2 ;;
    *) echo "make-assets.sh: bad note '$name'" >&2; exit 1 ;;
  esac
  case $rest in
    \#*) accidental=1; rest=${rest:1} ;;
    b*) accidental=-1; rest=${rest:1} ;;
  esac
  echo $(( base + accidental + 12 * (rest - 4) ))
}

# seconds EIGHTHS: a duration in seconds, printed with one decimal.
seconds() {
  local tenths=$(( $1 * 2 ))
  echo "$(( tenths / 10 )).$(( tenths % 10 ))"
}

# Lead melody, one line per bar: NOTE:EIGHTHS tokens, R for a rest; each bar
# adds up to eight eighths.
melody=(
  # A: the theme
  "A4:2 C5:1 E5:1 A5:2 G5:1 E5:1"     # Am
  "F5:1 E5:1 D5:1 C5:1 D5:2 E5:2"     # Am
  "F5:2 E5:1 C5:1 A4:2 C5:2"          # F
  "B4:1 D5:1 G5:2 F5:1 E5:1 D5:2"     # G
  "A4:2 C5:1 E5:1 A5:2 B5:1 C6:1"     # Am
  "B5:1 A5:1 G5:1 E5:1 A5:4"          # Am
  "F5:1 G5:1 A5:1 F5:1 E5:2 C5:2"     # F
  "B4:2 G#4:1 B4:1 E5:3 R:1"          # E
  # B: the answer, in longer notes
  "C6:3 A5:1 F5:2 A5:2"               # F
  "B5:3 G5:1 D5:2 G5:2"               # G
  "E5:2 G5:2 B5:2 G5:2"               # Em
  "A5:4 E5:2 C5:2"                    # Am
  "D5:1 F5:1 A5:1 D6:1 C6:2 A5:2"     # Dm
  "B5:1 G5:1 D5:1 G5:1 B5:2 D6:2"     # G
  "E6:3 D6:1 C6:2 G5:2"               # C
  "G#5:2 B5:2 E6:2 D6:1 B5:1"         # E
  # A': the theme again, climbing to the turn back to the start
  "A4:2 C5:1 E5:1 A5:2 G5:1 E5:1"     # Am
  "F5:1 E5:1 D5:1 C5:1 D5:2 E5:2"     # Am
  "F5:2 E5:1 C5:1 A4:2 C5:2"          # F
  "B4:1 D5:1 G5:2 F5:1 E5:1 D5:2"     # G
  "A5:2 E5:1 A5:1 C6:2 B5:1 A5:1"     # Am
  "F5:2 A5:1 C6:1 A5:2 F5:2"          # F
  "G5:1 A5:1 B5:1 D6:1 B5:2 G5:2"     # G
  "E5:2 G#5:1 B5:1 E6:2 D6:1 B5:1"    # E
)

# The chord of each bar: root of the bass line and the three pad notes.
chords=(
  Am Am F G Am Am F E
  F G Em Am Dm G C E
  Am Am F G Am F G E
)
declare -A bass_root=( [Am]=A2 [F]=F2 [G]=G2 [E]=E2 [Em]=E2 [Dm]=D2 [C]=C3 )
declare -A pad_notes=(
  [Am]="A3 C4 E4" [F]="F3 A3 C4" [G]="G3 B3 D4" [E]="G#3 B3 E4"
  [Em]="G3 B3 E4" [Dm]="F3 A3 D4" [C]="G3 C4 E4"
)

# Lead: one sox effects chain per note, chains joined end to end by ":".
lead_args=()
for bar in "${melody[@]}"; do
  for token in $bar; do
    note=${token%%:*}
    length=$(seconds "${token##*:}")
    [ ${#lead_args[@]} -gt 0 ] && lead_args+=(:)
    if [ "$note" = R ]; then
      lead_args+=(synth "$length" sine 0 vol 0)
    else
      lead_args+=(synth "$length" square "%$(semitones "$note")" 0 0 30
                  gain -6 lowpass 3500 fade q 0.004 "$length" "$(seconds 1)")
    fi
  done
done
synth "$work/lead.wav" "${lead_args[@]}"

# Bass: a driving eighth-note line on the chord's root, jumping the octave.
bass_args=()
for chord in "${chords[@]}"; do
  root=$(semitones "${bass_root[$chord]}")
  for step in 0 0 12 0 0 12 0 7; do
    [ ${#bass_args[@]} -gt 0 ] && bass_args+=(:)
    bass_args+=(synth "$eighth" sawtooth "%$(( root + step ))"
                gain -6 lowpass 900 fade q 0.003 "$eighth" 0.08)
  done
done
synth "$work/bass.wav" "${bass_args[@]}"

# Pad: the chord held for the whole bar, three soft triangles mixed.
pad_args=()
for chord in "${chords[@]}"; do
  read -r low mid high <<<"${pad_notes[$chord]}"
  [ ${#pad_args[@]} -gt 0 ] && pad_args+=(:)
  pad_args+=(synth 1.6 triangle "%$(semitones "$low")"
             synth 1.6 triangle mix "%$(semitones "$mid")"
             synth 1.6 triangle mix "%$(semitones "$high")"
             gain -12 fade h 0.05 1.6 0.2)
done
synth "$work/pad.wav" "${pad_args[@]}"

# Beat: bars of sixteen sixteenth notes; K kick, S snare, H hi-hat, - rest.
sixteenth() {
  case $1 in
    K) echo synth 0.1 sine 160-45 gain -3 fade q 0.001 0.1 0.09 ;;
    S) echo synth 0.1 whitenoise synth 0.1 sine mix 190 gain -10 highpass 400 fade q 0.001 0.1 0.09 vol 0.7 ;;
    H) echo synth 0.1 whitenoise gain -6 highpass 7000 fade q 0.001 0.1 0.06 vol 0.35 ;;
    -) echo synth 0.1 sine 0 vol 0 ;;
  esac
}
drum_bar() {
  local out=$1 pattern=$2 args=() i
  for (( i = 0; i < ${#pattern}; i++ )); do
    [ ${#args[@]} -gt 0 ] && args+=(:)
    # shellcheck disable=SC2207
    args+=($(sixteenth "${pattern:i:1}"))
  done
  synth "$out" "${args[@]}"
}
drum_bar "$work/beat.wav" "K-H-S-H-K-K-S-HH"
drum_bar "$work/fill.wav" "K-H-S-H-K-K-SSSS"
beat_bars=()
for (( bar = 1; bar <= ${#chords[@]}; bar++ )); do
  if (( bar % 8 == 0 )); then beat_bars+=("$work/fill.wav"); else beat_bars+=("$work/beat.wav"); fi
done
sox -R "${beat_bars[@]}" "$work/beat-track.wav"

# Mix, then give it a little room. The loop is rendered twice and only the
# second pass is kept, so the echo of the last bar rings into the first and
# the track loops without a seam.
sox -R -m -v 0.25 "$work/lead.wav" -v 0.25 "$work/bass.wav" -v 0.2 "$work/pad.wav" \
  -v 0.3 "$work/beat-track.wav" "$work/mix.wav"
length=$(soxi -D "$work/mix.wav")
sox -R "$work/mix.wav" "$work/mix.wav" "$work/twice.wav" \
  gain -3 echo 0.9 0.8 300 0.25 trim "$length" "$length" norm "$(level -1)"
oggenc --quiet --serial 1 --quality 3 -o "$here/music/necrofantasia-bk.ogg" "$work/twice.wav"
