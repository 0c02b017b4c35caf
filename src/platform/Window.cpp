#include "platform/Window.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>

#include "platform/DriverPins.h"
#include "platform/Keys.h"

namespace platform {

struct NativeWindow {
  SDL_Window* sdl = nullptr;
  WindowProcedure procedure = nullptr;
  std::map<std::string, void*> properties;
  int surfaceUsers = 0;
  bool destroyed = false;
};

namespace {

// Never destroyed: windows can still be destroyed (and post their quit
// message) from other objects' destructors at process exit.
std::deque<WindowMessage>& Queue() {
  static auto* queue = new std::deque<WindowMessage>();
  return *queue;
}

// The one game window; SDL events carry a window id we map back to it.
NativeWindow*& CurrentWindow() {
  static NativeWindow* window = nullptr;
  return window;
}

// Whether SDL_VIDEODRIVER (a name or a comma-separated list) names the driver.
bool VideoDriverAsked(const char* driver) {
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (!asked || !driver) return false;
  const std::string list = std::string(",") + asked + ",";
  return list.find(std::string(",") + driver + ",") != std::string::npos;
}

// Without a display SDL falls back to its offscreen driver, and the game
// would run where nobody sees it; that driver is for those who ask for it
// (the tests), so for everyone else no display means no window.
bool EnsureVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "offscreen") == 0 && !VideoDriverAsked(driver)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  return true;
}

// The GL attributes must be set before the window exists: the framebuffer
// configuration is chosen with the window on X11 and EGL. withPicture asks
// for RGBA8 and a 32-bit depth buffer, so that the window's own framebuffer
// can hold the game's picture, which is then drawn there without a copy;
// without it the window asks only for colour (the picture then comes from an
// offscreen target).
void RequestGlAttributes(bool withPicture) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, withPicture ? 8 : 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, withPicture ? 32 : 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// Maps the keys the game cares about to their virtual-key codes; other keys
// still produce KeyDown (with code 0) so the procedure sees every key press.
int VirtualKeyOf(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  switch (key) {
    case SDLK_ESCAPE: return kVkEscape;
    case SDLK_SPACE: return kVkSpace;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return kVkShift;
    case SDLK_RETURN: return 0x0D;
    case SDLK_TAB: return 0x09;
    default: return 0;
  }
}

void TranslateEvent(const SDL_Event& event) {
  NativeWindow* window = CurrentWindow();
  if (!window) return;
  switch (event.type) {
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE)
        Queue().push_back({window, MessageId::Close, 0, 0});
      break;
    case SDL_QUIT:
      // The system's "close everything" arrives like a click on the close box.
      Queue().push_back({window, MessageId::Close, 0, 0});
      break;
    case SDL_KEYDOWN:
      Queue().push_back({window, MessageId::KeyDown,
                         static_cast<uint64_t>(VirtualKeyOf(event.key.keysym.sym)), 0});
      break;
    case SDL_MOUSEWHEEL: {
      int notches = event.wheel.y;
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      const uint16_t delta = static_cast<uint16_t>(static_cast<int16_t>(notches * 120));
      Queue().push_back({window, MessageId::MouseWheel, static_cast<uint64_t>(delta) << 16, 0});
      break;
    }
    default:
      break;
  }
}

}  // namespace

WindowHandle CreateNativeWindow(const WindowDesc& desc) {
  if (!EnsureVideo()) return nullptr;
  SDL_Window* sdl = nullptr;
  for (bool withPicture : {true, false}) {
    RequestGlAttributes(withPicture);
    sdl = SDL_CreateWindow(desc.title.c_str(), 0, 0, desc.clientWidth, desc.clientHeight,
                           SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (sdl) break;
  }
  if (!sdl) return nullptr;
  PinGlDriverModules();
  auto* window = new NativeWindow{sdl, desc.procedure, {}};
  CurrentWindow() = window;
  if (window->procedure)
    window->procedure(window, MessageId::Create, 0, reinterpret_cast<int64_t>(desc.createParam));
  return window;
}

namespace {
void FreeWindow(NativeWindow* window) {
  SDL_DestroyWindow(window->sdl);
  delete window;
}
}  // namespace

bool DestroyNativeWindow(WindowHandle window) {
  if (!window || window->destroyed) return false;
  if (window->procedure) window->procedure(window, MessageId::Destroy, 0, 0);
  window->destroyed = true;
  window->procedure = nullptr;
  if (CurrentWindow() == window) CurrentWindow() = nullptr;
  // Messages still queued for the window must not reach it any more.
  for (WindowMessage& message : Queue())
    if (message.window == window) message.window = nullptr;
  if (window->surfaceUsers > 0) SDL_HideWindow(window->sdl);
  else FreeWindow(window);
  return true;
}

void RetainWindowSurface(WindowHandle window) {
  if (window) ++window->surfaceUsers;
}

void ReleaseWindowSurface(WindowHandle window) {
  if (!window || window->surfaceUsers == 0) return;
  if (--window->surfaceUsers == 0 && window->destroyed) FreeWindow(window);
}

bool PeekWindowMessage(WindowMessage& out) {
  if (Queue().empty() && SDL_WasInit(SDL_INIT_VIDEO)) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) TranslateEvent(event);
  }
  if (Queue().empty()) return false;
  out = Queue().front();
  Queue().pop_front();
  return true;
}

int64_t DispatchWindowMessage(const WindowMessage& message) {
  if (!message.window || !message.window->procedure) return 0;
  return message.window->procedure(message.window, message.id, message.wParam, message.lParam);
}

int64_t DefaultWindowProcedure(WindowHandle window, MessageId id, uint64_t, int64_t) {
  // As on the original platform, closing a window nobody handles destroys it.
  if (id == MessageId::Close) DestroyNativeWindow(window);
  return 0;
}

void PostQuitMessage(int exitCode) {
  Queue().push_back({nullptr, MessageId::Quit, static_cast<uint64_t>(exitCode), 0});
}

void PostWindowMessageForTest(const WindowMessage& message) { Queue().push_back(message); }

void SetWindowProperty(WindowHandle window, const std::string& name, void* value) {
  if (window) window->properties[name] = value;
}

void* GetWindowProperty(WindowHandle window, const std::string& name) {
  if (!window) return nullptr;
  auto it = window->properties.find(name);
  return it == window->properties.end() ? nullptr : it->second;
}

void RemoveWindowProperty(WindowHandle window, const std::string& name) {
  if (window) window->properties.erase(name);
}

ClientSize GetClientSize(WindowHandle window) {
  ClientSize size;
  if (window) SDL_GetWindowSize(window->sdl, &size.width, &size.height);
  return size;
}

std::string GetWindowTitle(WindowHandle window) {
  return window ? std::string(SDL_GetWindowTitle(window->sdl)) : std::string();
}

void* NativeWindowObject(WindowHandle window) { return window ? window->sdl : nullptr; }

bool MessageBoxesGoToStderr() {
  const char* ci = std::getenv("CI");
  if (ci && *ci) return true;
  const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver()
                                                   : std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
    return true;
  return !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
}

void ShowMessageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                    MessageBoxStyle style) {
  if (MessageBoxesGoToStderr()) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    return;
  }
  const Uint32 flags = style == MessageBoxStyle::IconError ? SDL_MESSAGEBOX_ERROR
                                                           : SDL_MESSAGEBOX_INFORMATION;
  if (SDL_ShowSimpleMessageBox(flags, caption.c_str(), text.c_str(), owner ? owner->sdl : nullptr))
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

}  // namespace platform
