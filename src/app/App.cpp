/*
 * Brings the game up, drives its frames and takes it down again. Run is the entry: it calls Init,
 * keeps the scene manager as a local, and in each pass hands control from the window pump to
 * audio, scene and swap chain, then to the pacer. The loop has one exit, the null window handle.
 * Shutdown is reached only through that exit, so a start that fails never gets there.
 */
#include "app/App.h"

#include <string>

#include "app/FramePacer.h"
#include "app/OutputLog.h"
#include "framework/audio/FwAudioManager.h"
#include "framework/graphics/FwDirect3D.h"
#include "framework/resource/DataLayout.h"
#include "framework/resource/ModelCache.h"
#include "framework/resource/TextureCache.h"
#include "framework/shader/FwShaderManager.h"
#include "game/scene/SceneManager.h"
#include "platform/ClientCursor.h"
#include "platform/ProgramFolder.h"

namespace {
const char* const kTitle = "Tolvaren ver.1.0.1";
}

App& App::GetInstance() {
  static App instance;
  return instance;
}

bool App::Init(int width, int height) {
  // Without its data the game could only show grey scenes: a failed start,
  // before anything else is created or written.
  if (!platform::IsReadableFolder(data_layout::kDataFolder)) {
    // No window exists yet, so this box has no owner; the graphics failure further down can name
    // the window as its owner.
    platform::ShowMessageBox(nullptr, "データフォルダの読み込みに失敗: " + platform::AbsolutePath(data_layout::kDataFolder),
                             "エラー", platform::MessageBoxStyle::Ok);
    return false;
  }
  if (!window_.Create(width, height, kTitle, "Window")) {
    platform::ShowMessageBox(nullptr, "ウィンドウ作成に失敗", "エラー", platform::MessageBoxStyle::Ok);
    return false;
  }
  std::string errorText;
  if (!FwDirect3D::GetInstance().Init(window_.GetHandle(), width, height, false, errorText)) {
    platform::ShowMessageBox(window_.GetHandle(), errorText, "Direct3D初期化失敗",
                             platform::MessageBoxStyle::IconError);
    return false;
  }
  FwShaderManager::GetInstance().Init();
  // Cannot fail: without a sound device the engine runs silent.
  FwAudioManager::GetInstance().Init();
  return true;
}

void App::Run() {
  if (!Init(1280, 720)) return;

  FramePacer pacer(targetFps_);
  pacer.Start();
  SceneManager sceneManager;
  sceneManager.Init(platform::ClientCursor(window_.GetHandle()));
  sceneManager_ = &sceneManager;
  // Taken after the scene manager's Init so that loading is not counted as frame time. The rate
  // window opened earlier, at Start, so a 2000 ms load makes the first measured rate 1 * 1000 /
  // 2000 = 0.
  pacer.BeginFrame();

  framesRun_ = 0;
  while (true) {
    window_.ProcessMessage();
    // Tested before the scene update, so nothing is updated or presented for a window that is
    // already gone.
    if (!window_.GetHandle()) break;
    FwAudioManager::GetInstance().Update();
    sceneManager.Update();
    if (gpu::SwapChain* swapChain = FwDirect3D::GetInstance().GetSwapChain()) swapChain->Present(0, 0);
    pacer.EndFrame();
    measuredFps_ = pacer.MeasuredFps();
    ++framesRun_;
    if (frameHook_) frameHook_(framesRun_);
  }

  sceneManager.Release();
  // Cleared before the local object dies, so GetSceneManager never hands out a dangling pointer.
  sceneManager_ = nullptr;
  Shutdown();
  // The scene manager itself goes as Run returns, after the audio engine: its
  // music voices must cope with that.
}

void App::Shutdown() {
  // This first use creates the log, and its constructor writes the exit line.
  OutputLog::GetInstance();
  OutputLog::GetInstance().Close();
  ModelCache::GetInstance().ReleaseAll();
  TextureCache::GetInstance().ReleaseAll();
  FwShaderManager::GetInstance().Release();
  FwDirect3D::GetInstance().Release();
  FwAudioManager::GetInstance().Release();
  // Does nothing when Esc or the close box has already cleared the handle.
  window_.Release();
  ++shutdownsRun_;
}
