#!/usr/bin/env bash
# Installs the Debian packages Tolvaren needs to build, run headless and test.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

PACKAGES=(
  cmake g++ pkg-config make
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libepoxy-dev libopenal-dev libpng-dev
  libstb-dev libtinygltf-dev nlohmann-json3-dev
  libgl1 libegl1 libgl1-mesa-dri libegl-mesa0 libglx-mesa0
  xvfb xauth xdotool sox fonts-dejavu-core
  clang-14 libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "install-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  SUDO=sudo
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
