// Pieces every offscreen benchmark shares: the start in the run folder, where
// the data tree is, the process's and the calling thread's CPU time, and the
// per-frame GPU counters in the report.
#pragma once
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/gpu/Gpu.h"

namespace bench {

// Silent audio unless the caller chose a driver, the run folder as the
// working folder, and the benchmark library's arguments. False when the
// program should stop (a message says why).
inline bool StartInRunFolder(int& argc, char** argv) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  if (chdir(TOLVAREN_RUN_DIR) != 0) {
    std::fprintf(stderr, "cannot enter the run folder %s\n", TOLVAREN_RUN_DIR);
    return false;
  }
  benchmark::Initialize(&argc, argv);
  return !benchmark::ReportUnrecognizedArguments(argc, argv);
}

// The CPU time the whole process has used so far, every thread's (the
// software renderer's included), in seconds.
inline double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The CPU time the calling thread has used so far, in seconds: beside the
// wall time it tells the main thread's own work from its waits on the
// software renderer's threads.
inline double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The draws and state changes the context counted, per iteration.
inline void ReportPerFrame(benchmark::State& state, const gpu::Counters& counters) {
  state.counters["draws"] = benchmark::Counter(static_cast<double>(counters.draws), benchmark::Counter::kAvgIterations);
  state.counters["stateChanges"] =
      benchmark::Counter(static_cast<double>(counters.stateChanges), benchmark::Counter::kAvgIterations);
}

}  // namespace bench
