#!/usr/bin/env bash
# Synthesises the four game sounds with sox and encodes them as mono Ogg Vorbis into assets/sounds/.
# Each clip is normalised to peak at -8 dBFS, so several playing at once rarely reach full scale.
# Run by hand after changing a recipe; the .ogg files are committed. Needs sox and oggenc (vorbis-tools).
set -euo pipefail
cd "$(dirname "$0")/../.."
out=assets/sounds
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# sox's noise generators use a fixed seed (-R), so a run makes the same samples every time.
sox_() { sox -R -q "$@"; }

# Encodes $1.wav (already mono at its final rate) to $out/$1.ogg with a fixed stream serial number.
encode() {
    sox_ "$work/$1.raw.wav" -b 16 "$work/$1.wav" gain -n -8
    oggenc -Q -q 3 --serial 1 --comment "TITLE=$1" -o "$out/$1.ogg" "$work/$1.wav"
}

# click: a short woody tick for a card laid down (8000 Hz, 0.15 s).
sox_ -n -r 8000 -c 1 "$work/tick.wav" synth 0.15 sine 1250 fade l 0.002 0.15 0.148
sox_ -n -r 8000 -c 1 "$work/knock.wav" synth 0.15 sine 520 fade l 0.002 0.15 0.145
sox_ -m -v 0.6 "$work/tick.wav" -v 0.8 "$work/knock.wav" "$work/click.mix.wav"
sox_ "$work/click.mix.wav" "$work/click.raw.wav" lowpass 2500 trim 0 0.15
encode click

# slide: a soft swish of cards sliding back (44100 Hz, 0.10 s).
sox_ -n -r 44100 -c 1 "$work/slide.raw.wav" synth 0.1 pinknoise \
     bandpass 1800 1.2q fade h 0.02 0.1 0.06 trim 0 0.1
encode slide

# splat: a dull thud when no move is left (11025 Hz, 0.33 s).
sox_ -n -r 11025 -c 1 "$work/thud.wav" synth 0.33 sine 110:55 fade q 0.005 0.33 0.3
sox_ -n -r 11025 -c 1 "$work/burst.wav" synth 0.33 brownnoise lowpass 900 fade q 0.002 0.33 0.25
sox_ -m -v 0.9 "$work/thud.wav" -v 0.5 "$work/burst.wav" "$work/splat.raw0.wav"
sox_ "$work/splat.raw0.wav" "$work/splat.raw.wav" trim 0 0.33
encode splat

# victory: a rising arpeggio that settles on a held major chord (8000 Hz, 2.5 s).
note() { # name frequency seconds
    sox_ -n -r 8000 -c 1 "$work/$1.wav" synth "$3" sine "$2" sine "$(awk "BEGIN{print $2*2}")" \
         remix 1v0.8,2v0.2 fade q 0.01 "$3" "$(awk "BEGIN{print $3*0.6}")"
}
note c5 523.25 0.18
note e5 659.25 0.18
note g5 783.99 0.18
note c6a 1046.5 0.18
sox_ "$work/c5.wav" "$work/e5.wav" "$work/g5.wav" "$work/c6a.wav" "$work/run.wav"
note chord_c 523.25 1.78
note chord_e 659.25 1.78
note chord_g 783.99 1.78
note chord_c6 1046.5 1.78
sox_ -m "$work/chord_c.wav" "$work/chord_e.wav" "$work/chord_g.wav" "$work/chord_c6.wav" "$work/chord.wav"
sox_ "$work/run.wav" "$work/chord.wav" "$work/victory.long.wav"
sox_ "$work/victory.long.wav" "$work/victory.raw.wav" trim 0 2.5 fade q 0 2.5 1.2
encode victory

for name in click slide splat victory; do
    printf '%-8s %6d bytes  ' "$name" "$(stat -c %s "$out/$name.ogg")"
    soxi -D "$out/$name.ogg"
done
