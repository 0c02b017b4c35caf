// The one button of a menu scene (start, or back to the title): it follows
// the cursor, grows while the cursor is on it, and tells the scene to ask to
// be left; the scene manager then leaves on a held left button.
//
// Promises:
// - The click rectangle is the same in every menu scene: client pixels x 543
//   to 806 and y 589 to 699, edges included. It sits about 35 pixels right of
//   and below the drawn button; the button art keeps its visible face inside
//   the overlap, so what a player sees is what a click hits.
// - On the button: scale 1.2, the scene's ready flag set, and
//   "Data/SoundData/startButton.wav" played once per entry. Off it: scale
//   1.0, the flag cleared, the sound armed again.
// - Draw puts the 265 x 112 button image centred 250 pixels below the
//   screen centre at the current scale, inside an open sprite pass.
//
// Lifecycle: a plain member of its scene. Main thread only.
#pragma once
#include "framework/graphics/FwTexture.h"
#include "framework/resource/DataLayout.h"

class SceneBase;

class MenuButton {
 public:
  static constexpr int kLeft = 543;
  static constexpr int kRight = 806;
  static constexpr int kTop = 589;
  static constexpr int kBottom = 699;
  static constexpr int kImageWidth = data_layout::kMenuButtonWidth;
  static constexpr int kImageHeight = data_layout::kMenuButtonHeight;

  static bool Contains(int clientX, int clientY);

  void Update(SceneBase& scene, int clientX, int clientY);
  void Draw(const FwTexture* texture) const;

  float GetScale() const { return buttonScale_; }
  bool HoverSoundPlayed() const { return hoverSoundPlayed_; }

 private:
  float buttonScale_ = 1.0f;
  bool hoverSoundPlayed_ = false;
};
