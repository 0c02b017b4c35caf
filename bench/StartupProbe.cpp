// The game as it starts, stopped at its first frame: the same start-up and
// main loop as the game's own program (App::Run), in the run folder, with a
// frame hook that waits until the first frame's picture is finished and
// presented, writes the monotonic clock's reading in nanoseconds to standard
// output, and ends the process at once. The frame cap does not sleep (the
// clock reads the real time but never waits), so the reading is the frame's
// end. The start-up benchmark (StartupBench.cpp) spawns it.
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app/App.h"
#include "framework/graphics/FwDirect3D.h"
#include "platform/Time.h"

namespace {

// Real time, no waiting.
class NoSleepClock : public platform::FakeClock {
 public:
  uint32_t Now() override {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
  }
  void Sleep(uint32_t) override {}
};

}  // namespace

int main() {
  if (chdir(TOLVAREN_RUN_DIR) != 0) return 2;
  if (!std::setlocale(LC_ALL, "ja_JP.UTF-8")) std::setlocale(LC_ALL, "C.UTF-8");
  static NoSleepClock clock;
  platform::SetFakeClock(&clock);
  App::GetInstance().SetFrameHookForTest([](uint64_t) {
    FwDirect3D::GetInstance().GetContext()->Finish();
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
    std::_Exit(0);
  });
  App::GetInstance().Run();
  return 1;  // the window went before a frame was shown
}
