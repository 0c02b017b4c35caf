// The game's one stage: a desert canyon of three areas joined by two
// stoppers, with a field of 3000 swaying grass blades in the last one.
//
// Promises:
// - Construction loads the drawn models, the first collision model and the
//   textures through the caches and draws exactly 15,748 numbers from the
//   game generator, one per statement in a fixed order: five per blade (x,
//   z, yaw, width and height scale), one per inner crack column point (154),
//   one per inner crack row point (144), three per shard velocity (450).
// - Update consumes the battle's stopper-broken flag: a break swaps in the
//   next collision model, moves the stopper position to the next wall and
//   starts the shards of the broken stopper (flying apart, fading over about
//   101 frames, the scroll frozen meanwhile). A third break changes no model
//   and no stopper and shows no shards.
// - Update sways all blades together (a 421-frame cycle) and scrolls the
//   standing stopper's texture, faster as the kill ratio grows.
// - The field goes to the GPU as one mesh: every blade's quad placed by its
//   matrix on the CPU after the sway, one upload and one draw per frame,
//   the same picture as one draw per blade (a draw per blade stalls the
//   software renderer on every constant upload). The shards likewise: placed
//   on the CPU at their offsets from the broken stopper by Update, one
//   upload, one draw.
// - Draw shows the unlit sand and the lit ground; the ground and walls are
//   opaque throughout, so they draw without blending (the same pixels, no
//   read of the picture behind) and the caller's blend state is put back.
//   DrawLand is the ground and walls alone, DrawOverSky the sand alone
//   (blended: it fades into the sky's haze), leaving lighting switched on
//   as Draw does. The sand lies lower than the ground and only round it, so
//   the ground hides it the same in either order.
// - DrawEffects shows the blades, the standing stopper and the shards, with culling off, the shards added, and
//   puts back alpha blending and back-face culling.
// - Missing files draw nothing and a missing collision model is never hit.
//
// Lifecycle: built by the battle after the GPU and shaders are up; the
// destructor releases its buffers and render states (models and textures
// stay with their caches). Main thread only.
#pragma once
#include <array>
#include <vector>

#include "framework/graphics/FwBuffer.h"
#include "framework/shader/FwEffectShader.h"
#include "game/stage/Stage.h"
#include "platform/gpu/Gpu.h"

class FwTexture;

class Stage1 : public Stage {
 public:
  static constexpr int kBladeCount = 3000;
  static constexpr int kShardCount = 150;
  static constexpr int kGridColumns = 16;
  static constexpr int kGridRows = 11;
  static constexpr int kGridPoints = kGridColumns * kGridRows;

  Stage1();
  ~Stage1() override;
  Stage1(const Stage1&) = delete;
  Stage1& operator=(const Stage1&) = delete;

  void Update(bool& stopperBroken) override;
  void Draw() override;
  void DrawLand() override;
  void DrawOverSky() override;
  void DrawEffects(const Vector3* eye) override;
  void SetKillRatio(float ratio) override { killRatio = ratio; }

  // Read access for tests and benchmarks.
  int GetCollisionStep() const { return collisionStep; }
  const Matrix& GetBladeMatrix(int i) const { return bladeMatrices[i]; }
  const FwEffectVertex* GetBladeVertices() const { return bladeVertices.data(); }
  const std::vector<FwEffectVertex>& GetFieldVertices() const { return fieldVertices; }
  float GetSwayOffset() const { return swayOffset; }
  float GetScrollU() const { return scrollU; }
  const FwEffectVertex* GetStopperVertices() const { return stopperVertices.data(); }
  const Matrix& GetStopperWorld(int i) const { return stopperWorlds[i]; }
  int GetGridX(int i) const { return gridX[i]; }
  int GetGridY(int i) const { return gridY[i]; }
  const FwEffectVertex* GetShardVertices() const { return shardVertices.data(); }
  const Vector3& GetShardVelocity(int k) const { return shardVelocities[k]; }
  bool IsBreaking() const { return breaking; }
  float GetBreakOffset() const { return breakOffset; }
  float GetShardAlpha() const { return shardAlpha; }
  // The world of the stopper whose shards fly, or null when none show.
  const Matrix* GetShardStopperWorld() const;
  float GetKillRatio() const { return killRatio; }

 private:
  void BuildBlades();
  void BuildStoppers();
  void BuildCrackGrid();
  void BuildShards();
  void CreateStates();
  void Break();
  void AdvanceSway();
  void PlaceField();
  void AdvanceStopperScroll();
  void AdvanceShards();
  void PlaceShards();
  void DrawSand();
  void DrawBlades(FwEffectShader& shader, gpu::Context* context);
  void DrawStopper(FwEffectShader& shader, gpu::Context* context);
  void DrawShards(FwEffectShader& shader, gpu::Context* context);

  FwModel* stageModel = nullptr;
  FwModel* sandModel = nullptr;
  FwModel* currentCollisionModel = nullptr;
  Matrix modelWorld;

  std::array<FwEffectVertex, 4> bladeVertices{};
  // All blades placed, four corners each, and the two triangles of each.
  std::vector<FwEffectVertex> fieldVertices;
  FwBuffer fieldBuffer;
  FwBuffer fieldIndexBuffer;
  FwTexture* grassTexture = nullptr;
  std::array<Matrix, kBladeCount> bladeMatrices{};
  int swayCounter = 0;
  float swayOffset = 0.0f;
  float bladeWidth = 4.0f;
  float bladeHeight = 5.0f;

  int collisionStep = 1;

  float stopperHalfWidth = 70.0f;
  float stopperHeight = 50.0f;
  FwBuffer stopperBuffer;
  FwTexture* stopperTexture = nullptr;
  std::array<Matrix, 2> stopperWorlds{};
  float scrollU = 0.5f;
  float scrollSpan = 0.5f;
  std::array<FwEffectVertex, 4> stopperVertices{};

  FwTexture* shardTexture = nullptr;
  FwBuffer shardBuffer;
  FwBuffer shardIndexBuffer;
  std::array<FwEffectVertex, kShardCount * 4> shardVertices{};
  // shardVertices in the world, each shard moved by its velocity.
  std::array<FwEffectVertex, kShardCount * 4> placedShardVertices{};
  std::array<int, kGridPoints> gridX{};
  std::array<int, kGridPoints> gridY{};
  float killRatio = 0.0f;
  float breakOffset = 0.0f;
  float breakSpeed = 0.0f;
  std::array<Vector3, kShardCount> shardVelocities{};
  float shardAlpha = 1.0f;
  bool breaking = false;

  gpu::Ref<gpu::RasterizerState> cullNoneState;
  gpu::Ref<gpu::RasterizerState> cullBackState;
  gpu::Ref<gpu::BlendState> alphaBlendState;
  gpu::Ref<gpu::BlendState> opaqueBlendState;
  gpu::Ref<gpu::BlendState> additiveBlendState;
};
