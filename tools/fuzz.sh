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
#   tools/fuzz.sh long [RUNS [HARNESS...]]
#                               each harness (or those named) for RUNS
#                               inputs (default one million) as five
#                               parallel jobs, one harness after another,
#                               then a table of executions, coverage (cov,
#                               ft) and crashes
#   tools/fuzz.sh report        that table again for the last long run
#
# Long runs keep what they find in build/fuzz/work/<harness>/ (new inputs)
# and build/fuzz/found/<harness>/ (crashes, leaks, timeouts); the committed
# corpus is only read. A crash found is mended in its loader, then its input
# goes to fuzz/crashes/<harness>/ and into that loader's bad-file test.
set -euo pipefail
cd "$(dirname "$0")/.."
# Absolute paths throughout: the player harnesses work in a run folder of
# their own, and libFuzzer opens its folders again after they have moved.
readonly ROOT=$PWD
readonly BIN=$ROOT/build/fuzz/fuzz
# Other work shares the machine: five processes at most.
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
    local inputs=("$ROOT/fuzz/corpus/$name")
    [ -d "fuzz/crashes/$name" ] && inputs+=("$ROOT/fuzz/crashes/$name")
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
    "$BIN/$name" -merge=1 -close_fd_mask=1 "$ROOT/fuzz/corpus/$name" "$ROOT/$raw/$name" \
      >"build/fuzz/$name.merge.log" 2>&1
    echo "fuzz seed: $name $(ls "fuzz/corpus/$name" | wc -l) inputs"
  done
}

# One harness at a time, as PARALLEL libFuzzer jobs sharing one work corpus,
# each job a share of the runs. Each job's log (fuzz-N.log in
# build/fuzz/long/<harness>/) ends with libFuzzer's final line and
# statistics. The loaders' own messages (stdout) are dropped: they would
# cost more than the inputs.
long_one() {
  local name=$1 runs=$2
  local logs=$ROOT/build/fuzz/long/$name
  rm -rf "$logs"
  mkdir -p "$logs" "$ROOT/build/fuzz/work/$name" "$ROOT/build/fuzz/found/$name"
  (cd "$logs" && "$BIN/$name" -jobs="$PARALLEL" -workers="$PARALLEL" -runs=$((runs / PARALLEL)) -timeout=10 \
     -close_fd_mask=1 -print_final_stats=1 -artifact_prefix="$ROOT/build/fuzz/found/$name/" \
     "$ROOT/build/fuzz/work/$name" "$ROOT/fuzz/corpus/$name" >/dev/null 2>&1) || true
}

# Executions summed over the jobs; coverage is the best job's final figure
# (the jobs share their corpus, so they end close together).
long_report() {
  printf '%-20s %12s %8s %8s %8s\n' harness executions cov ft crashes
  for name in $(harnesses); do
    local logs=$ROOT/build/fuzz/long/$name executed=0 cov=0 ft=0 n
    for log in "$logs"/fuzz-*.log; do
      [ -f "$log" ] || continue
      n=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
      executed=$((executed + ${n:-0}))
      n=$(tr '\r' '\n' <"$log" | grep -ao 'cov: [0-9]*' | tail -n 1 | cut -d' ' -f2)
      [ "${n:-0}" -gt "$cov" ] && cov=$n
      n=$(tr '\r' '\n' <"$log" | grep -ao 'ft: [0-9]*' | tail -n 1 | cut -d' ' -f2)
      [ "${n:-0}" -gt "$ft" ] && ft=$n
    done
    printf '%-20s %12s %8s %8s %8s\n' "$name" "$executed" "$cov" "$ft" \
      "$(find "$ROOT/build/fuzz/found/$name" -type f 2>/dev/null | wc -l)"
  done
}

long() {
  local runs=${1:-1000000}
  shift || true
  local names=("$@")
  [ ${#names[@]} -eq 0 ] && names=($(harnesses))
  for name in "${names[@]}"; do
    long_one "$name" "$runs"
    echo "fuzz long: $name done $(date -u +%H:%M:%S)"
  done
  long_report
}

case "$mode" in
  replay) build; replay ;;
  seed) build; seed "${2:-}" ;;
  long) build; shift; long "$@" ;;
  report) long_report ;;
  *) echo "usage: tools/fuzz.sh replay | seed [DATA_DIR] | long [RUNS [HARNESS...]] | report" >&2; exit 2 ;;
esac
