#!/usr/bin/env bash
# Runs the real program under Xvfb on an SDL audio driver ($2: "dummy" or "disk"), makes a drag that the
# game refuses (a card dropped on the empty table), closes the window, and checks that the sound caused no
# error. With the disk driver it also checks that the captured output holds the "slide" (not silence).
# Exits 77 (skipped) when Xvfb, xdotool or ImageMagick is not installed.
set -euo pipefail

driver=$2
source "$(dirname "$0")/../program_session.sh"
require_tools Xvfb xdotool import convert
export SDL_AUDIODRIVER=$driver SDL_DISKAUDIOFILE="$scratch/captured.raw"
start_program "$1"
spot=$(top_card_spot)
read -r pile_x card_y <<<"$spot"
drop_y=$(( Y + HEIGHT - 40 ))
echo "dragging the top card of the last pile from $pile_x,$card_y down to the empty table at $drop_y"

drag "$pile_x" "$card_y" "$pile_x" "$drop_y"
sleep 1.5
close_program

fail=0
[ "$status" -eq 0 ] || { echo "FAIL: the program exited with status $status"; fail=1; }
if grep -q '^sound: ' "$scratch/stderr"; then
    echo "FAIL: the sound reported an error"
    fail=1
fi
if [ "$driver" = disk ] && [ ! -f "$scratch/captured.raw" ]; then
    echo "FAIL: no sound was played (the audio device was never opened)"
    fail=1
elif [ "$driver" = disk ]; then
    # The disk driver writes the device's 32-bit float stereo frames; the table is silent (all zero
    # bytes) except while the slide plays: about 0.1 s, far less than any other sound.
    frames=$(od -An -v -tf4 -w8 "$scratch/captured.raw" | awk '$1 != 0 || $2 != 0 { n++ } END { print n + 0 }')
    echo "captured $frames non-silent frames"
    if [ "$frames" -lt 1000 ] || [ "$frames" -gt 6000 ]; then
        echo "FAIL: the captured output does not hold one slide"
        fail=1
    fi
fi
[ "$fail" -eq 0 ] && echo "ok: the refused drag played its sound on the $driver driver"
exit "$fail"
