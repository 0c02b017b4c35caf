// Drives the current scene: one whole frame of game update and drawing per
// Update. This first version only clears the frame, as a scene's begin-draw
// step does, until the scenes themselves arrive.
#pragma once

class SceneManager {
 public:
  SceneManager() = default;
  ~SceneManager();
  void Init();
  void Update();
  void Release();
};
