#!/usr/bin/env bash
# The battle camera's mouse look in a real X window: runs the test program's
# real-window camera case under an Xvfb of its own, where it moves the
# pointer with xdotool between camera updates. The case skips itself without
# TOLVAREN_REAL_WINDOW=1, so a skip here counts as a failure.
# Usage: camera_mouse_test.sh <game binary> <run folder> <test binary>
set -euo pipefail
lib=$(dirname "$(realpath "$0")")/lib
. "$lib/screen.sh"
run=$(realpath "$2")
tests=$(realpath "$3")
in_xvfb_with_framebuffer 90 "$0" "$@"

fail() { echo "FAIL: $*"; exit 1; }

cd "$run"
export SDL_VIDEODRIVER=x11 TOLVAREN_REAL_WINDOW=1
set +e
out=$(timeout 60 "$tests" --gtest_filter='CameraRealWindowTest.*' 2>&1)
rc=$?
set -e
echo "$out"
[ "$rc" -eq 0 ] || fail "the real-window camera test ended with $rc"
grep -q '^\[  SKIPPED \]' <<<"$out" && fail "the real-window camera test skipped itself"
grep -q '^\[  PASSED  \] 1 test' <<<"$out" || fail "the real-window camera test did not run"
echo "PASS: one pointer move turns the camera once, the warp back turns nothing"
