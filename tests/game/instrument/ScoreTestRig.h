// The rhythm score as the player drives it, for the score and display tests:
// a score whose output is recorded instead of drawn and heard, the stand-in
// player and a real animator on the shipped animation data, mouse buttons
// injected, and one frame run in the player's calling order (score, animator
// speed, MP cost and clip request while active, animator update).
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/resource/TextureCache.h"
#include "game/instrument/MSGuitar.h"
#include "game/instrument/ScoreOutput.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimator.h"
#include "platform/Input.h"
#include "platform/Random.h"

namespace scoretest {

// One call on the score's output.
struct Call {
  enum Kind { Begin, Sprite, Blend, End, ModelShader };
  explicit Call(Kind k) : kind(k) {}
  Kind kind;
  const FwTexture* image = nullptr;
  Matrix transform;
  int width = 0, height = 0;
  int32_t source[4] = {};
  float colour[4] = {};
  float pivot[2] = {};
  ScoreOutput::Blend blend = ScoreOutput::Blend::Alpha;
};

struct Sound {
  std::string path;
  float volume;
};

class RecordingOutput : public ScoreOutput {
 public:
  void Begin() override { calls.push_back(Call(Call::Begin)); }
  void DrawSprite(const FwTexture* image, const Matrix& transform, int width, int height,
                  const int32_t (&sourceRect)[4], const float (&colour)[4], const float (&pivot)[2]) override {
    Call call(Call::Sprite);
    call.image = image;
    call.transform = transform;
    call.width = width;
    call.height = height;
    for (int i = 0; i < 4; ++i) call.source[i] = sourceRect[i], call.colour[i] = colour[i];
    call.pivot[0] = pivot[0];
    call.pivot[1] = pivot[1];
    calls.push_back(call);
  }
  void BindBlend(Blend blend) override {
    Call call(Call::Blend);
    call.blend = blend;
    calls.push_back(call);
  }
  void End() override { calls.push_back(Call(Call::End)); }
  void BindModelShader() override { calls.push_back(Call(Call::ModelShader)); }
  void PlaySound(const std::string& path, float volume) override { sounds.push_back({path, volume}); }

  std::vector<Call> calls;
  std::vector<Sound> sounds;
};

inline const FwTexture* Image(const char* path) { return TextureCache::GetInstance().GetTexture(path); }

class ScoreRig {
 public:
  // The generator is seeded before the score exists: its judge effect draws
  // from it at once. On the device the score draws and sounds for real and
  // nothing is recorded (out is null).
  explicit ScoreRig(uint32_t seed = 1, bool onDevice = false) {
    platform::GameSrand(seed);
    if (onDevice) {
      score = std::make_unique<MSGuitar>();
    } else {
      auto output = std::make_unique<RecordingOutput>();
      out = output.get();
      score = std::make_unique<MSGuitar>(std::move(output));
    }
    score->SetPlayer(&player);
    score->SetAnimator(&animator);
  }
  ~ScoreRig() {
    platform::ResetInputInjection();
    TextureCache::GetInstance().ReleaseAll();
  }

  // One frame with the buttons as given.
  void Frame(bool left = false, bool right = false) {
    platform::InjectKeyState(platform::kVkLButton, left);
    platform::InjectKeyState(platform::kVkRButton, right);
    score->UpdateAll(animator.IsInterruptible());
    animator.SetSpeed(score->GetTimeScale());
    if (score->IsActive()) {
      player.AddMp(-score->GetMpCost());
      animator.ChangeAnime(score->GetAnimeRequest(), parts);
    }
    animator.Update(parts);
    ++frames;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  float FrontDistance() const { return std::fabs(score->GetRingPositions().front() - 1.0f); }
  // Runs idle frames until the condition holds; false after the limit.
  template <class Condition>
  bool Until(Condition done, int limit = 5000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }

  Player player{nullptr};
  PlayerAnimator animator;
  Matrix parts[PlayerAnimator::kPartCount];
  RecordingOutput* out = nullptr;
  std::unique_ptr<MSGuitar> score;
  int frames = 0;
};

}  // namespace scoretest
