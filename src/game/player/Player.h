// The player character, for now only the part the rhythm score reads and the
// battle changes: the magic points (MP, 0 up to 391) that pay for the guitar
// solo, and the flag that lets the solo's rings advance.
//
// Promises:
// - AddMp adds (a negative amount takes away) and never leaves more than 391.
// - The solo flag is whatever the battle last set; it starts clear.
//
// Lifecycle: one per battle, created by the battle with its stage (not
// owned); MP starts at 0. Main thread only.
#pragma once
#include <cstdint>

class Stage;

class Player {
 public:
  static constexpr int32_t kMaxMp = 391;

  explicit Player(Stage* stage);

  void AddMp(int32_t amount);
  void SetSoloRunning(bool running) { soloRunning_ = running; }

  int32_t GetMp() const { return mp_; }
  bool IsSoloRunning() const { return soloRunning_; }

 private:
  Stage* stage_;
  bool soloRunning_ = false;
  int32_t mp_ = 0;
};
