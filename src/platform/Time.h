// Millisecond clock and sleep.
//
// Promises: TimeGetTime counts milliseconds as an unsigned 32-bit value that
// wraps (about every 49.7 days), so callers take unsigned differences.
// SleepMs gives up the thread for at least the given milliseconds.
// Tests can replace both with a fake clock; SetFakeClock(nullptr) restores
// the real ones.
#pragma once
#include <cstdint>

namespace platform {

uint32_t TimeGetTime();
void SleepMs(uint32_t milliseconds);

class FakeClock {
 public:
  virtual ~FakeClock() = default;
  virtual uint32_t Now() = 0;
  virtual void Sleep(uint32_t milliseconds) = 0;
};
void SetFakeClock(FakeClock* clock);

}  // namespace platform
