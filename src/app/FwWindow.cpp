/*
 * Wraps one native window and leads its messages back to the object that made it. Create passes
 * the object as the creation parameter, WindowProc stores it as a window property when the create
 * message arrives, and later messages go through that property to HandleMessage. The handle and
 * the wheel value are the state that the pump and the handlers share.
 */
#include "app/FwWindow.h"

#include "platform/Keys.h"

namespace {
const char* const kInstanceProperty = "GameWindowInstance";
}

bool FwWindow::Create(int width, int height, const std::string& title, const std::string& className) {
  // The class name identifies a window class on the original platform; here a
  // window needs none, and the icon and background have no counterpart.
  (void)className;
  platform::WindowDesc desc;
  desc.clientWidth = width;
  desc.clientHeight = height;
  desc.title = title;
  desc.procedure = &FwWindow::WindowProc;
  desc.createParam = this;
  windowHandle_ = platform::CreateNativeWindow(desc);
  return windowHandle_ != nullptr;
}

bool FwWindow::ProcessMessage() {
  // Cleared before pumping, so a wheel turn is seen for one frame and does not linger when no new
  // message comes.
  wheelDelta_ = 0;
  platform::WindowMessage message;
  while (platform::PeekWindowMessage(message)) {
    if (message.id == platform::MessageId::Quit) return false;
    platform::DispatchWindowMessage(message);
  }
  return true;
}

void FwWindow::Release() {
  if (!windowHandle_) return;
  platform::DestroyNativeWindow(windowHandle_);
  windowHandle_ = nullptr;
}

int64_t FwWindow::WindowProc(platform::WindowHandle window, platform::MessageId message, uint64_t wParam,
                             int64_t lParam) {
  auto* self = static_cast<FwWindow*>(platform::GetWindowProperty(window, kInstanceProperty));
  if (!self) {
    if (message == platform::MessageId::Create) {
      // lParam is taken as the createParam pointer itself, with no structure around it. Messages
      // that come before this one find no object and get the default handling.
      platform::SetWindowProperty(window, kInstanceProperty, reinterpret_cast<void*>(lParam));
      return 0;
    }
    return platform::DefaultWindowProcedure(window, message, wParam, lParam);
  }
  return self->HandleMessage(window, message, wParam);
}

int64_t FwWindow::HandleMessage(platform::WindowHandle window, platform::MessageId message, uint64_t wParam) {
  switch (message) {
    case platform::MessageId::Destroy:
      // Without the property, any message that still follows takes the default path and no longer
      // reaches this object.
      platform::RemoveWindowProperty(window, kInstanceProperty);
      platform::PostQuitMessage(0);
      return 0;
    case platform::MessageId::KeyDown:
      // Esc runs on into the close case, so both end the window in the same way.
      if (wParam != static_cast<uint64_t>(platform::kVkEscape)) return 0;
      [[fallthrough]];
    case platform::MessageId::Close:
      if (windowHandle_) {
        // Clear the handle first: the window is gone once this returns.
        platform::WindowHandle closing = windowHandle_;
        windowHandle_ = nullptr;
        platform::DestroyNativeWindow(closing);
      }
      return 0;
    case platform::MessageId::MouseWheel:
      // The turn is the signed upper half of the low 32 bits: 0xFF880000 shifts to 0xFF88, which
      // reads as -120.
      wheelDelta_ = static_cast<int16_t>(static_cast<uint16_t>(wParam >> 16));
      return 0;
    default:
      return platform::DefaultWindowProcedure(window, message, wParam, 0);
  }
}
