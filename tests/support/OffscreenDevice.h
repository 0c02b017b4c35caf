// The game's GPU start-up on an offscreen window of the game's size, for
// tests and benchmarks: window, FwDirect3D and, when asked, the shaders with
// their shared constants. Stop (or the destructor) takes it all down again.
#pragma once
#include <cstdlib>
#include <string>

#include "framework/graphics/FwDirect3D.h"
#include "framework/shader/FwShaderManager.h"
#include "platform/Window.h"

class OffscreenDevice {
 public:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;

  OffscreenDevice() = default;
  ~OffscreenDevice() { Stop(); }
  OffscreenDevice(const OffscreenDevice&) = delete;
  OffscreenDevice& operator=(const OffscreenDevice&) = delete;

  // False, with the reason in `error`, when no device can be had.
  bool Start(bool withShaders, std::string& error) {
    // Offscreen unless the caller chose a video driver itself.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::WindowDesc desc;
    desc.clientWidth = kWidth;
    desc.clientHeight = kHeight;
    desc.title = "Tolvaren offscreen";
    window_ = platform::CreateNativeWindow(desc);
    if (!window_) {
      error = "no offscreen window";
      return false;
    }
    if (!FwDirect3D::GetInstance().Init(window_, kWidth, kHeight, false, error)) return false;
    shaders_ = withShaders;
    if (shaders_) FwShaderManager::GetInstance().Init();
    return true;
  }

  void Stop() {
    if (shaders_) FwShaderManager::GetInstance().Release();
    shaders_ = false;
    FwDirect3D::GetInstance().Release();
    if (window_) platform::DestroyNativeWindow(window_);
    window_ = nullptr;
  }

  platform::WindowHandle Window() const { return window_; }

 private:
  platform::WindowHandle window_ = nullptr;
  bool shaders_ = false;
};
