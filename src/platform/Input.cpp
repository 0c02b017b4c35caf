/*
 * Answers polls about keys, mouse buttons and the cursor from injected values or from SDL. The
 * injection record is shared: both readers consult it first, and SetCursorClientPos writes to it
 * instead of moving the pointer once a position has been injected. Reads that reach SDL first
 * check that its video subsystem is up, and otherwise report nothing held or a cursor at 0, 0.
 */
#include "platform/Input.h"

#include <SDL2/SDL.h>

#include <map>

namespace platform {

namespace {

struct Injection {
  // An entry overrides the real key both ways: a stored false reports the key as up even while it
  // is held.
  std::map<int, bool> keys;
  bool hasCursor = false;
  CursorPoint cursor;
};

Injection& Injected() {
  static Injection injection;
  return injection;
}

int& CursorCounter() {
  static int counter = 0;
  return counter;
}

constexpr int16_t kHeld = static_cast<int16_t>(0x8000);

bool MouseButtonHeld(int virtualKey) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
  if (virtualKey == kVkLButton) return buttons & SDL_BUTTON(SDL_BUTTON_LEFT);
  return buttons & SDL_BUTTON(SDL_BUTTON_RIGHT);
}

bool KeyHeld(int virtualKey) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  const Uint8* state = SDL_GetKeyboardState(nullptr);
  switch (virtualKey) {
    case kVkShift: return state[SDL_SCANCODE_LSHIFT] || state[SDL_SCANCODE_RSHIFT];
    case kVkSpace: return state[SDL_SCANCODE_SPACE];
    case kVkEscape: return state[SDL_SCANCODE_ESCAPE];
    default: break;
  }
  if (virtualKey >= 'A' && virtualKey <= 'Z') {
    // The state array is indexed by physical key, so the letter goes through the current keyboard
    // layout: 'W' is 22 past 'A' and becomes SDLK_w.
    const SDL_Scancode code = SDL_GetScancodeFromKey(SDLK_a + (virtualKey - 'A'));
    return code != SDL_SCANCODE_UNKNOWN && state[code];
  }
  return false;
}

}  // namespace

int16_t GetAsyncKeyState(int virtualKey) {
  auto injected = Injected().keys.find(virtualKey);
  if (injected != Injected().keys.end()) return injected->second ? kHeld : 0;
  const bool mouse = virtualKey == kVkLButton || virtualKey == kVkRButton;
  return (mouse ? MouseButtonHeld(virtualKey) : KeyHeld(virtualKey)) ? kHeld : 0;
}

CursorPoint GetCursorClientPos(WindowHandle window) {
  if (Injected().hasCursor) return Injected().cursor;
  CursorPoint point;
  if (!window || !SDL_WasInit(SDL_INIT_VIDEO)) return point;
  SDL_GetMouseState(&point.x, &point.y);
  return point;
}

void SetCursorClientPos(WindowHandle window, int x, int y) {
  if (Injected().hasCursor) {
    Injected().cursor = {x, y};
    return;
  }
  auto* sdl = static_cast<SDL_Window*>(NativeWindowObject(window));
  if (sdl) SDL_WarpMouseInWindow(sdl, x, y);
}

int ShowCursor(bool show) {
  // The counter starts at 0, so one hide gives -1, and two hides need two shows before the cursor
  // returns. It moves even without video.
  CursorCounter() += show ? 1 : -1;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(CursorCounter() >= 0 ? SDL_ENABLE : SDL_DISABLE);
  return CursorCounter();
}

void InjectKeyState(int virtualKey, bool held) { Injected().keys[virtualKey] = held; }

void InjectCursorPos(int x, int y) {
  Injected().hasCursor = true;
  Injected().cursor = {x, y};
}

// The counter behind ShowCursor is separate and keeps its value.
void ResetInputInjection() { Injected() = Injection{}; }

}  // namespace platform
