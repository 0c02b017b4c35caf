# Shared by the real-window tests that look at the picture; sourced, not run.
# Screens are read from the X server's own framebuffer file (Xvfb -fbdir),
# so no screenshot tool is needed. The caller defines fail().

# Runs the calling script again inside an Xvfb of its own whose screen is
# kept in $TOLVAREN_FBDIR/Xvfb_screen0, and exits with its result; inside
# that run it returns at once. Usage: in_xvfb_with_framebuffer <seconds> "$0" "$@"
in_xvfb_with_framebuffer() {
  [ -n "${TOLVAREN_INSIDE_XVFB:-}" ] && return 0
  local seconds=$1 script=$2 rc=0
  shift 2
  export TOLVAREN_INSIDE_XVFB=1
  TOLVAREN_FBDIR=$(mktemp -d)
  export TOLVAREN_FBDIR
  timeout "$seconds" xvfb-run -a -s "-screen 0 1600x900x24 -fbdir $TOLVAREN_FBDIR" bash "$script" "$@" || rc=$?
  rm -rf "$TOLVAREN_FBDIR"
  exit "$rc"
}

# Finds the game's window and its position: sets wid, wx and wy.
# Searched by class: this xdotool does not match UTF-8 window names.
find_game_window() {
  wid=$(timeout 20 xdotool search --sync --classname '^tolvaren$' | head -n1) || fail "no game window"
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  wx=$X
  wy=$Y
}

# The framebuffer file is an XWD image: a big-endian header, a colour map,
# then rows of 32-bit pixels. Sets fb and the layout the readers below use;
# snapshots go into the caller's scratch folder $work.
open_screen() {
  fb=$TOLVAREN_FBDIR/Xvfb_screen0
  local field
  read -r -a field <<<"$(od -An -v -t u4 --endian=big -N 80 "$fb" | tr -s ' \n' ' ')"
  header_size=${field[0]} byte_order=${field[7]} bits_per_pixel=${field[11]}
  bytes_per_line=${field[12]} ncolors=${field[19]}
  [ "$bits_per_pixel" -eq 32 ] || fail "framebuffer has $bits_per_pixel bits per pixel"
  pixels_at=$((header_size + ncolors * 12))
}

snap() { cp "$fb" "$work/$1.xwd"; }

# Pixels of a snapshot's region x0..x1, y0..y1 (window coordinates), every
# step-th row and column, as "r g b" lines.
region() {
  local shot=$1 x0=$2 y0=$3 x1=$4 y1=$5 step=$6 y
  for ((y = y0; y <= y1; y += step)); do
    od -An -v -t u1 -w$(((x1 - x0 + 1) * 4)) -j $((pixels_at + (y + wy) * bytes_per_line + (x0 + wx) * 4)) \
      -N $(((x1 - x0 + 1) * 4)) "$work/$shot.xwd"
  done | awk -v step="$step" -v order="$byte_order" '{
    for (i = 1; i + 3 <= NF; i += 4 * step)
      if (order == 0) print $(i + 2), $(i + 1), $i; else print $(i + 1), $(i + 2), $(i + 3)
  }'
}

# Mean brightness of a region, and its spread (standard deviation).
brightness() { region "$@" | awk '{ v = ($1 + $2 + $3) / 3; s += v; q += v * v; n++ }
  END { m = s / n; printf "%.2f %.2f\n", m, sqrt(q / n - m * m) }'; }

# Waits until the game window (of process $pid) holds a picture, and keeps
# it as snapshot "title". Start-up loads the images first; until the first
# frame, and in a scene whose images are missing, the window is uniform.
wait_for_picture() {
  local spread=0
  for _ in $(seq 1 200); do
    snap title
    read -r _ spread < <(brightness title 0 0 1279 719 16)
    awk -v s="$spread" 'BEGIN { exit !(s > 10) }' && return 0
    kill -0 "$pid" 2>/dev/null || fail "game ended during start-up"
    sleep 0.1
  done
  fail "the title never showed a picture (spread $spread)"
}
