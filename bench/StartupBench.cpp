// Start-up: from the process's start to its first presented title frame, the
// median of ten runs (with the quickest and slowest). Each run spawns the
// stopped-at-the-first-frame game (StartupProbe.cpp), which prints the
// monotonic clock at the end of its first frame; the clock is read here just
// before the spawn, so the figure holds the program's loading too.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "BenchSupport.h"

extern char** environ;

namespace {

constexpr int kRuns = 10;

long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Milliseconds from the spawn to the first frame's end; negative on failure.
double OneStart() {
  int out[2];
  if (pipe(out) != 0) return -1.0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  char probe[] = TOLVAREN_STARTUP_PROBE;
  char* const argv[] = {probe, nullptr};
  pid_t pid = 0;
  const long long spawned = MonotonicNs();
  const int failed = posix_spawn(&pid, probe, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  long long shown = 0;
  FILE* reading = fdopen(out[0], "r");
  const bool read = reading && std::fscanf(reading, "%lld", &shown) == 1;
  if (reading) std::fclose(reading);
  int status = 0;
  if (failed == 0) waitpid(pid, &status, 0);
  if (failed != 0 || !read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
  return static_cast<double>(shown - spawned) / 1e6;
}

void BM_StartToFirstTitleFrame(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<double> runs;
    for (int i = 0; i < kRuns; ++i) {
      const double ms = OneStart();
      if (ms < 0.0) {
        state.SkipWithError("the game did not show its first frame");
        return;
      }
      runs.push_back(ms);
    }
    std::sort(runs.begin(), runs.end());
    const double median = (runs[kRuns / 2 - 1] + runs[kRuns / 2]) / 2.0;
    state.SetIterationTime(median / 1e3);
    state.counters["medianMs"] = median;
    state.counters["quickestMs"] = runs.front();
    state.counters["slowestMs"] = runs.back();
  }
}
BENCHMARK(BM_StartToFirstTitleFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (!bench::StartInRunFolder(argc, argv)) return 1;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
