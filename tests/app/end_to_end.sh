#!/usr/bin/env bash
# Starts the real program under Xvfb with a temporary APPDATA, drags a card in Klondike with the mouse,
# takes the move back with Ctrl+Z, closes the window with Ctrl+W, and checks that the settings file holds
# the game and its statistics and that the input log saw the drag and the undo.
# Exits 77 (skipped) when Xvfb, xdotool or ImageMagick is not installed.
set -euo pipefail

source "$(dirname "$0")/program_session.sh"
require_tools Xvfb xdotool import convert
start_program "$1" --log-input
log="$APPDATA/brask-solitaire/input-log.txt"
settings="$APPDATA/brask-solitaire/settings.ini"

spot=$(top_card_spot)
read -r pile_x card_y <<<"$spot"
echo "dragging the top card of the last pile from $pile_x,$card_y"
drag "$pile_x" "$card_y" "$(( pile_x - 320 ))" "$card_y"
sleep 0.5

xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+z
sleep 0.5
close_program

fail=0
check() {
    if ! grep -qE "$2" "$1"; then
        echo "FAIL: $(basename "$1") has no line matching: $2"
        fail=1
    fi
}
[ "$status" -eq 0 ] || { echo "FAIL: the program exited with status $status"; fail=1; }
check "$settings" '^game=klondike$'
check "$settings" '^recent-games=klondike$'
check "$settings" '^klondike\.statistics=0,1,0,0$'
check "$log" '^ +[0-9.]+  press   mouse  button 1 at '
check "$log" '^ +[0-9.]+  release at '
check "$log" '^ +[0-9.]+  action undo$'
check "$log" '^ +[0-9.]+  action close$'
if [ "$fail" -ne 0 ]; then
    echo "--- settings.ini"; cat "$settings" || true
    echo "--- input-log.txt"; cat "$log" || true
    exit 1
fi
echo "ok: settings and input log hold the session"
