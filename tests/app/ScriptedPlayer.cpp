#include "app/ScriptedPlayer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "framework/math/Angles.h"
#include "game/battle/Quest.h"
#include "game/camera/Camera.h"
#include "game/effect/EffectManager.h"
#include "game/enemy/Enemy.h"
#include "game/instrument/MSGuitar.h"
#include "game/player/Player.h"
#include "game/scene/BattleScene.h"
#include "game/scene/SceneManager.h"
#include "platform/ClientCursor.h"
#include "platform/Input.h"
#include "platform/Keys.h"

namespace {

constexpr float kRadToDeg = 57.295776f;
// A menu button's hit rectangle is x 543 ... 806, y 589 ... 699.
constexpr int kButtonX = 670;
constexpr int kButtonY = 640;
// The camera turns a tenth of a degree per pixel, nothing at 5 pixels or
// less; a hand on the mouse turns it at most this far in one frame.
constexpr float kPixelsPerDegree = 10.0f;
constexpr int kDeadPixels = 5;
constexpr int kMaxPixelsPerFrame = 450;
// A ring is pressed this close to the judge point at 1.0 (excellent within
// 0.3); rings move 0.1 a frame, so one frame falls inside.
constexpr float kRingWindow = 0.15f;
// Close enough to swing: the shortest reach is 8 past the enemy's body.
constexpr float kSwingGap = 4.0f;
// The player turns toward the enemy before a swing when it is off by more.
constexpr float kFacingSlack = 30.0f;
// Waiting for a slash, inside its reach of 15.
constexpr float kSlashWait = 6.0f;
// The solo reaches 28 all round.
constexpr float kSoloReach = 20.0f;
// Walks longer than this are dashed while stamina lasts.
constexpr float kDashDistance = 50.0f;
constexpr int32_t kDashStaminaFloor = -250;
// Margins round an attack at which it counts as about to land.
constexpr float kSectorMargin = 5.0f;
constexpr float kBodyMargin = 4.0f;
constexpr float kBeamMargin = 8.0f;

constexpr int kKeys[] = {platform::kVkLButton, platform::kVkRButton, platform::kVkW,     platform::kVkA,
                         platform::kVkS,       platform::kVkD,       platform::kVkSpace, platform::kVkShift};

Vector3 Flat(const Vector3& v) { return {v.x, 0.0f, v.z}; }
float FlatDistance(const Vector3& a, const Vector3& b) { return Flat(a - b).Length(); }

// The canyon's three areas: the start, the second wave's beyond z 150, the
// boss's beyond x 225; each opening is crossed through its middle.
int AreaOf(const Vector3& p) {
  if (p.x > 225.0f) return 2;
  if (p.z > 150.0f) return 1;
  return 0;
}
Vector3 Opening(int from, int to) {
  if (from == 0) return {-3.0f, 0.0f, 165.0f};
  if (from == 2) return {210.0f, 0.0f, 290.0f};
  return to == 0 ? Vector3{-3.0f, 0.0f, 135.0f} : Vector3{240.0f, 0.0f, 290.0f};
}

float Wrapped(float degrees) {
  while (degrees > 180.0f) degrees -= 360.0f;
  while (degrees < -180.0f) degrees += 360.0f;
  return degrees;
}

Vector3 PositionOf(const Player& player) { return player.GetBodyWorld()->Translation(); }

// The slashing enemy's kind.
constexpr int kReniKind = 1;

// The nearest enemy still fighting, of any kind but `spared` (-1: none).
const Enemy* NearestLiving(const BattleScene& battle, const Vector3& from, int spared = -1) {
  const Enemy* best = nullptr;
  float bestDistance = 0.0f;
  for (const std::unique_ptr<Enemy>& e : *battle.GetEnemyList()) {
    if (e->GetHp() <= 0 || e->IsRemoved() || e->GetKind() == spared) continue;
    const float d = FlatDistance(e->GetPosition(), from);
    if (best == nullptr || d < bestDistance) {
      best = e.get();
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace

ScriptedPlayer::ScriptedPlayer(uint32_t seed, Goal goal) : goal_(goal), random_(seed == 0 ? 1u : seed) {}

void ScriptedPlayer::ReleaseAll() {
  for (int key : kKeys) platform::InjectKeyState(key, false);
}

void ScriptedPlayer::Decide(const SceneManager& game) {
  Inputs in;
  if (randomFrames_ > 0) {
    --randomFrames_;
    RandomInputs(in);
  } else if (game.GetState() == SceneState::Battle) {
    if (const auto* battle = dynamic_cast<const BattleScene*>(game.GetScene())) OnBattle(*battle, in);
  } else {
    OnMenu(game, in);
  }
  Apply(in);
}

void ScriptedPlayer::OnMenu(const SceneManager& game, Inputs& in) {
  inBattle_ = false;
  hitTaken_ = false;
  slashSeen_ = false;
  in.moveCursor = true;
  in.cursorX = kButtonX;
  in.cursorY = kButtonY;
  const SceneBase* scene = game.GetScene();
  in.left = scene != nullptr && scene->IsReadyToLeave() && !game.IsClosing() && !game.IsOpening();
}

void ScriptedPlayer::OnBattle(const BattleScene& battle, Inputs& in) {
  inBattle_ = true;
  const Player* player = battle.GetPlayer();
  const auto* score = player != nullptr ? dynamic_cast<const MSGuitar*>(player->GetScore()) : nullptr;
  if (score == nullptr || battle.GetCamera() == nullptr) return;
  if (player->GetHp() <= 0 || battle.IsBossBeaten() || battle.IsGameOver()) return;
  if (player->GetHp() < Player::kMaxHp) hitTaken_ = true;
  if (goal_ == Goal::Fail)
    Lose(battle, *player, in);
  else
    Fight(battle, *player, *score, in);
}

void ScriptedPlayer::Fight(const BattleScene& battle, const Player& player, const MSGuitar& score, Inputs& in) {
  const Vector3 at = PositionOf(player);
  // A swing knocks a slashing enemy out of its wind-up, so until one slash
  // has been seen those enemies are left to the last and then waited for.
  if (const EffectManager* effects = battle.GetEffectManager()) slashSeen_ |= effects->GetCounts().slashes > 0;
  const Enemy* target = NearestLiving(battle, at, slashSeen_ ? -1 : kReniKind);
  const Enemy* waitFor = target == nullptr && !slashSeen_ ? NearestLiving(battle, at) : nullptr;
  if (score.IsActive()) {
    if (!score.GetRingPositions().empty()) PlayRings(score, in);
    if (target != nullptr) TurnCameraTo(battle, YawAngle(Flat(target->GetPosition() - at)), in);
    return;
  }
  // A hit is part of the game too; only once it has been taken does the
  // player dodge what comes.
  if (hitTaken_ && !spaceDown_ && !player.IsInvincible() && ThreatNear(battle, at)) {
    in.space = true;
    return;
  }
  if (battle.IsStopperOpen() && player.IsStageGaugeFull()) {
    const Vector3& p = battle.GetQuest()->GetStopperPoint();
    const Vector3 past{std::max(p.x + 8.0f, at.x), 0.0f, std::max(p.z + 8.0f, at.z)};
    WalkTo(battle, at, past, true, in);
    return;
  }
  if (waitFor != nullptr) {
    if (FlatDistance(waitFor->GetPosition(), at) > waitFor->GetRadius() + kSlashWait)
      WalkTo(battle, at, waitFor->GetPosition(), false, in);
    else
      TurnCameraTo(battle, YawAngle(Flat(waitFor->GetPosition() - at)), in);
    return;
  }
  if (target == nullptr) return;
  const Vector3 toTarget = Flat(target->GetPosition() - at);
  const float distance = toTarget.Length();
  if (player.GetMp() >= MSGuitar::kSoloMpCost && distance < kSoloReach) {
    in.right = !rightDown_;
    return;
  }
  if (distance > target->GetRadius() + kSwingGap) {
    WalkTo(battle, at, target->GetPosition(), distance > kDashDistance, in);
    return;
  }
  const Matrix& body = *player.GetBodyWorld();
  const float off = AngleBetweenXZ({body._31, body._32, body._33}, toTarget);
  if (std::fabs(off) > kFacingSlack) {
    WalkTo(battle, at, target->GetPosition(), false, in);
    return;
  }
  TurnCameraTo(battle, YawAngle(toTarget), in);
  in.left = !leftDown_;
}

void ScriptedPlayer::Lose(const BattleScene& battle, const Player& player, Inputs& in) {
  const Vector3 at = PositionOf(player);
  const Enemy* target = NearestLiving(battle, at);
  if (target == nullptr) return;
  // Pressed against its body, where a body attack cannot miss.
  if (FlatDistance(target->GetPosition(), at) > 1.0f) WalkTo(battle, at, target->GetPosition(), false, in);
}

void ScriptedPlayer::PlayRings(const MSGuitar& score, Inputs& in) {
  const float front = score.GetRingPositions().front();
  if (std::fabs(front - 1.0f) >= kRingWindow) return;
  const std::vector<int32_t>& colours = score.GetRingColours();
  const bool right = score.AreSoloRingsOut() && !colours.empty() && colours.front() == MSGuitar::kRightRing;
  if (right)
    in.right = !rightDown_;
  else
    in.left = !leftDown_;
}

bool ScriptedPlayer::ThreatNear(const BattleScene& battle, const Vector3& at) const {
  const Vector3 beamPoint{at.x, 2.0f, at.z};
  for (const std::unique_ptr<Enemy>& e : *battle.GetEnemyList()) {
    if (e->GetHp() <= 0 || e->IsRemoved()) continue;
    const float d = FlatDistance(e->GetPosition(), at);
    if (e->GetBeamRadius() != 0.0f) {
      for (const Matrix& beam : e->GetBeamMatrices())
        if ((beam.Translation() - beamPoint).Length() < e->GetBeamRadius() + 2.0f + kBeamMargin) return true;
    } else if (e->GetAttackRange() != 0.0f) {
      if (d < e->GetAttackRange() + 2.0f + kSectorMargin) return true;
    } else if (e->GetAttackPower() > 0 && d < e->GetRadius() + 2.0f + kBodyMargin) {
      return true;
    }
  }
  return false;
}

void ScriptedPlayer::WalkTo(const BattleScene& battle, const Vector3& from, const Vector3& to, bool dash,
                            Inputs& in) {
  Vector3 goal = to;
  const int here = AreaOf(from);
  const int there = AreaOf(to);
  if (here != there) goal = Opening(here, there > here ? here + 1 : here - 1);
  const Vector3 way = Flat(goal - from);
  if (way.Length() < 0.5f) return;
  TurnCameraTo(battle, YawAngle(way), in);
  in.w = true;
  in.shift = dash && battle.GetPlayer()->GetStamina() > kDashStaminaFloor;
}

void ScriptedPlayer::TurnCameraTo(const BattleScene& battle, float yawDegrees, Inputs& in) const {
  const float delta = Wrapped(yawDegrees - battle.GetCamera()->GetYaw());
  int pixels = static_cast<int>(std::lround(delta * kPixelsPerDegree));
  pixels = std::clamp(pixels, -kMaxPixelsPerFrame, kMaxPixelsPerFrame);
  if (std::abs(pixels) <= kDeadPixels) pixels = 0;
  in.moveCursor = true;
  in.cursorX = platform::kClientCentre.x + pixels;
  in.cursorY = platform::kClientCentre.y;
}

void ScriptedPlayer::RandomInputs(Inputs& in) {
  auto chance = [this](unsigned oneIn) { return random_() % oneIn == 0; };
  in.left = chance(4);
  in.right = chance(12);
  in.space = chance(25);
  in.shift = chance(6);
  in.w = chance(2);
  in.a = chance(5);
  in.s = chance(6);
  in.d = chance(5);
  in.moveCursor = true;
  if (chance(8)) {
    in.cursorX = static_cast<int>(random_() % platform::kClientWidth);
    in.cursorY = static_cast<int>(random_() % platform::kClientHeight);
  } else {
    in.cursorX = platform::kClientCentre.x + static_cast<int>(random_() % 201) - 100;
    in.cursorY = platform::kClientCentre.y + static_cast<int>(random_() % 41) - 20;
  }
}

void ScriptedPlayer::Apply(const Inputs& in) {
  platform::InjectKeyState(platform::kVkLButton, in.left);
  platform::InjectKeyState(platform::kVkRButton, in.right);
  platform::InjectKeyState(platform::kVkW, in.w);
  platform::InjectKeyState(platform::kVkA, in.a);
  platform::InjectKeyState(platform::kVkS, in.s);
  platform::InjectKeyState(platform::kVkD, in.d);
  platform::InjectKeyState(platform::kVkSpace, in.space);
  platform::InjectKeyState(platform::kVkShift, in.shift);
  if (in.moveCursor) platform::InjectCursorPos(in.cursorX, in.cursorY);
  leftDown_ = in.left;
  rightDown_ = in.right;
  spaceDown_ = in.space;
}
