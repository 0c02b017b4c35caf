#!/usr/bin/env bash
# The title in a real X window, driven like a player: the title shows a
# picture, the start button lights up under the cursor, a held left button
# leads through the transition into the battle, which draws the fight and
# whose mouse look keeps the pointer at the client centre; Esc ends the game
# there. (A battle lasts until the player dies, so the failure scene and
# its way back to the title are run offscreen, by the battle flow tests.)
# The checks do not depend on the art.
# Usage: title_test.sh <game binary> <run folder>
set -euo pipefail
lib=$(dirname "$(realpath "$0")")/lib
. "$lib/game_window.sh"
. "$lib/screen.sh"
game=$(realpath "$1")
run=$(realpath "$2")
in_xvfb_with_framebuffer 60 "$0" "$@"

work=$(mktemp -d)
cd "$run"
unset SDL_VIDEODRIVER
"$game" 2>"$work/game.stderr" &
pid=$!
fail() {
  echo "FAIL: $*"
  xdotool mouseup 1 2>/dev/null || true
  kill "$pid" 2>/dev/null || true
  cat "$work/game.stderr"
  rm -rf "$work"
  exit 1
}

# Mean absolute difference of two snapshots over a region.
difference() {
  paste -d' ' <(region "$1" "${@:3}") <(region "$2" "${@:3}") |
    awk '{ d += ($1 > $4 ? $1 - $4 : $4 - $1) + ($2 > $5 ? $2 - $5 : $5 - $2) + ($3 > $6 ? $3 - $6 : $6 - $3); n++ }
         END { printf "%.2f\n", d / (3 * n) }'
}

is_clear_grey() { region "$1" 640 360 640 360 1 | awk '{ exit !($1 >= 75 && $1 <= 78 && $2 >= 75 && $2 <= 78 && $3 >= 75 && $3 <= 78) }'; }

# Moves the pointer to a client pixel, in two steps: a scene that starts puts
# the pointer at the centre itself, and the second step lands after that.
move_to() {
  xdotool mousemove $((wx + $1 - 1)) $((wy + $2 - 1))
  sleep 0.1
  xdotool mousemove $((wx + $1)) $((wy + $2))
  sleep 0.3
}

# ---- the run ----------------------------------------------------------------
started=$(date +%s.%N)
note() { echo "$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%5.1f s", b - a }')  $*"; }
find_game_window
open_screen
wait_for_picture
note "title shown"

# The button area (its drawn face at the hover scale), away from the cursor
# sprite, which is drawn centred on the pointer.
button=(523 585 745 677 2)
move_to 200 200
snap idle
read -r idle_light _ < <(brightness idle "${button[@]}")
move_to 800 695 # the click rectangle's lower right corner
snap hover
read -r hover_light _ < <(brightness hover "${button[@]}")
awk -v a="$idle_light" -v b="$hover_light" 'BEGIN { exit !(b > a + 2) }' ||
  fail "the button area is not brighter under the cursor ($idle_light idle, $hover_light hovered)"

# Hold the left button on the start button: the closing runs and the battle
# starts. It is recognised by its mouse look, which puts the pointer back to
# the client centre every frame: moved away, the pointer comes back.
note "button lit on hover"
xdotool mousedown 1
sleep 0.5 # the title sees the held button on the start button first
pointer_centred() {
  local X Y
  eval "$(xdotool getmouselocation --shell 2>/dev/null | grep -E '^[XY]=')"
  [ "$X" -eq $((wx + 640)) ] && [ "$Y" -eq $((wy + 360)) ]
}
battle=""
for _ in $(seq 1 100); do
  xdotool mousemove $((wx + 300)) $((wy + 300))
  sleep 0.2
  if pointer_centred; then battle=yes; break; fi
done
xdotool mouseup 1
[ -n "$battle" ] || fail "never reached the battle"
snap battle
is_clear_grey battle && fail "the battle draws nothing over the cleared frame"
note "battle reached"

kill -0 "$pid" 2>/dev/null || fail "game ended early"
quit_with_esc
rm -rf "$work"
echo "PASS: title picture, button lit on hover ($idle_light -> $hover_light), battle reached"
