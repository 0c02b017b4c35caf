#!/usr/bin/env bash
# The fuzz harnesses (fuzz/*_fuzzer.cpp), built by the fuzz preset into
# build/fuzz.
#
#   tools/fuzz.sh replay        each harness once over its corpus and every
#                               crash input ever found; fails on any crash
#                               (CI runs this)
#   tools/fuzz.sh seed [DATA]   seeds from a generated data tree (default
#                               build/test/run/Data) merged into fuzz/corpus/
#                               with -merge=1
#   tools/fuzz.sh long [RUNS]   each harness for RUNS inputs (default one
#                               million), five at a time, then a table of
#                               executions, coverage (cov, ft) and crashes
#
# Long runs keep what they find in build/fuzz/work/<harness>/ (new inputs)
# and build/fuzz/found/<harness>/ (crashes, leaks, timeouts); the committed
# corpus is only read. A crash found is mended in its loader, then its input
# goes to fuzz/crashes/<harness>/ and into that loader's bad-file test.
set -euo pipefail
cd "$(dirname "$0")/.."
readonly BIN=build/fuzz/fuzz
readonly PARALLEL=5
mode=${1:-long}

build() {
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j"$PARALLEL" >/dev/null
}

harnesses() {
  for source in fuzz/*_fuzzer.cpp; do basename "$source" .cpp; done
}

replay() {
  local failed=0
  for name in $(harnesses); do
    mkdir -p "fuzz/corpus/$name"
    local inputs=("fuzz/corpus/$name")
    [ -d "fuzz/crashes/$name" ] && inputs+=("fuzz/crashes/$name")
    if "$BIN/$name" -runs=0 -timeout=30 "${inputs[@]}" >"build/fuzz/$name.replay.log" 2>&1; then
      echo "fuzz replay: $name ok ($(find "${inputs[@]}" -type f | wc -l) inputs)"
    else
      echo "fuzz replay: $name FAILED, see build/fuzz/$name.replay.log" >&2
      tail -n 30 "build/fuzz/$name.replay.log" >&2
      failed=1
    fi
  done
  return "$failed"
}

seed() {
  local data=${1:-build/test/run/Data}
  local raw=build/fuzz/seeds
  rm -rf "$raw"
  python3 tools/fuzz-seeds.py "$data" "$raw"
  mkdir -p "$raw/image_fuzzer"
  cp tests/platform/image/fuzz/*.bin "$raw/image_fuzzer/"
  for name in $(harnesses); do
    mkdir -p "fuzz/corpus/$name" "$raw/$name"
    "$BIN/$name" -merge=1 "fuzz/corpus/$name" "$raw/$name" >"build/fuzz/$name.merge.log" 2>&1
    echo "fuzz seed: $name $(ls "fuzz/corpus/$name" | wc -l) inputs"
  done
}

# One long run; its log ends with libFuzzer's final line and statistics.
long_one() {
  local name=$1 runs=$2
  mkdir -p "build/fuzz/work/$name" "build/fuzz/found/$name"
  "$BIN/$name" -runs="$runs" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="build/fuzz/found/$name/" "build/fuzz/work/$name" "fuzz/corpus/$name" \
    >"build/fuzz/$name.long.log" 2>&1 || true
}

long() {
  local runs=${1:-1000000}
  export -f long_one
  export BIN
  harnesses | xargs -P "$PARALLEL" -I{} bash -c "long_one {} $runs"
  printf '%-20s %12s %8s %8s %8s %8s\n' harness executions seconds cov ft crashes
  for name in $(harnesses); do
    local log="build/fuzz/$name.long.log"
    local executed seconds cov ft crashes
    executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    seconds=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -n 1)
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
    ft=$(grep -o 'ft: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
    crashes=$(find "build/fuzz/found/$name" -type f | wc -l)
    printf '%-20s %12s %8s %8s %8s %8s\n' "$name" "${executed:-?}" "${seconds:-?}" "${cov:-?}" "${ft:-?}" "$crashes"
  done
}

case "$mode" in
  replay) build; replay ;;
  seed) build; seed "${2:-}" ;;
  long) build; long "${2:-}" ;;
  *) echo "usage: tools/fuzz.sh replay | seed [DATA_DIR] | long [RUNS]" >&2; exit 2 ;;
esac
