#!/usr/bin/env bash
# Makes alert.wav, the alert chime: a soft "ding-dong" (E6 then C6, each with a quiet octave
# overtone and a smooth decay), PCM, 2 channels, 44100 Hz, 16 bits, exactly 29952 frames.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
note() {  # file, frequency, length, decay, delay, volume
    sox -n -r 44100 -b 16 -c 1 "$work/$1" synth "$3" sine "$2" fade q 0.004 "$3" "$4" \
        vol "$6" pad "$5"
}
note a1.wav 1318.51 0.68 0.64 0 0.55
note a2.wav 2637.02 0.68 0.66 0 0.12
note b1.wav 1046.50 0.50 0.46 0.18 0.5
note b2.wav 2093.00 0.50 0.48 0.18 0.1
sox -m "$work"/a1.wav "$work"/a2.wav "$work"/b1.wav "$work"/b2.wav -r 44100 -b 16 -c 2 \
    alert.wav gain -n -3 trim 0 29952s
