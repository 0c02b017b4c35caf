# Shared by the real-window tests; sourced, not run. The caller defines
# fail() and sets pid (the game process) and wid (its X window).

# Presses Esc in the game window and expects the game to end with exit 0
# within 10 s.
quit_with_esc() {
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  xdotool key --clearmodifiers Escape
  for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "game still running 10 s after Esc"
  local rc
  set +e; wait "$pid"; rc=$?; set -e
  [ "$rc" -eq 0 ] || fail "exit code $rc"
}
