// The game window and its message pump.
// Esc and the close box destroy the window at once and clear the handle, so
// the main loop sees a null handle right after the pump; every other key
// press is swallowed (the game polls keys instead); the wheel's last value of
// the frame is kept in wheelDelta.
// Lifecycle: Create opens the window; Release (or Esc, or the close box)
// destroys it; the handle is null whenever there is no window.
#pragma once
#include <cstdint>
#include <string>

#include "platform/Window.h"

class FwWindow {
 public:
  bool Create(int width, int height, const std::string& title, const std::string& className);
  // False when the quit message was taken from the queue.
  bool ProcessMessage();
  void Release();
  static int64_t WindowProc(platform::WindowHandle window, platform::MessageId message, uint64_t wParam,
                            int64_t lParam);

  platform::WindowHandle GetHandle() const { return windowHandle_; }
  int32_t GetWheelDelta() const { return wheelDelta_; }

 private:
  int64_t HandleMessage(platform::WindowHandle window, platform::MessageId message, uint64_t wParam);

  platform::WindowHandle windowHandle_ = nullptr;
  int32_t wheelDelta_ = 0;
};
