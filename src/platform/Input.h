// Polled keyboard and mouse state, and the cursor.
//
// Promises:
// - GetAsyncKeyState(vk) has its top bit set (the value is negative) while the
//   key or mouse button is held, read from the state after the last message
//   pump (mouse buttons: the current state).
// - Cursor positions are client pixels of the window: origin top-left, y down.
// - ShowCursor keeps a display counter as the original platform does: the
//   system cursor shows while the counter is 0 or more; it returns the counter.
// - Tests can inject key states and a cursor position; injected values replace
//   the real ones until ResetInputInjection.
#pragma once
#include <cstdint>

#include "platform/Keys.h"
#include "platform/Window.h"

namespace platform {

int16_t GetAsyncKeyState(int virtualKey);

struct CursorPoint { int x = 0; int y = 0; };
CursorPoint GetCursorClientPos(WindowHandle window);
void SetCursorClientPos(WindowHandle window, int x, int y);
int ShowCursor(bool show);

void InjectKeyState(int virtualKey, bool held);
void InjectCursorPos(int x, int y);
void ResetInputInjection();

}  // namespace platform
