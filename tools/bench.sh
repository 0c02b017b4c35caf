#!/usr/bin/env bash
# Builds the release configuration and runs every benchmark long enough for
# medians: each one repeated (10 times unless BENCH_REPETITIONS says), only
# the mean, median, spread and coefficient of variation reported. Further
# arguments go to every benchmark program, for example
#   tools/bench.sh --benchmark_filter=TitleFrame
# Headless by default (SDL_VIDEODRIVER=offscreen); LP_NUM_THREADS sets the
# software renderer's thread count.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

cmake --preset release >/dev/null
cmake --build --preset release -j"$jobs"

repetitions=${BENCH_REPETITIONS:-10}
for bench in build/release/bench/*_bench; do
  (cd build/release/run && SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} ALSOFT_DRIVERS=null \
     "../bench/$(basename "$bench")" --benchmark_repetitions="$repetitions" \
     --benchmark_report_aggregates_only=true "$@")
done
