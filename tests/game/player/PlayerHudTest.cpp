// The HUD's animation from the values it is given, frame by frame, and its
// draws against a record of sprite calls: bar cuts, colours, the MP glow and
// icon with their sound, the stamina ring, and the stage gauge's placement,
// fill, hiding and full state.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "framework/resource/DataLayout.h"
#include "framework/shader/FwShaderManager.h"
#include "game/instrument/ScoreTestRig.h"
#include "game/player/PlayerHud.h"
#include "support/MathTestUtil.h"

namespace {

using scoretest::Call;
using scoretest::Image;
namespace layout = data_layout;

class HudTest : public ::testing::Test {
 protected:
  HudTest() {
    auto output = std::make_unique<scoretest::RecordingOutput>();
    out = output.get();
    hud = std::make_unique<PlayerHud>(std::move(output));
    // A camera at the origin looking along +z, 60 degrees high at 16:9.
    cbCamera& camera = FwShaderManager::GetInstance().CameraData();
    camera.g_mV = Matrix::CreateLookAtLH({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
    camera.g_mP = Matrix::CreatePerspectiveFieldOfViewLH(Deg(60), 16.0f / 9.0f, 1.0f, 1000.0f);
  }
  ~HudTest() override {
    cbCamera& camera = FwShaderManager::GetInstance().CameraData();
    camera.g_mV = Matrix();
    camera.g_mP = Matrix();
    TextureCache::GetInstance().ReleaseAll();
  }

  void Updates(int count) {
    for (int i = 0; i < count; ++i) hud->Update();
  }
  // The sprites of one draw.
  std::vector<Call> Draw() {
    out->calls.clear();
    hud->Draw();
    std::vector<Call> sprites;
    for (const Call& c : out->calls)
      if (c.kind == Call::Sprite) sprites.push_back(c);
    return sprites;
  }
  static const Call* Find(const std::vector<Call>& calls, const char* image) {
    for (const Call& c : calls)
      if (c.image == Image(image)) return &c;
    return nullptr;
  }
  int Sounds(const char* path) const {
    int n = 0;
    for (const auto& s : out->sounds) n += s.path == path;
    return n;
  }

  scoretest::RecordingOutput* out = nullptr;
  std::unique_ptr<PlayerHud> hud;
};

// The bars are cut from the right: 1261 - hp and 1259 - mp, one column a
// frame, the HP bar only ever shrinking; the cut is halved in float, so an
// odd cut places the bar on whole columns.
TEST_F(HudTest, BarCutsSlideOneColumnAFrame) {
  hud->Update();
  std::vector<Call> draw = Draw();
  EXPECT_EQ(Find(draw, layout::kHudHpImage.c_str())->width, 573) << "cut 707 at HP 554";
  EXPECT_EQ(Find(draw, layout::kHudHpImage.c_str())->transform, Matrix::CreateTranslation(-353.5f, 0, 0));
  EXPECT_EQ(Find(draw, layout::kHudMpImage.c_str())->width, 21) << "cut 1259 at MP 0";
  EXPECT_EQ(Find(draw, layout::kHudHpImage.c_str())->source[2], 573);

  hud->SetMp(391);
  Updates(390);
  EXPECT_EQ(hud->GetMpShown(), 869);
  hud->Update();
  EXPECT_EQ(hud->GetMpShown(), 868);
  draw = Draw();
  EXPECT_EQ(Find(draw, layout::kHudMpImage.c_str())->width, 412) << "cut 868 at MP 391";
  hud->Update();
  EXPECT_EQ(hud->GetMpShown(), 868);
  hud->SetMp(0);
  Updates(3);
  EXPECT_EQ(hud->GetMpShown(), 871) << "the MP bar follows down as well";

  hud->SetHp(550);
  Updates(2);
  EXPECT_EQ(hud->GetHpShown(), 709);
  hud->SetHp(554);
  Updates(5);
  EXPECT_EQ(hud->GetHpShown(), 709) << "the HP bar never grows back";
  hud->SetHp(-20);
  Updates(600);
  EXPECT_EQ(hud->GetHpShown(), 1281) << "the HUD is given the negative value as it is";
}

// hpT = (554 - hp) x 0.0037: green to yellow-green, then on toward red.
TEST_F(HudTest, HpColourAlongTwoSegments) {
  struct Case {
    int32_t hp;
    float t;
    Vector4 colour;
  };
  const Case cases[] = {
      {554, 0.0f, {0.2f, 1.0f, 0.2f, 0.7f}},
      {284, 0.999f, {0.2f + 0.5f * 0.999f, 1.0f, 0.2f, 0.7f}},
      {283, 1.0027f, {0.7f + 0.3f * 0.0027f, 1.0f - 0.8f * 0.0027f, 0.2f, 0.7f}},
      {0, 2.0498f, {0.7f + 0.3f * 1.0498f, 1.0f - 0.8f * 1.0498f, 0.2f, 0.7f}},
  };
  for (const Case& c : cases) {
    hud->SetHp(c.hp);
    hud->Update();
    EXPECT_NEAR(hud->GetHpT(), c.t, 1e-4f) << "HP " << c.hp;
    EXPECT_TRUE(VecNear(hud->GetHpColour(), c.colour, 1e-4f)) << "HP " << c.hp << ": " << Show(hud->GetHpColour());
  }
}

// While the MP bar stands full the glow's alpha climbs by 0.02 past 0.7,
// falls back below 0 and restarts small; the icon breathes and the sound
// plays once per fill.
TEST_F(HudTest, GlowPulseIconAndTheMpSoundOncePerFill) {
  hud->SetMp(391);
  hud->Update();
  EXPECT_EQ(Sounds(layout::kMpFullSound.c_str()), 1) << "at once when MP is full, before the bar";
  EXPECT_FLOAT_EQ(hud->GetIconAlpha(), 0.32f);
  while (hud->GetMpShown() != 868) hud->Update();
  EXPECT_FLOAT_EQ(hud->GetGlowAlpha(), 0.02f);
  EXPECT_FLOAT_EQ(hud->GetGlowScale(), 1.01f);
  float highest = 0.0f;
  int frames = 1;
  while (hud->GetGlowAlpha() >= 0.0f) {
    hud->Update();
    highest = std::max(highest, hud->GetGlowAlpha());
    ++frames;
  }
  EXPECT_NEAR(highest, 0.72f, 1e-4f);
  EXPECT_GE(frames, 72) << "up past 0.7 in steps of 0.02, then down below 0";
  EXPECT_LE(frames, 74);
  EXPECT_EQ(hud->GetGlowScale(), 1.0f) << "restarted small";
  std::vector<Call> draw = Draw();
  EXPECT_EQ(Find(draw, layout::kHudGlowImage.c_str()), nullptr) << "not drawn below 0";
  hud->Update();
  draw = Draw();
  const Call* glow = Find(draw, layout::kHudGlowImage.c_str());
  ASSERT_NE(glow, nullptr);
  EXPECT_TRUE(MatNear(glow->transform, Matrix::CreateScale(1.01f, 2.02f, 1) * Matrix::CreateTranslation(-424, 240, 0)));
  EXPECT_EQ(Sounds(layout::kMpFullSound.c_str()), 1);
  const Call* icon = Find(draw, layout::kScoreSoloIconImage);
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(MatNear(icon->transform, Matrix::CreateScale(0.5f, 0.5f, 1) * Matrix::CreateTranslation(-180, 240, 0)));

  hud->SetMp(0);
  hud->Update();
  EXPECT_EQ(hud->GetGlowAlpha(), 0.0f);
  EXPECT_EQ(hud->GetIconAlpha(), 0.3f);
  EXPECT_EQ(Find(Draw(), layout::kScoreSoloIconImage), nullptr);
  hud->SetMp(391);
  hud->Update();
  EXPECT_EQ(Sounds(layout::kMpFullSound.c_str()), 2) << "re-armed once MP dropped";
}

// The ring: two grey halves, the coloured right half turned by the stamina
// spent until half is gone, then the left half turning and grey covering
// the right. A full ring is not drawn.
TEST_F(HudTest, StaminaRingHalves) {
  const Vector4 grey(0.2f, 0.2f, 0.2f, 1.0f);
  const Matrix centre = Matrix::CreateTranslation(-100, -100, 0);
  const Matrix mirror = Matrix::CreateScale(-1, 1, 1);
  auto turn = [](float degrees) { return Matrix::CreateRotationZ(Deg(degrees)); };
  struct Half {
    Matrix transform;
    bool grey;
  };
  struct Case {
    int32_t stamina;
    std::vector<Half> halves;
  };
  const std::vector<Case> cases = {
      {-90, {{centre, true}, {mirror * centre, true}, {turn(-90) * centre, false}, {mirror * turn(0) * centre, false}}},
      {-180, {{centre, true}, {mirror * centre, true}, {turn(-180) * centre, false}, {mirror * turn(0) * centre, false}}},
      {-181, {{centre, true}, {mirror * centre, true}, {mirror * turn(-1) * centre, false}, {centre, true}}},
      {-360, {{centre, true}, {mirror * centre, true}, {mirror * turn(-180) * centre, false}, {centre, true}}},
      {0, {}},
  };
  for (const Case& c : cases) {
    hud->SetStamina(c.stamina);
    hud->Update();
    std::vector<Half> drawn;
    int frames = 0;
    const Vector4 colour = hud->GetStaminaColour();
    for (const Call& call : Draw()) {
      if (call.image == Image(layout::kHudRingFrameImage.c_str())) ++frames;
      if (call.image != Image(layout::kHudRingHalfImage.c_str())) continue;
      EXPECT_EQ(call.width, 29);
      EXPECT_EQ(call.pivot[0], 0.0f);
      EXPECT_EQ(call.pivot[1], 0.5f);
      const Vector4 tint(call.colour[0], call.colour[1], call.colour[2], call.colour[3]);
      EXPECT_TRUE(tint == grey || tint == colour);
      drawn.push_back({call.transform, tint == grey});
    }
    ASSERT_EQ(drawn.size(), c.halves.size()) << "stamina " << c.stamina;
    for (size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_TRUE(MatNear(drawn[i].transform, c.halves[i].transform)) << "stamina " << c.stamina << ", half " << i;
      EXPECT_EQ(drawn[i].grey, c.halves[i].grey) << "stamina " << c.stamina << ", half " << i;
    }
    EXPECT_EQ(frames, c.stamina != 0 ? 1 : 0);
  }
  hud->SetStamina(-360);
  hud->Update();
  EXPECT_TRUE(VecNear(hud->GetStaminaColour(), {1.0f, 0.4f, 0.3f, 1.0f}));
}

// The gauge floats 50 over the point: in front it is clamped to the sides,
// behind it sits at the top on the side opposite to its mapped x, and a
// point on the camera's plane leaves it where it was.
TEST_F(HudTest, GaugePlacementInFrontClampedBehindAndOnTheCameraPlane) {
  struct Case {
    const char* what;
    Vector3 point;
    float x, y;
    int32_t side;
  };
  const Case cases[] = {
      {"straight ahead", {0, -50, 100}, 0, 0, 0},
      {"far right", {1000, -50, 100}, 550, 0, 1},
      {"far left", {-1000, -50, 100}, -550, 0, 2},
      {"high up", {0, 950, 100}, 0, 330, 0},
      {"behind, mapped left", {100, -50, -100}, 550, 330, 1},
      {"behind, mapped right", {-100, -50, -100}, -550, 330, 2},
      {"on the camera's plane", {20, -50, 0}, -550, 330, 2},
  };
  for (const Case& c : cases) {
    hud->SetStagePoint(c.point);
    hud->Update();
    const Matrix& g = hud->GetGaugeMatrix();
    EXPECT_NEAR(g._41, c.x, 1e-3f) << c.what;
    EXPECT_NEAR(g._42, c.y, 1e-3f) << c.what;
    EXPECT_EQ(hud->GetSignSide(), c.side) << c.what;
    for (int r = 0; r < 4; ++r)
      for (int k = 0; k < 4; ++k) EXPECT_TRUE(std::isfinite(g.m[r][k])) << c.what;
  }
}

// 0.4 to 0.6: 90 frames at 0.4, the sound on the 90th, then 34 frames of
// 0.006 that stop exactly at 0.6; a lower target is taken after the pause.
TEST_F(HudTest, GaugeFillsNinetyFramesAfterANewRatio) {
  hud->SetKillRatio(0.4f);
  Updates(90 + 67);
  ASSERT_EQ(hud->GetShownRatio(), 0.4f);
  out->sounds.clear();
  hud->SetKillRatio(0.6f);
  for (int frame = 1; frame <= 90; ++frame) {
    hud->Update();
    EXPECT_EQ(hud->GetShownRatio(), 0.4f) << "frame " << frame;
    EXPECT_EQ(Sounds(layout::kStageGaugeSound.c_str()), frame == 90 ? 1 : 0) << "frame " << frame;
  }
  Updates(33);
  EXPECT_LT(hud->GetShownRatio(), 0.6f);
  hud->Update();
  EXPECT_EQ(hud->GetShownRatio(), 0.6f);
  Updates(100);
  EXPECT_EQ(hud->GetShownRatio(), 0.6f);
  EXPECT_EQ(Sounds(layout::kStageGaugeSound.c_str()), 1);

  hud->SetKillRatio(0.2f);
  Updates(90);
  EXPECT_EQ(hud->GetShownRatio(), 0.6f);
  hud->Update();
  EXPECT_EQ(hud->GetShownRatio(), 0.2f);
}

// Full: the blink, one sound, the full flag; a move of the point hides the
// gauge for 120 frames, empties it and clears the flag when it shows again.
TEST_F(HudTest, GaugeFullThenHiddenAfterAMove) {
  hud->SetKillRatio(1.0f);
  Updates(90 + 167);
  ASSERT_EQ(hud->GetShownRatio(), 1.0f);
  EXPECT_TRUE(hud->IsGaugeFull());
  EXPECT_GT(hud->GetBlinkAlpha(), 0.0f);
  Updates(100);
  EXPECT_EQ(Sounds(layout::kStageGaugeMaxSound.c_str()), 1);
  std::vector<Call> draw = Draw();
  EXPECT_NE(Find(draw, layout::kStageGaugeFrameWhiteImage.c_str()), nullptr);
  int bars = 0;
  for (const Call& c : draw) bars += c.image == Image(layout::kStageGaugeBarImage.c_str());
  EXPECT_EQ(bars, 2) << "the fill and its additive blink";

  hud->SetStagePoint({5, -50, 100});
  for (int frame = 1; frame <= 120; ++frame) {
    hud->Update();
    EXPECT_FALSE(hud->IsGaugeShown()) << "frame " << frame;
    EXPECT_TRUE(hud->IsGaugeFull()) << "until it shows again";
    EXPECT_EQ(hud->GetShownRatio(), 0.0f);
  }
  EXPECT_EQ(Find(Draw(), layout::kStageGaugeBlankImage.c_str()), nullptr);
  hud->Update();
  EXPECT_TRUE(hud->IsGaugeShown());
  EXPECT_FALSE(hud->IsGaugeFull());
  hud->SetStagePoint({5, 70, 300});
  hud->Update();
  EXPECT_TRUE(hud->IsGaugeShown()) << "the same x is no move";
  EXPECT_NE(Find(Draw(), layout::kStageGaugeBlankImage.c_str()), nullptr);

  hud->HideGauge();
  Updates(200);
  for (const Call& c : Draw()) {
    EXPECT_NE(c.image, Image(layout::kStageGaugeBlankImage.c_str()));
    EXPECT_NE(c.image, Image(layout::kStageGaugeFrameImage.c_str()));
  }
}

// One draw in order, with the gauge clamped right and half full, MP full and
// the glow on: arrow, trough, fill grown from the left edge, frame; bar
// troughs, HP, MP, the glow between additive and alpha, frames, icon.
TEST_F(HudTest, DrawOrderAndPlacement) {
  hud->SetMp(391);
  hud->SetKillRatio(0.5f);
  hud->SetStamina(-10);
  Updates(400);
  hud->SetStagePoint({0, -50, 100});
  hud->SetStagePoint({1000, -50, 100});
  hud->Update();
  // The first point of the battle also hides the gauge for 120 frames.
  EXPECT_FALSE(hud->IsGaugeShown());
  for (int i = 0; i < 121; ++i) {
    hud->SetStagePoint({1000, -50, 100});
    hud->Update();
  }
  ASSERT_TRUE(hud->IsGaugeShown());
  for (int i = 0; i < 200; ++i) {
    hud->SetStagePoint({1000, -50, 100});
    hud->Update();
  }
  ASSERT_EQ(hud->GetShownRatio(), 0.5f);
  while (hud->GetGlowAlpha() <= 0.0f) hud->Update();

  out->calls.clear();
  hud->Draw();
  std::vector<std::string> order;
  auto name = [](const Call& c) -> std::string {
    if (c.kind == Call::Begin) return "begin";
    if (c.kind == Call::End) return "end";
    if (c.kind == Call::Blend) return c.blend == ScoreOutput::Blend::Additive ? "add" : "alpha";
    const char* paths[] = {layout::kStageSignRightImage.c_str(), layout::kStageGaugeBlankImage.c_str(),
                           layout::kStageGaugeBarImage.c_str(),  layout::kStageGaugeFrameImage.c_str(),
                           layout::kHudTroughImage.c_str(),      layout::kHudHpImage.c_str(),
                           layout::kHudMpImage.c_str(),          layout::kHudGlowImage.c_str(),
                           layout::kHudFrameImage.c_str(),       layout::kScoreSoloIconImage,
                           layout::kHudRingHalfImage.c_str(),    layout::kHudRingFrameImage.c_str()};
    const char* names[] = {"sign", "blank", "fill", "frame", "trough", "hp", "mp", "glow", "hpmp", "icon", "half", "ring"};
    for (int i = 0; i < 12; ++i)
      if (c.image == Image(paths[i])) return names[i];
    return "?";
  };
  for (const Call& c : out->calls) order.push_back(name(c));
  const std::vector<std::string> expected = {"begin", "sign", "blank", "fill", "frame", "trough", "hp",  "mp",
                                             "add",   "glow", "alpha", "hpmp", "icon", "half",   "half", "half",
                                             "half",  "ring", "end"};
  EXPECT_EQ(order, expected);

  const std::vector<Call> draw = Draw();
  const Matrix g = Matrix::CreateTranslation(550, 0, 0);
  EXPECT_TRUE(MatNear(hud->GetGaugeMatrix(), g, 1e-3f));
  EXPECT_TRUE(MatNear(Find(draw, layout::kStageSignRightImage.c_str())->transform,
                      Matrix::CreateTranslation(8, -13, 0) * g, 1e-3f));
  const Call* fill = Find(draw, layout::kStageGaugeBarImage.c_str());
  EXPECT_EQ(fill->width, 64);
  EXPECT_EQ(fill->source[2], 64);
  EXPECT_TRUE(MatNear(fill->transform, Matrix::CreateTranslation(-32, 0, 0) * g, 1e-3f));
  EXPECT_FLOAT_EQ(Find(draw, layout::kHudTroughImage.c_str())->colour[3], 0.7f);
}

}  // namespace
