// The application: start-up, the fixed-rate frame loop and the ordered
// shut-down. Run is the whole life of the game.
// Start-up: the data folder's check, window, GPU device, shaders, audio, in
// that order; a failure (of any step before the shaders: those and the audio
// cannot fail) shows its message and Run returns without the shut-down
// sequence, so a failed start writes nothing.
// Each frame: pump messages (leave when the window is gone), audio update,
// one scene-manager update (game update and drawing), present, frame cap.
// Shut-down: scene manager, exit log line, model and texture caches, shaders,
// GPU device, audio, window.
// Lifecycle: one process-wide object, created on first use.
#pragma once
#include <cstdint>
#include <functional>

#include "app/FwWindow.h"

class SceneManager;

class App {
 public:
  static App& GetInstance();
  ~App() { window_.Release(); }

  bool Init(int width, int height);
  void Run();

  platform::WindowHandle GetWindowHandle() const { return window_.GetHandle(); }
  FwWindow& GetWindow() { return window_; }
  int GetMeasuredFps() const { return measuredFps_; }
  int GetTargetFps() const { return targetFps_; }

  // Test seams: a callback after each frame's present (frame numbers from 1),
  // and what the last run did.
  void SetFrameHookForTest(std::function<void(uint64_t frame)> hook) { frameHook_ = std::move(hook); }
  uint64_t FramesRun() const { return framesRun_; }
  int ShutdownsRun() const { return shutdownsRun_; }
  // The running game's scene manager, for read-only observers (a frame hook);
  // null outside Run.
  const SceneManager* GetSceneManager() const { return sceneManager_; }

 private:
  App() = default;
  void Shutdown();

  FwWindow window_;
  int32_t measuredFps_ = 0;
  int32_t targetFps_ = 60;
  std::function<void(uint64_t)> frameHook_;
  uint64_t framesRun_ = 0;
  int shutdownsRun_ = 0;
  const SceneManager* sceneManager_ = nullptr;
};
