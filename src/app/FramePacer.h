// The frame cap and the frame-rate measurement of the main loop.
// A frame that took less than 1000 / targetFps milliseconds (integer
// division: 16 ms at 60) sleeps away the rest; a longer one is followed at
// once, with no catch-up. The rate is measured whenever the start of the frame
// just finished lies 500 ms or more after the last measurement. All time
// differences are unsigned 32-bit, so a wrapping clock does not stall.
#pragma once
#include <cstdint>

class FramePacer {
 public:
  explicit FramePacer(int targetFps) : targetFps_(targetFps) {}

  // Before the scene manager starts: the measurement window opens.
  void Start();
  // Right before the first frame: its start time.
  void BeginFrame();
  // After the frame's present: sleep, count, measure, and start the next frame.
  void EndFrame();

  int MeasuredFps() const { return measuredFps_; }
  uint32_t LastSleep() const { return lastSleep_; }

 private:
  int targetFps_;
  int measuredFps_ = 0;
  uint32_t lastMeasure_ = 0;
  uint32_t frameStart_ = 0;
  uint32_t frameCount_ = 0;
  uint32_t lastSleep_ = 0;
};
