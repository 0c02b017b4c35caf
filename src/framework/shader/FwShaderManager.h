// Owner of the game's shaders and of the camera and light constants that
// every shader shares.
// Lifecycle: process-wide; Init at start-up (it reports no failure: a shader
// that fails leaves its drawing without effect), Release at shut-down, safe
// to call again.
#pragma once

class FwShaderManager {
 public:
  static FwShaderManager& GetInstance();
  void Init();
  void Release();

 private:
  FwShaderManager() = default;
};
