/*
 * Reads a monotonic clock and sleeps, sending both to one shared fake clock while it is set.
 */
#include "platform/Time.h"

#include <chrono>
#include <thread>

namespace platform {

namespace {
FakeClock*& Fake() {
  static FakeClock* fake = nullptr;
  return fake;
}
}  // namespace

uint32_t TimeGetTime() {
  if (Fake()) return Fake()->Now();
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void SleepMs(uint32_t milliseconds) {
  if (Fake()) {
    Fake()->Sleep(milliseconds);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// Only the pointer is kept, so the clock must outlive its use here.
void SetFakeClock(FakeClock* clock) { Fake() = clock; }

}  // namespace platform
