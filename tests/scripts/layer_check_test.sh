#!/usr/bin/env bash
# The layer checks fail on what breaks the layering and name the file: an
# include that points up a layer or reaches SDL, GL or AL outside the
# platform, and a link that does the same. Each case is a small tree or
# project of its own; the good one passes both checks.
# Usage: layer_check_test.sh (the game binary and run folder are not used)
set -uo pipefail
repo=$(realpath "$(dirname "$(realpath "$0")")/../..")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A tree in which every layer includes the ones below it, as the game does.
good_tree() {
  rm -rf "$work/tree" && mkdir -p "$work/tree/src"/{platform,framework,game,app} "$work/tree/tests"
  printf '#include <SDL2/SDL.h>\n#include <epoxy/gl.h>\n#include "platform/Window.h"\n' >"$work/tree/src/platform/Window.cpp"
  printf '#include "platform/Window.h"\n' >"$work/tree/src/framework/Fw.h"
  printf '#include "framework/Fw.h"\n#include "Scene.h"\n' >"$work/tree/src/game/Scene.cpp"
  printf '#include "game/Scene.h"\n#include "platform/Window.h"\n' >"$work/tree/src/app/App.cpp"
  printf '#include "app/App.h"\n#include <gtest/gtest.h>\n' >"$work/tree/tests/AppTest.cpp"
}

check_includes() {
  cmake -DSOURCE_DIR="$work/tree" -P "$repo/cmake/CheckLayerIncludes.cmake" 2>&1
}

good_tree
output=$(check_includes) || fail "the good tree fails the include check: $output"

# file | its lines (printf format) | what the message must say besides the file
include_cases=(
  "src/game/Up.cpp|// the cursor\n#include \"app/App.h\"\n|Up.cpp:2: includes \"app/App.h\" of the app layer"
  "src/framework/Up.h|#  include \"game/scene/SceneBase.h\"\n|the framework layer may use only platform, framework"
  "src/platform/Up.cpp|#include <framework/Fw.h>\n|of the framework layer"
  "src/game/Sideways.cpp|#include \"../app/App.h\"\n|of the app layer"
  "src/framework/Gl.cpp|#include <epoxy/gl.h>\n|only src/platform may include SDL, GL or AL headers"
  "src/app/Sound.cpp|#include <AL/al.h>\n|includes <AL/al.h>"
  "src/game/Sdl.cpp|#include \"SDL.h\"\n|includes \"SDL.h\""
  "tests/GlTest.cpp|#include <GL/gl.h>\n|includes <GL/gl.h>"
  "tools/datagen/Egl.cpp|#include <EGL/egl.h>\n|includes <EGL/egl.h>"
)
for entry in "${include_cases[@]}"; do
  IFS='|' read -r file lines expected <<<"$entry"
  good_tree
  mkdir -p "$(dirname "$work/tree/$file")"
  printf "$lines" >"$work/tree/$file"
  if output=$(check_includes); then
    fail "$file passes the include check"
  elif ! grep -qF "$file" <<<"$output" || ! grep -qF "$expected" <<<"$output"; then
    fail "$file: the message lacks '$expected' or the file: $output"
  fi
done

# A project with the game's four layers linked in a chain; each case adds
# one link to src/CMakeLists.txt.
configure() {  # <extra line for src/CMakeLists.txt>
  rm -rf "$work/project" && mkdir -p "$work/project/src"/{platform,framework,game,app}
  for layer in platform framework game app; do echo "int ${layer}_unit() { return 0; }" >"$work/project/src/$layer/Unit.cpp"; done
  cat >"$work/project/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(layer_fixture LANGUAGES CXX)
include($repo/cmake/Layers.cmake)
add_subdirectory(src)
CMAKE
  cat >"$work/project/src/CMakeLists.txt" <<CMAKE
tolvaren_layer(tolvaren_platform src/platform)
target_link_libraries(tolvaren_platform PRIVATE SDL2 epoxy openal)
tolvaren_layer(tolvaren_framework src/framework)
target_link_libraries(tolvaren_framework PUBLIC tolvaren_platform)
tolvaren_layer(tolvaren_game src/game)
target_link_libraries(tolvaren_game PUBLIC tolvaren_framework)
tolvaren_layer(tolvaren_app src/app)
target_link_libraries(tolvaren_app PUBLIC tolvaren_game)
add_executable(tolvaren app/Unit.cpp)
target_link_libraries(tolvaren PRIVATE tolvaren_app)
$1
CMAKE
  cmake -S "$work/project" -B "$work/project/build" 2>&1
}

output=$(configure "") || fail "the good project fails the link check: $output"

# extra link | what the message must say
link_cases=(
  "target_link_libraries(tolvaren_game PUBLIC tolvaren_app)|src/CMakeLists.txt: tolvaren_game links tolvaren_app, a layer above game"
  "target_link_libraries(tolvaren_platform PUBLIC tolvaren_framework)|tolvaren_platform links tolvaren_framework"
  "target_link_libraries(tolvaren_framework PRIVATE SDL2)|src/CMakeLists.txt: tolvaren_framework links SDL2: only tolvaren_platform"
  "target_link_libraries(tolvaren PRIVATE GL)|tolvaren links GL"
)
for entry in "${link_cases[@]}"; do
  IFS='|' read -r link expected <<<"$entry"
  if output=$(configure "$link"); then
    fail "'$link' passes the link check"
  elif ! grep -qF "$expected" <<<"$output"; then
    fail "'$link': the message lacks '$expected': $output"
  fi
done

[ "$failures" -eq 0 ] || exit 1
echo "PASS: ${#include_cases[@]} include and ${#link_cases[@]} link cases refused with the file named, the good tree and project accepted"
