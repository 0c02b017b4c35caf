#!/usr/bin/env bash
# Starting the game the ways a player might, each a real process:
#
# | case              | how it is started                              | expected                                  |
# | normal start      | from the game's own folder                     | title drawn, Esc exits 0, log beside it   |
# | from elsewhere    | from /, by its full path                       | title drawn, Esc exits 0, log beside it   |
# | through a link    | a symbolic link in another folder              | title drawn, Esc exits 0, log beside it   |
# | no data folder    | its Data/ renamed away                         | message naming the folder, exit 0, < 1 s  |
# | unreadable data   | Data a plain file, not a folder                | the same message                          |
# | no display        | DISPLAY names no server, no SDL_VIDEODRIVER    | window-creation message, exit 0, no hang  |
#
# A failed start writes nothing. The game runs from a copy of its own in a
# scratch folder (the data tree linked in), so that renaming its data or
# reading its log cannot disturb the tests that share the run folder.
# Usage: start_anywhere_test.sh <game binary> <run folder>
set -euo pipefail
lib=$(dirname "$(realpath "$0")")/lib
. "$lib/game_window.sh"
. "$lib/screen.sh"
game=$(realpath "$1")
run=$(realpath "$2")
in_xvfb_with_framebuffer 110 "$0" "$@"

work=$(mktemp -d)
pid=""
fail() {
  echo "FAIL: $*"
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  cat "$work/game.stderr" 2>/dev/null
  rm -rf "$work"
  exit 1
}
unset SDL_VIDEODRIVER
folder=$work/game
mkdir -p "$folder/LogData" "$work/elsewhere"
cp "$game" "$folder/tolvaren"
ln -s "$run/Data" "$folder/Data"
ln -s "$folder/tolvaren" "$work/elsewhere/tolvaren-link"
open_screen

# <case> <working folder> <command>: the title is drawn, Esc ends the game
# with exit 0, and the exit log is written in the game's own folder.
expect_title() {
  local name=$1 cwd=$2 command=$3
  rm -f "$folder/LogData/log.txt"
  (cd "$cwd" && exec "$command") 2>"$work/game.stderr" &
  pid=$!
  find_game_window
  wait_for_picture
  quit_with_esc
  pid=""
  grep -qE '^\[[0-9:]+\] log出力開始$' "$folder/LogData/log.txt" || fail "$name: no log line beside the game"
  [ -z "$(ls -A "$work/elsewhere" | grep -v '^tolvaren-link$')" ] || fail "$name: wrote into the folder it was started from"
  echo "$name: title drawn, Esc exit 0, log line in $folder/LogData; stderr: $(tr '\n' ' ' <"$work/game.stderr")"
}

# <case> <expected message> <seconds allowed> <env assignments...>: the
# start fails with the message on stderr and exit 0, in time, writing nothing.
expect_failed_start() {
  local name=$1 expected=$2 allowed=$3 started elapsed rc
  shift 3
  rm -f "$folder/LogData/log.txt"
  started=$(date +%s.%N)
  set +e
  (cd / && env "$@" timeout 20 "$folder/tolvaren") 2>"$work/game.stderr" >/dev/null
  rc=$?
  set -e
  elapsed=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }')
  [ "$rc" -eq 0 ] || fail "$name: exit code $rc after $elapsed s"
  grep -qF "$expected" "$work/game.stderr" || fail "$name: no '$expected'"
  awk -v e="$elapsed" -v a="$allowed" 'BEGIN { exit !(e < a) }' || fail "$name: took $elapsed s"
  [ -z "$(ls -A "$folder/LogData")" ] || fail "$name: wrote $(ls -A "$folder/LogData")"
  echo "$name: exit 0 after $elapsed s; stderr: $(tr '\n' ' ' <"$work/game.stderr")"
}

expect_title "normal start" "$folder" ./tolvaren
expect_title "from elsewhere" / "$folder/tolvaren"
expect_title "through a link" "$work/elsewhere" ./tolvaren-link

# Without a display a message box cannot be shown: the message goes to stderr.
mv "$folder/Data" "$folder/Data.away"
expect_failed_start "no data folder" "エラー: データフォルダの読み込みに失敗: $folder/Data" 1 -u DISPLAY
echo "not a folder" >"$folder/Data"
expect_failed_start "unreadable data" "エラー: データフォルダの読み込みに失敗: $folder/Data" 1 -u DISPLAY
rm "$folder/Data"
mv "$folder/Data.away" "$folder/Data"

# A display number with no server behind it.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
expect_failed_start "no display" "エラー: ウィンドウ作成に失敗" 10 DISPLAY=":$display"

rm -rf "$work"
echo "PASS: title from its folder, from / and through a link; failed starts without data or display"
