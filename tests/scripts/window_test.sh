#!/usr/bin/env bash
# The game in a real X window: caption, client size, and Esc ending the
# process cleanly with the exit log written.
# Usage: window_test.sh <game binary> <run folder>
set -euo pipefail
. "$(dirname "$(realpath "$0")")/lib/game_window.sh"
game=$1
run=$2

if [ -z "${TOLVAREN_INSIDE_XVFB:-}" ]; then
  export TOLVAREN_INSIDE_XVFB=1
  exec timeout 90 xvfb-run -a -s "-screen 0 1600x900x24" bash "$0" "$@"
fi

cd "$run"
rm -f LogData/log.txt
unset SDL_VIDEODRIVER
"$game" 2>game.stderr &
pid=$!
fail() { echo "FAIL: $*"; kill "$pid" 2>/dev/null || true; cat game.stderr; exit 1; }

# Search by class: this xdotool does not match UTF-8 window names.
wid=$(timeout 30 xdotool search --sync --classname '^tolvaren$' | head -n1) || fail "no game window"
name=$(xdotool getwindowname "$wid")
[ "$name" = "Tolvaren ver.1.0.1" ] || fail "caption is '$name'"
geometry=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p')
[ "$geometry" = "1280x720" ] || fail "client size is '$geometry', not 1280x720"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "game ended before Esc"

quit_with_esc
grep -qE '^\[[0-9]{1,2}:[0-9]{1,2}:[0-9]{1,2}\] log出力開始$' LogData/log.txt || fail "log line missing: $(cat LogData/log.txt 2>&1)"
echo "PASS: caption, 1280x720 client area, Esc exits 0, log written"
