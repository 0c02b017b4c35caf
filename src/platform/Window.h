// Platform windows, the message queue and message boxes.
//
// Promises:
// - CreateNativeWindow opens one window whose client area is exactly the size
//   asked for, not resizable, captioned with the UTF-8 title, able to host the
//   GPU device of platform/gpu. It sends MessageId::Create to the window
//   procedure before it returns (the procedure can store its object then).
//   Without a display it fails: the offscreen video driver, which shows
//   nothing, is used only when SDL_VIDEODRIVER asks for it.
// - PeekWindowMessage never waits. It turns the system's events into window
//   messages for the procedure: the close box gives Close, a key press KeyDown
//   with a virtual-key code (see Keys.h), the wheel MouseWheel with 120 per
//   notch in the high 16 bits of wParam. PostQuitMessage queues Quit.
// - DestroyNativeWindow sends Destroy to the procedure synchronously, then
//   closes the window; the handle is invalid afterwards (except to the GPU
//   layer, see RetainWindowSurface).
// - ShowMessageBox blocks until dismissed, except where nobody could dismiss
//   it (offscreen video, CI, no display): then caption and text go to stderr.
//
// Lifecycle: a window lives from CreateNativeWindow to DestroyNativeWindow.
// Everything here runs on the main thread.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

struct NativeWindow;
using WindowHandle = NativeWindow*;

enum class MessageId : uint32_t { Create, Destroy, Close, KeyDown, MouseWheel, Quit };

struct WindowMessage {
  WindowHandle window = nullptr;
  MessageId id = MessageId::Quit;
  uint64_t wParam = 0;
  int64_t lParam = 0;
};

using WindowProcedure = int64_t (*)(WindowHandle, MessageId, uint64_t wParam, int64_t lParam);

struct WindowDesc {
  int clientWidth = 0;
  int clientHeight = 0;
  std::string title;                    // UTF-8
  WindowProcedure procedure = nullptr;  // receives every message of the window
  void* createParam = nullptr;          // passed as lParam of MessageId::Create
};

// Returns null when the video system or the window cannot be created.
WindowHandle CreateNativeWindow(const WindowDesc& desc);
bool DestroyNativeWindow(WindowHandle window);

bool PeekWindowMessage(WindowMessage& out);
// Hands a message to its window's procedure; returns the procedure's result.
int64_t DispatchWindowMessage(const WindowMessage& message);
// What a procedure returns for messages it does not handle itself.
int64_t DefaultWindowProcedure(WindowHandle window, MessageId id, uint64_t wParam, int64_t lParam);
void PostQuitMessage(int exitCode);

// Named per-window pointers, as the game window keeps its owning object.
void SetWindowProperty(WindowHandle window, const std::string& name, void* value);
void* GetWindowProperty(WindowHandle window, const std::string& name);
void RemoveWindowProperty(WindowHandle window, const std::string& name);

struct ClientSize { int width = 0; int height = 0; };
ClientSize GetClientSize(WindowHandle window);
std::string GetWindowTitle(WindowHandle window);

enum class MessageBoxStyle { Ok, IconError };
void ShowMessageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                    MessageBoxStyle style);
// True where a message box would block with nobody to close it.
bool MessageBoxesGoToStderr();

// Test seam: messages injected here come out of PeekWindowMessage first.
void PostWindowMessageForTest(const WindowMessage& message);

// For platform/gpu: the system window behind a handle (SDL_Window*).
void* NativeWindowObject(WindowHandle window);
// For platform/gpu: a GPU device keeps its window's drawing surface alive, so
// that destroying the window (Esc, the close box) leaves the device usable
// until it is released. A destroyed window is hidden at once and goes for
// good when its last surface user lets go.
void RetainWindowSurface(WindowHandle window);
void ReleaseWindowSurface(WindowHandle window);

}  // namespace platform
