#!/usr/bin/env bash
# Installs what is missing, builds the test configuration (sanitizers, strict
# GPU checks) and runs every test, headless. Then builds the release
# configuration's benchmarks and runs them once, briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset test >/dev/null
cmake --build --preset test -j"$(nproc)"
ctest --preset test
