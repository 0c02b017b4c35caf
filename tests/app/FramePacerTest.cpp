#include <gtest/gtest.h>

#include <vector>

#include "app/FramePacer.h"
#include "platform/Time.h"

namespace {

// A clock that only moves when told to, or when the pacer sleeps.
class ScriptedClock : public platform::FakeClock {
 public:
  explicit ScriptedClock(uint32_t start) : now_(start) { platform::SetFakeClock(this); }
  ~ScriptedClock() override { platform::SetFakeClock(nullptr); }
  uint32_t Now() override { return now_; }
  void Sleep(uint32_t ms) override {
    sleeps.push_back(ms);
    now_ += ms;
  }
  void Advance(uint32_t ms) { now_ += ms; }
  std::vector<uint32_t> sleeps;

 private:
  uint32_t now_;
};

TEST(FramePacer, SleepsAwayTheRestOfA16msBudget) {
  struct Case { uint32_t frameTime; uint32_t expectedSleep; };
  const Case cases[] = {{0, 16}, {15, 1}, {16, 0}, {40, 0}};
  for (const Case& c : cases) {
    ScriptedClock clock(1000);
    FramePacer pacer(60);
    pacer.Start();
    pacer.BeginFrame();
    clock.Advance(c.frameTime);
    pacer.EndFrame();
    EXPECT_EQ(pacer.LastSleep(), c.expectedSleep) << "frame of " << c.frameTime << " ms";
    EXPECT_EQ(clock.sleeps.size(), c.expectedSleep ? 1u : 0u) << "frame of " << c.frameTime << " ms";
  }
}

TEST(FramePacer, AWrappingClockDoesNotStall) {
  ScriptedClock clock(0xFFFFFFF8u);  // 8 ms before the wrap
  FramePacer pacer(60);
  pacer.Start();
  pacer.BeginFrame();
  clock.Advance(10);  // now past the wrap: 0x00000002
  pacer.EndFrame();
  EXPECT_EQ(pacer.LastSleep(), 6u);
}

TEST(FramePacer, MeasuresTheRateOnlyOnceAFrameStarts500msAfterTheLastMeasurement) {
  ScriptedClock clock(5000);
  FramePacer pacer(60);
  pacer.Start();
  pacer.BeginFrame();
  int frames = 0;
  // Short frames: each lasts exactly the 16 ms budget after its sleep.
  while (pacer.MeasuredFps() == 0 && frames < 100) {
    pacer.EndFrame();
    ++frames;
  }
  // The frame that starts at 5000 + 32 * 16 = 5512 is the first to start
  // 500 ms or more after 5000; the measurement happens at its end.
  EXPECT_EQ(frames, 33);
  EXPECT_EQ(pacer.MeasuredFps(), 33 * 1000 / 512);
}

}  // namespace
