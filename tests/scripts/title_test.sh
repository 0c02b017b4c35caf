#!/usr/bin/env bash
# The title in a real X window, driven like a player: the title shows a
# picture, the start button lights up under the cursor, a held left button
# leads through the transition into the battle, the stand-in battle leads on
# to the failure scene, and its button back to the title.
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

# Hold the left button on the start button: the closing runs, and the battle
# shows through the iris as the cleared grey frame (the stand-in battle draws
# nothing and hides the cursor).
note "button lit on hover"
xdotool mousedown 1
battle=""
for _ in $(seq 1 300); do
  snap now
  if is_clear_grey now; then battle=yes; break; fi
  sleep 0.02
done
[ -n "$battle" ] || fail "never reached the battle"
note "battle reached"

# The stand-in battle asks to leave at once: the failure scene follows. It is
# recognised as a live, still scene that is not the title: its picture stands
# while the cursor sprite follows the pointer (a frame frozen while the next
# scene loads stands too, but does not follow).
failure=""
for _ in $(seq 1 60); do
  move_to 300 300
  snap a
  move_to 420 300
  snap b
  [ "$(difference a b 0 0 1279 150 8)" = "0.00" ] || continue
  awk -v d="$(difference a b 390 270 450 330 2)" 'BEGIN { exit !(d > 2) }' || continue
  awk -v d="$(difference b title 0 0 1279 719 16)" 'BEGIN { exit !(d > 8) }' && { failure=yes; break; }
done
[ -n "$failure" ] || fail "never reached the failure scene"
note "failure scene shown"

# Its button leads back to the title. A click this time (pressed on the
# button, released at once), so that the title's own button, under the same
# pointer, does not lead on again. The title is back when its corners show
# its own background again.
xdotool mouseup 1
back=""
for _ in $(seq 1 10); do
  move_to 675 644
  xdotool mousedown 1
  sleep 0.2
  xdotool mouseup 1
  for _ in $(seq 1 30); do
    sleep 0.1
    snap c
    awk -v d="$(difference c title 0 0 140 150 4)" 'BEGIN { exit !(d < 3) }' && { back=yes; break; }
  done
  [ -n "$back" ] && break
done
[ -n "$back" ] || fail "never came back to the title"
note "back in the title"

kill -0 "$pid" 2>/dev/null || fail "game ended early"
quit_with_esc
rm -rf "$work"
echo "PASS: title picture, button lit on hover ($idle_light -> $hover_light), battle reached, failure scene, back to the title"
