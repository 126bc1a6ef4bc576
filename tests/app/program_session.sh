# Shared by the tests that drive the real program under Xvfb with xdotool; source it, then:
#   require_tools TOOL...        exit 77 (skipped) when one is not installed
#   start_program PROGRAM ARG... start Xvfb and the program with a temporary APPDATA and LOCALAPPDATA, and
#                                wait for its window (sets window, X, Y, WIDTH, HEIGHT, scratch, app_pid)
#   top_card_spot                "x y" of a spot on the top card of the rightmost tableau pile, once the
#                                board is drawn and steady
#   drag X1 Y1 X2 Y2             a mouse drag in eight steps
#   close_program                Ctrl+W, wait for the end, print its standard error (sets status)

require_tools() {
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "skipped: $tool is not installed (setup.sh installs it)"
            exit 77
        fi
    done
}

scratch=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

start_program() {
    mkfifo "$scratch/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
    xvfb_pid=$!
    read -r -t 20 display <"$scratch/display"
    # Qt Quick's software renderer: no GL driver is loaded (and unloaded), so the leak check of a
    # sanitized build sees only what the program itself allocates.
    export DISPLAY=":$display" QT_QPA_PLATFORM=xcb QT_XCB_GL_INTEGRATION=none QT_QUICK_BACKEND=software
    export APPDATA="$scratch/appdata" LOCALAPPDATA="$scratch/localappdata"

    # X's keyboard library reads counted strings that strict string checks take for overruns.
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:strict_string_checks=0" "$@" 2>"$scratch/stderr" &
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
    echo "window $WINDOW at $X,$Y size ${WIDTH}x$HEIGHT"
}

# The last white card pixels on a line through the middle of the board give the pile; the first green
# table pixel below them gives the bottom edge of its top card (a court card's picture is not white, so
# the edge is not looked for in white). The awk scripts read all their input, so that convert never meets
# a closed pipe.
top_card_on_screen() {
    local shot="$scratch/board.png"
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

# The board may be drawn again at another size soon after it first shows, so the spot counts once two
# screenshots half a second apart agree on it.
top_card_spot() {
    local spot= previous=
    for _ in $(seq 60); do
        spot=$(top_card_on_screen)
        if [ -n "$spot" ] && [ "$spot" = "$previous" ]; then
            echo "$spot"
            return 0
        fi
        previous=$spot
        sleep 0.5
    done
    echo "FAIL: no steady board with cards" >&2
    exit 1
}

drag() {
    local x1=$1 y1=$2 x2=$3 y2=$4
    xdotool mousemove "$x1" "$y1"
    xdotool mousedown 1
    for step in 1 2 3 4 5 6 7 8; do
        xdotool mousemove "$(( x1 + (x2 - x1) * step / 8 ))" "$(( y1 + (y2 - y1) * step / 8 ))"
        sleep 0.05
    done
    xdotool mouseup 1
}

close_program() {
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
}
