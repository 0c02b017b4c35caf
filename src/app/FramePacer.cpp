/*
 * Sleeps off what is left of a frame's time budget and counts frames into a rate. EndFrame closes
 * one frame and opens the next, so BeginFrame is needed only ahead of the first.
 */
#include "app/FramePacer.h"

#include "platform/Time.h"

void FramePacer::Start() {
  lastMeasure_ = platform::TimeGetTime();
  frameCount_ = 0;
}

void FramePacer::BeginFrame() { frameStart_ = platform::TimeGetTime(); }

void FramePacer::EndFrame() {
  const uint32_t now = platform::TimeGetTime();
  const uint32_t budget = static_cast<uint32_t>(1000 / targetFps_);
  const uint32_t elapsed = now - frameStart_;
  lastSleep_ = elapsed < budget ? budget - elapsed : 0;
  if (lastSleep_ > 0) platform::SleepMs(lastSleep_);

  ++frameCount_;
  const uint32_t sinceMeasure = frameStart_ - lastMeasure_;
  if (sinceMeasure >= 500) {
    // 30 frames over 500 ms give 30 * 1000 / 500 = 60.
    measuredFps_ = static_cast<int>(frameCount_ * 1000u / sinceMeasure);
    lastMeasure_ = frameStart_;
    frameCount_ = 0;
  }
  frameStart_ = platform::TimeGetTime();
}
