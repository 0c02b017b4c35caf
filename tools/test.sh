#!/usr/bin/env bash
# Installs what is missing, builds the test configuration (sanitizers, strict
# GPU checks) and the release configuration, runs the benchmarks once briefly
# as a smoke run (each starts, runs and finishes; the figures of so short a
# run say nothing, tools/bench.sh measures), then every test, headless, and
# last the fuzz harnesses once over their corpus and every crash input.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
jobs=$(nproc)

cmake --preset test >/dev/null
cmake --build --preset test -j"$jobs"
cmake --preset release >/dev/null
cmake --build --preset release -j"$jobs"

shopt -s nullglob
for bench in build/release/bench/*_bench; do
  (cd build/release/run && SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null \
     "../bench/$(basename "$bench")" --benchmark_min_time=0.05)
done

ctest --preset test

tools/fuzz.sh replay
