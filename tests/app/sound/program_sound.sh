#!/usr/bin/env bash
# Runs the real program under Xvfb on an SDL audio driver ($2: "dummy" or "disk"), makes a drag that the
# game refuses (a card dropped on the empty table), closes the window, and checks that the sound caused no
# error. With the disk driver it also checks that the captured output holds the "slide" (not silence).
# Exits 77 (skipped) when Xvfb, xdotool or ImageMagick is not installed.
set -euo pipefail

program=$1
driver=$2
for tool in Xvfb xdotool import convert; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed (setup.sh installs it)"
        exit 77
    fi
done

scratch=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

mkfifo "$scratch/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 20 display <"$scratch/display"
# Qt Quick's software renderer: no GL driver is loaded (and unloaded), so the leak check of a sanitized
# build sees only what the program itself allocates.
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb QT_XCB_GL_INTEGRATION=none QT_QUICK_BACKEND=software
export APPDATA="$scratch/appdata" LOCALAPPDATA="$scratch/localappdata"
export SDL_AUDIODRIVER=$driver SDL_DISKAUDIOFILE="$scratch/captured.raw"

# X's keyboard library reads counted strings that strict string checks take for overruns.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:strict_string_checks=0" "$program" 2>"$scratch/stderr" &
app_pid=$!

window=
for _ in $(seq 120); do
    kill -0 "$app_pid" 2>/dev/null || break
    window=$(xdotool search --onlyvisible --name '^Brask Solitaire' 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    sleep 0.5
done
if [ -z "$window" ]; then
    echo "FAIL: no window appeared"
    cat "$scratch/stderr"
    exit 1
fi
eval "$(xdotool getwindowgeometry --shell "$window")"

# The top card of the rightmost tableau pile: the last white card pixels on a line through the middle of
# the board give the pile, and the first green table pixel below them the bottom edge of its top card. The
# awk scripts read all their input, so that convert never meets a closed pipe. The board may be drawn again
# at another size soon after it first shows, so the spot counts once two screenshots half a second apart
# agree on it.
shot="$scratch/board.png"
top_card() {  # "x y" of a spot near the bottom of the top card of the rightmost pile, or nothing
    import -window root "$shot"
    local probe_y=$(( Y + HEIGHT * 45 / 100 )) last_white bottom
    last_white=$(convert "$shot" -crop "${WIDTH}x1+$X+$probe_y" -depth 8 txt:- |
                 awk -F'[,:() ]+' 'NR > 1 && $3 > 200 && $4 > 200 && $5 > 200 { x = $1 } END { print x }')
    [ -n "$last_white" ] || return 0
    local pile_x=$(( X + last_white - 10 ))
    bottom=$(convert "$shot" -crop "1x$(( HEIGHT - probe_y + Y ))+$pile_x+$probe_y" -depth 8 txt:- |
             awk -F'[,:() ]+' 'NR > 1 && !done { if ($3 < 60 && $4 > $3 + 30 && $5 < $4) done = 1; else last = $2 }
                                END { print last }')
    [ -n "$bottom" ] || return 0
    echo "$pile_x $(( probe_y + bottom - 12 ))"
}
spot=
previous=
for _ in $(seq 60); do
    spot=$(top_card)
    [ -n "$spot" ] && [ "$spot" = "$previous" ] && break
    previous=$spot
    sleep 0.5
done
[ -n "$spot" ] && [ "$spot" = "$previous" ] || { echo "FAIL: no steady board with cards"; exit 1; }
read -r pile_x card_y <<<"$spot"
drop_y=$(( Y + HEIGHT - 40 ))
echo "dragging the top card of the last pile from $pile_x,$card_y down to the empty table at $drop_y"

xdotool mousemove "$pile_x" "$card_y"
xdotool mousedown 1
for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove "$pile_x" "$(( card_y + (drop_y - card_y) * step / 8 ))"
    sleep 0.05
done
xdotool mouseup 1
sleep 1.5

xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+w
for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.2
done
if kill -0 "$app_pid" 2>/dev/null; then
    echo "FAIL: the program did not end after Ctrl+W"
    exit 1
fi
status=0
wait "$app_pid" || status=$?
app_pid=
cat "$scratch/stderr"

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
