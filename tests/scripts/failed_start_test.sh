#!/usr/bin/env bash
# A start that fails shows its caption and text (on stderr when no display
# can show a message box) and ends normally, without hanging.
# Usage: failed_start_test.sh <game binary> <run folder>
set -uo pipefail
game=$1
cd "$2"

expect_failure() {  # <expected "caption: text"> <env assignments...>
  local expected=$1; shift
  local output rc
  output=$(env "$@" timeout 30 "$game" 2>&1 >/dev/null)
  rc=$?
  if [ "$rc" -ne 0 ]; then echo "FAIL: exit code $rc for $*"; echo "$output"; exit 1; fi
  if ! grep -qF "$expected" <<<"$output"; then echo "FAIL: no '$expected' for $*"; echo "$output"; exit 1; fi
}

# No GL 4.5 core context to be had: the device step fails.
expect_failure "Direct3D初期化失敗: Direct3D11デバイス作成失敗" SDL_VIDEODRIVER=offscreen MESA_GL_VERSION_OVERRIDE=3.3
# No video system at all: the window step fails.
expect_failure "エラー: ウィンドウ作成に失敗" SDL_VIDEODRIVER=no-such-driver
echo "PASS: failed starts report and exit 0"
