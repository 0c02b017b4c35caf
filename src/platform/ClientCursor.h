// The cursor of one window, in client pixels (origin top-left, y down), and
// the fixed client area it lives in. Handed down to whatever reads or places
// the cursor, so nothing above the shell has to reach back up for the window.
//
// Promises:
// - Get reads the cursor of the window it was made for (or the injected test
//   cursor); Warp places it there. A warp does not read back as a move of the
//   mouse on the next frame.
// - kClientCentre is the one spelling of the client area's centre.
//
// Lifecycle: a small value object; it holds the window handle but does not
// own the window, which must outlive every copy.
#pragma once
#include "platform/Input.h"
#include "platform/Window.h"

namespace platform {

inline constexpr int kClientWidth = 1280;
inline constexpr int kClientHeight = 720;
inline constexpr CursorPoint kClientCentre{kClientWidth / 2, kClientHeight / 2};

class ClientCursor {
 public:
  ClientCursor() = default;
  explicit ClientCursor(WindowHandle window) : window_(window) {}

  CursorPoint Get() const { return GetCursorClientPos(window_); }
  void Warp(CursorPoint point) const { SetCursorClientPos(window_, point.x, point.y); }
  WindowHandle GetWindow() const { return window_; }

 private:
  WindowHandle window_ = nullptr;
};

}  // namespace platform
