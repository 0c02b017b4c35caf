// What a run of the real program played by the scripted player needs beside
// the player: a fake clock that never waits, and (from support) the scenes'
// names for the run's messages.
//
// SleeplessClock: time moves only when the frame pacer sleeps, so every
// frame takes its whole budget and none waits; its start value seeds the
// game (the scene manager seeds the generator from the clock), so a run
// repeats exactly. Lifecycle: installed as the platform's fake clock by its
// constructor, removed by its destructor; one at a time, main thread.
#pragma once
#include <cstdint>

#include "game/scene/SceneManager.h"
#include "platform/Time.h"
#include "support/SceneNames.h"

class SleeplessClock : public platform::FakeClock {
 public:
  explicit SleeplessClock(uint32_t start) : now_(start) { platform::SetFakeClock(this); }
  ~SleeplessClock() override { platform::SetFakeClock(nullptr); }
  SleeplessClock(const SleeplessClock&) = delete;
  SleeplessClock& operator=(const SleeplessClock&) = delete;
  uint32_t Now() override { return now_; }
  void Sleep(uint32_t milliseconds) override { now_ += milliseconds; }

 private:
  uint32_t now_;
};
