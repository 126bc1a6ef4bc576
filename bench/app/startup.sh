#!/usr/bin/env bash
# Start-up benchmark, run by hand: the time from starting the program to its first drawn board, against a
# bare Qt Quick window measured the same way, and the program's resident memory once the board is shown.
# Both run under Xvfb with software rendering; each is started ROUNDS times (default 7) and the median
# is reported. Targets: first board within 1.3x of the bare window, under 80 MB resident. A bare window
# renders through Mesa's software GL, the program through Qt Quick's own software renderer (its default),
# so the bare window is also measured on that renderer and both ratios are printed. QT_QUICK_BACKEND set
# in the environment applies to all runs.
set -euo pipefail
cd "$(dirname "$0")/../.."

rounds=${ROUNDS:-7}
build=build/bench
./setup.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRASK_BUILD_TESTS=OFF -DBRASK_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target brask-solitaire bare_quick_window first_picture_probe >/dev/null

scratch=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

mkfifo "$scratch/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 10 display <"$scratch/display"
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy

# The probe point lies on the back of Klondike's stock card in the program's window (placed at the
# screen's corner, there being no window manager) and inside the bare window. Before the first picture it
# shows the empty screen, a blank window, the window's panels or the empty board area.
point=(267 110)
settle_ms=1000
ignore_bare=000000,ffffff
ignore_program=000000,ffffff,f6f5f4,004f0f

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

measure() {
    local ignore=$1
    shift
    local times=() rss=()
    for _ in $(seq "$rounds"); do
        rm -rf "$scratch/appdata" && mkdir -p "$scratch/appdata"
        local line
        line=$(APPDATA="$scratch/appdata" "$build/bench/app/first_picture_probe" "${point[@]}" "$settle_ms" "$ignore" -- "$@")
        times+=("$(sed 's/.*first_picture_ms=\([^ ]*\).*/\1/' <<<"$line")")
        rss+=("$(sed 's/.*rss_kb=\([^ ]*\).*/\1/' <<<"$line")")
    done
    echo "$(printf '%s\n' "${times[@]}" | median) $(printf '%s\n' "${rss[@]}" | median)"
}

read -r bare_ms bare_kb < <(measure "$ignore_bare" "$build/bench/app/bare_quick_window")
read -r soft_ms soft_kb < <(QT_QUICK_BACKEND=${QT_QUICK_BACKEND:-software} \
    measure "$ignore_bare" "$build/bench/app/bare_quick_window")
read -r app_ms app_kb < <(measure "$ignore_program" "$build/src/app/brask-solitaire")

awk -v b="$bare_ms" -v s="$soft_ms" -v a="$app_ms" -v bk="$bare_kb" -v sk="$soft_kb" -v ak="$app_kb" 'BEGIN {
    printf "bare Qt Quick window:              first frame %.0f ms, resident %.1f MB\n", b, bk / 1024
    printf "bare window, program\x27s renderer:   first frame %.0f ms, resident %.1f MB\n", s, sk / 1024
    printf "Brask Solitaire:                   first board %.0f ms, resident %.1f MB\n", a, ak / 1024
    printf "ratio %.2f to the bare window, %.2f on the same renderer (target 1.3 or less); resident target under 80 MB\n", a / b, a / s
}'
