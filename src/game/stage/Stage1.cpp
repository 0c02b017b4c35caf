/*
 * Update changes the vertices on the CPU and uploads them; the draw methods read the stage's state
 * without changing it. collisionStep ties the parts together: it starts at 1, rises by one with
 * each break, and picks the collision model, the stopper still drawn and the stopper whose shards
 * fly. While `breaking` is set the scroll stands still, so the shards' texture coordinates stay in
 * step with the wall they came from. The build steps share one random generator, so their order
 * decides the layout.
 */
#include "game/stage/Stage1.h"

#include "framework/graphics/FwDirect3D.h"
#include "framework/resource/DataLayout.h"
#include "framework/resource/ModelCache.h"
#include "framework/resource/TextureCache.h"
#include "framework/shader/FwShaderManager.h"
#include "platform/Random.h"

namespace {

constexpr uint32_t kStride = sizeof(FwEffectVertex);
constexpr uint32_t kQuadBytes = 4 * kStride;
const Vector4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Vector3 kStartPosition{0.0f, 0.0f, 15.0f};
const Vector3 kStopperOrigins[2] = {{-3.0f, -7.0f, 150.0f}, {225.0f, -7.0f, 290.0f}};
constexpr float kStopperTurns[2] = {3.14159265f, 4.712389f};
// One fewer than Stage1::kGridColumns, since a shard spans two neighbouring grid columns; 15
// across and 10 rows give the 150 of kShardCount.
constexpr int kShardColumns = 15;

// The blades sway together: each update moves the top corners by the step of
// the span the update's count falls in; the 421st update rests and starts
// the cycle again. The steps sum to zero over a cycle.
struct SwaySpan {
  int lastCount;
  float step;
};
// Entries must stay in ascending lastCount, because the first one that reaches the count is taken.
// At the ends of the spans the offset is 0.6, -0.3, 0.3, 0, 1.2 and 0 again.
constexpr SwaySpan kSway[] = {
    {60, 0.01f}, {150, -0.01f}, {210, 0.01f}, {240, -0.01f}, {300, 0.02f}, {420, -0.01f},
};
constexpr int kSwayCycle = 421;

// The shards fly apart ever faster, up to one unit per frame, and fade by
// 0.01 per frame; the scroll advances by a base rate plus the kills' share.
constexpr float kBreakAcceleration = 0.02f;
constexpr float kBreakSpeedMax = 1.0f;
constexpr float kShardFade = 0.01f;
constexpr float kScrollBase = 0.001f;
constexpr float kScrollPerKill = 0.002f;

// One draw from the game generator, its own statement each time.
int RandBelow(int modulus) { return platform::GameRand() % modulus; }

float WidthScale() {
  // Step 0 gives 1.3 and step 4 gives 0.9, 0.1 apart.
  const int step = RandBelow(5);
  return 1.0f - (static_cast<float>(step) * 0.1f - 0.3f);
}

// The grid point vertex `corner` (strip order) of shard k stands on.
int ShardGridPoint(int k, int corner) {
  // Shard 17 is row 1, column 2, so its corners 0 to 3 stand on grid points 35, 34, 19 and 18:
  // upper row first, higher column first.
  const int r = k / kShardColumns;
  const int c = k % kShardColumns;
  static constexpr int kRowUp[4] = {1, 1, 0, 0};
  static constexpr int kColumnUp[4] = {1, 0, 1, 0};
  return (r + kRowUp[corner]) * Stage1::kGridColumns + c + kColumnUp[corner];
}

FwEffectVertex Vertex(float x, float y, float u, float v) { return {{x, y, 0.0f}, {u, v}, kWhite}; }

// The two triangles of each of `quads` four-vertex strips (top-left,
// top-right, bottom-left, bottom-right), for drawing many quads at once.
void CreateQuadIndexBuffer(FwBuffer& buffer, uint32_t quads) {
  std::vector<uint32_t> indices;
  indices.reserve(static_cast<size_t>(quads) * 6);
  // The order 2, 1, 3 gives the second triangle the winding it has in a strip; quad 1 becomes 4,
  // 5, 6, 6, 5, 7.
  for (uint32_t q = 0; q < quads; ++q)
    for (uint32_t corner : {0u, 1u, 2u, 2u, 1u, 3u}) indices.push_back(4 * q + corner);
  gpu::SubresourceData data;
  data.sysMem = indices.data();
  buffer.Create(gpu::Bind::IndexBuffer, static_cast<uint32_t>(indices.size() * sizeof(uint32_t)), gpu::Usage::Default,
                &data);
}

void BindQuads(gpu::Context* context, const FwBuffer& vertices, const FwBuffer& indices, const FwTexture* texture) {
  gpu::Buffer* vertexBuffer = vertices.GetBuffer();
  const uint32_t offset = 0;
  context->IASetVertexBuffers(0, 1, &vertexBuffer, &kStride, &offset);
  context->IASetIndexBuffer(indices.GetBuffer(), gpu::Format::R32_UInt, 0);
  context->IASetPrimitiveTopology(gpu::Topology::TriangleList);
  gpu::ShaderResourceView* view = texture ? texture->GetShaderResourceView() : nullptr;
  context->PSSetShaderResources(0, 1, &view);
}

void CreateVertexBuffer(FwBuffer& buffer, const void* vertices, uint32_t bytes) {
  gpu::SubresourceData data;
  data.sysMem = vertices;
  buffer.Create(gpu::Bind::VertexBuffer, bytes, gpu::Usage::Default, &data);
}

void BindStrip(gpu::Context* context, const FwBuffer& buffer, const FwTexture* texture) {
  gpu::Buffer* vertexBuffer = buffer.GetBuffer();
  const uint32_t offset = 0;
  context->IASetVertexBuffers(0, 1, &vertexBuffer, &kStride, &offset);
  context->IASetPrimitiveTopology(gpu::Topology::TriangleStrip);
  gpu::ShaderResourceView* view = texture ? texture->GetShaderResourceView() : nullptr;
  context->PSSetShaderResources(0, 1, &view);
}

void SetBlend(gpu::Context* context, gpu::BlendState* state) {
  const float factor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  context->OMSetBlendState(state, factor, 0xFFFFFFFFu);
}

}  // namespace

Stage1::Stage1() {
  ModelCache& models = ModelCache::GetInstance();
  stageModel = models.GetModel(data_layout::kStageModel);
  sandModel = models.GetModel(data_layout::kSandModel);
  currentCollisionModel = models.GetModel(data_layout::kStageCollisionModels[0]);
  collisionStep = 1;
  modelWorld = Matrix::Identity;
  SetCollisionModel(currentCollisionModel);
  SetStartPosition(kStartPosition);

  grassTexture = TextureCache::GetInstance().GetTexture(data_layout::kGrassImage);
  // The blades, the crack grid and the shards take their random numbers in this order, so swapping
  // them would change the layout. BuildShards also reads the grid that BuildCrackGrid fills, and
  // the stopper position below needs the matrices from BuildStoppers.
  BuildBlades();
  BuildStoppers();
  shardTexture = TextureCache::GetInstance().GetTexture(data_layout::kStopperBreakImage);
  BuildCrackGrid();
  BuildShards();
  SetStopperPosition(stopperWorlds[0].Translation());
  CreateStates();
}

Stage1::~Stage1() {
  fieldBuffer.Release();
  fieldIndexBuffer.Release();
  stopperBuffer.Release();
  shardBuffer.Release();
  shardIndexBuffer.Release();
}

void Stage1::BuildBlades() {
  for (Matrix& blade : bladeMatrices) {
    // x falls in 271 to 570 and z in 150 to 449, in whole units. The draws are separate statements
    // because C++ leaves the evaluation order of function arguments open.
    const float x = static_cast<float>(570 - RandBelow(300));
    const float z = static_cast<float>(150 + RandBelow(300));
    const float yaw = static_cast<float>(RandBelow(360)) * kDegreesToRadians;
    const float sx = WidthScale();
    const float sy = WidthScale();
    blade = Matrix::CreateScale(sx, sy, 0.0f) * Matrix::CreateRotationY(yaw) * Matrix::CreateTranslation(x, 0.0f, z);
  }
  bladeVertices = {Vertex(swayOffset, bladeHeight, 0.0f, 0.0f), Vertex(swayOffset + bladeWidth, bladeHeight, 1.0f, 0.0f),
                   Vertex(0.0f, 0.0f, 0.0f, 1.0f), Vertex(bladeWidth, 0.0f, 1.0f, 1.0f)};
  CreateQuadIndexBuffer(fieldIndexBuffer, kBladeCount);
  // Must come before the buffer is created: PlaceField sizes fieldVertices, and the buffer takes
  // its size from it.
  PlaceField();
  CreateVertexBuffer(fieldBuffer, fieldVertices.data(),
                     static_cast<uint32_t>(fieldVertices.size() * sizeof(FwEffectVertex)));
}

void Stage1::BuildStoppers() {
  stopperTexture = TextureCache::GetInstance().GetTexture(data_layout::kStopperImage);
  for (int i = 0; i < 2; ++i)
    stopperWorlds[i] = Matrix::CreateRotationY(kStopperTurns[i]) * Matrix::CreateTranslation(kStopperOrigins[i]);
  stopperVertices = {Vertex(stopperHalfWidth, stopperHeight, 0.0f, 0.0f),
                     Vertex(-stopperHalfWidth, stopperHeight, 1.0f, 0.0f), Vertex(stopperHalfWidth, 0.0f, 0.0f, 1.0f),
                     Vertex(-stopperHalfWidth, 0.0f, 1.0f, 1.0f)};
  CreateVertexBuffer(stopperBuffer, stopperVertices.data(), kQuadBytes);
}

// The outer columns and rows stay on the stopper's edges; the inner ones are
// jittered so the cracks look irregular.
void Stage1::BuildCrackGrid() {
  // The 15 here and the 10 below are the gaps between 16 columns and 11 rows. Columns are 9.33
  // apart and shift by at most 3, rows are 5 apart and shift by at most 1, so neighbours cannot
  // cross.
  const float columnWidth = (2.0f * stopperHalfWidth) / 15.0f;
  for (int i = 0; i < kGridPoints; ++i) {
    const int c = i % kGridColumns;
    int jitter = 0;
    if (c > 0 && c < kGridColumns - 1) jitter = RandBelow(7) - 3;
    gridX[i] = static_cast<int>(columnWidth * static_cast<float>(c) - stopperHalfWidth + static_cast<float>(jitter));
  }
  const float rowHeight = stopperHeight / 10.0f;
  // A loop of its own keeps all the column draws ahead of the row draws in the random sequence.
  // Row 0 is the bottom edge.
  for (int i = 0; i < kGridPoints; ++i) {
    const int r = i / kGridColumns;
    int jitter = 0;
    if (r > 0 && r < kGridRows - 1) jitter = RandBelow(3) - 1;
    gridY[i] = static_cast<int>(rowHeight * static_cast<float>(r) + static_cast<float>(jitter));
  }
}

void Stage1::BuildShards() {
  for (int k = 0; k < kShardCount; ++k)
    for (int corner = 0; corner < 4; ++corner) {
      const int p = ShardGridPoint(k, corner);
      // The zero texture coordinates are placeholders; AdvanceShards writes the real ones in the
      // same update that starts a break, before the shards are drawn.
      shardVertices[4 * k + corner] =
          Vertex(static_cast<float>(gridX[p]), static_cast<float>(gridY[p]), 0.0f, 0.0f);
    }
  CreateVertexBuffer(shardBuffer, shardVertices.data(), sizeof shardVertices);
  CreateQuadIndexBuffer(shardIndexBuffer, kShardCount);
  killRatio = 0.0f;
  for (Vector3& velocity : shardVelocities) {
    const int sideways = RandBelow(11);
    const int upward = RandBelow(5);
    const int across = RandBelow(11);
    // Movement per unit of breakOffset: sideways and across run from -0.5 to 0.5, upward from 0 to
    // 0.4, so no shard is thrown downward.
    velocity = {static_cast<float>(sideways - 5) / 10.0f, static_cast<float>(upward) / 10.0f,
                static_cast<float>(across - 5) / 10.0f};
  }
  breakOffset = 0.0f;
  breakSpeed = 0.0f;
  shardAlpha = 1.0f;
  breaking = false;
}

void Stage1::CreateStates() {
  FwDirect3D& d3d = FwDirect3D::GetInstance();
  // cullBackState and alphaBlendState serve only to end the effects drawing, which sets these
  // fixed states instead of saving the caller's.
  cullNoneState = d3d.CreateRasterizerState(1, 3, true, false);
  cullBackState = d3d.CreateRasterizerState(3, 3, true, false);
  additiveBlendState = d3d.CreateBlendState(2);
  alphaBlendState = d3d.CreateBlendState(1);
  opaqueBlendState = d3d.CreateBlendState(FwDirect3D::kBlendOpaque);
}

void Stage1::Update(bool& stopperBroken) {
  if (stopperBroken) {
    // Cleared through the reference, so one raised flag starts one break and not a new one on each
    // update.
    stopperBroken = false;
    Break();
  }
  AdvanceSway();
  // The quad shows half the texture's width, from scrollU to scrollU + 0.5. It is written before
  // the scroll advances, so a moving picture trails GetScrollU by one step.
  stopperVertices[0].texCoord = {scrollU, 0.0f};
  stopperVertices[1].texCoord = {scrollU + scrollSpan, 0.0f};
  stopperVertices[2].texCoord = {scrollU, 1.0f};
  stopperVertices[3].texCoord = {scrollU + scrollSpan, 1.0f};
  stopperBuffer.WriteData(stopperVertices.data(), kQuadBytes);
  if (!breaking) AdvanceStopperScroll();
  if (breaking) {
    AdvanceShards();
    PlaceShards();
  }
}

void Stage1::Break() {
  // These resets also serve a break that comes while shards still fly: they start over, from the
  // newly broken stopper.
  breaking = true;
  breakOffset = 0.0f;
  breakSpeed = 0.0f;
  shardAlpha = 1.0f;
  if (collisionStep == 1) {
    currentCollisionModel = ModelCache::GetInstance().GetModel(data_layout::kStageCollisionModels[1]);
    SetStopperPosition(stopperWorlds[1].Translation());
  } else if (collisionStep == 2) {
    currentCollisionModel = ModelCache::GetInstance().GetModel(data_layout::kStageCollisionModels[2]);
  }
  SetCollisionModel(currentCollisionModel);
  // Raised last: the branches above test the step before the break, while GetShardStopperWorld and
  // DrawStopper expect the step after it.
  ++collisionStep;
}

void Stage1::AdvanceSway() {
  // Only the top corners move, so the blades stay rooted at y = 0. They show the offset left by
  // the previous update, as it is stepped further down.
  bladeVertices[0].position = {swayOffset, bladeHeight, 0.0f};
  bladeVertices[1].position = {swayOffset + bladeWidth, bladeHeight, 0.0f};
  ++swayCounter;
  if (swayCounter >= kSwayCycle) {
    swayCounter = 0;
  } else {
    for (const SwaySpan& span : kSway)
      if (swayCounter <= span.lastCount) {
        swayOffset += span.step;
        break;
      }
  }
  PlaceField();
  fieldBuffer.WriteData(fieldVertices.data(), static_cast<uint32_t>(fieldVertices.size() * sizeof(FwEffectVertex)));
}

void Stage1::PlaceField() {
  fieldVertices.resize(static_cast<size_t>(kBladeCount) * 4);
  for (int b = 0; b < kBladeCount; ++b)
    for (int corner = 0; corner < 4; ++corner) {
      // Blade 2's last corner is vertex 11, the numbering the index buffer relies on. Each
      // placement starts from the unplaced corners in bladeVertices, so it does not build on the
      // last update's result.
      FwEffectVertex& vertex = fieldVertices[4 * b + corner];
      vertex = bladeVertices[corner];
      vertex.position = Vector3::TransformAffine(bladeVertices[corner].position, bladeMatrices[b]);
    }
}

void Stage1::AdvanceStopperScroll() {
  scrollU += killRatio * kScrollPerKill + kScrollBase;
  // The excess is dropped and the scroll resumes at 0.5, the value it started from, not at 0.
  if (scrollU > 1.0f) scrollU = scrollSpan;
}

void Stage1::AdvanceShards() {
  // Alpha is tested before this update's fade is taken off, so a break ends one update after alpha
  // drops below zero. The loop still runs on that update, but its result is not drawn.
  if (shardAlpha < 0.0f) breaking = false;
  for (int k = 0; k < kShardCount; ++k)
    for (int corner = 0; corner < 4; ++corner) {
      const int p = ShardGridPoint(k, corner);
      FwEffectVertex& vertex = shardVertices[4 * k + corner];
      // This equals 1 - 2u, with u the standing stopper's coordinate at the same point, so the
      // shards follow its scroll. With scrollU at 0.5, x = 70 gives 0 where the stopper's u is
      // 0.5, and x = -70 gives -1 where it is 1.
      vertex.texCoord = {(static_cast<float>(gridX[p]) + stopperHalfWidth) / (2.0f * stopperHalfWidth) - 2.0f * scrollU,
                         static_cast<float>(gridY[p]) / stopperHeight};
      vertex.color = {1.0f, 1.0f, 1.0f, shardAlpha};
    }
  // The speed is added before it grows, so the offset runs 0, 0.02, 0.06, 0.12 and the shards
  // start out unmoved. The speed reaches its cap after about 50 updates.
  breakOffset += breakSpeed;
  breakSpeed += kBreakAcceleration;
  if (breakSpeed > kBreakSpeedMax) breakSpeed = kBreakSpeedMax;
  shardAlpha -= kShardFade;
}

const Matrix* Stage1::GetShardStopperWorld() const {
  if (!breaking) return nullptr;
  // Break has raised the step already, so 2 means the first stopper broke and 3 the second. From
  // step 4 on there is no wall left to shed shards.
  if (collisionStep == 2) return &stopperWorlds[0];
  if (collisionStep == 3) return &stopperWorlds[1];
  return nullptr;
}

void Stage1::Draw() {
  // DrawSand leaves lighting off and DrawLand switches it on again, so this order decides what
  // later draws with the shader find.
  DrawSand();
  DrawLand();
}

void Stage1::DrawSand() {
  FwStandardShader& shader = FwShaderManager::GetInstance().GetStandardShader();
  shader.SetToDevice();
  const float plain[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  shader.ObjectConstants.Data().g_LightEnable = 0;
  shader.World = modelWorld;
  shader.DrawModel(sandModel, plain, nullptr);
}

void Stage1::DrawLand() {
  FwStandardShader& shader = FwShaderManager::GetInstance().GetStandardShader();
  shader.SetToDevice();
  const float plain[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  shader.ObjectConstants.Data().g_LightEnable = 1;
  shader.World = modelWorld;
  // Blending an opaque surface over what lies behind gives its own colour,
  // at the cost of reading every pixel behind it on the software renderer.
  gpu::Context* context = FwDirect3D::GetInstance().GetContext();
  float factor[4];
  uint32_t mask = 0;
  const gpu::Ref<gpu::BlendState> callers = context->OMGetBlendState(factor, &mask);
  context->OMSetBlendState(opaqueBlendState.Get(), factor, mask);
  shader.DrawModel(stageModel, plain, nullptr);
  context->OMSetBlendState(callers.Get(), factor, mask);
}

void Stage1::DrawOverSky() {
  DrawSand();
  FwShaderManager::GetInstance().GetStandardShader().ObjectConstants.Data().g_LightEnable = 1;
}

void Stage1::DrawEffects(const Vector3* /*eye*/) {
  gpu::Context* context = FwDirect3D::GetInstance().GetContext();
  FwEffectShader& shader = FwShaderManager::GetInstance().GetEffectShader();
  context->RSSetState(cullNoneState.Get());
  shader.SetToDevice();
  // The blades and the stopper draw with the caller's blend state. The shards come last because
  // DrawShards sets its own and ends on alpha blending.
  DrawBlades(shader, context);
  DrawStopper(shader, context);
  DrawShards(shader, context);
  context->RSSetState(cullBackState.Get());
}

// The whole field in one draw: its vertices are placed already.
void Stage1::DrawBlades(FwEffectShader& shader, gpu::Context* context) {
  shader.PerObjectData().g_mW = Matrix::Identity;
  shader.UploadPerObject();
  BindQuads(context, fieldBuffer, fieldIndexBuffer, grassTexture);
  context->DrawIndexed(static_cast<uint32_t>(kBladeCount) * 6, 0, 0);
}

void Stage1::DrawStopper(FwEffectShader& shader, gpu::Context* context) {
  // From step 3 on both walls are gone; before that, step - 1 is the index of the one still
  // standing.
  if (collisionStep != 1 && collisionStep != 2) return;
  shader.PerObjectData().g_mW = stopperWorlds[collisionStep - 1];
  shader.UploadPerObject();
  BindStrip(context, stopperBuffer, stopperTexture);
  context->Draw(4, 0);
}

// All shards go up once per frame, placed in the world (each one the broken
// stopper's world plus its offset, which moves it in world space), before
// the frame's drawing starts; they then draw at once.
void Stage1::PlaceShards() {
  const Matrix* stopper = GetShardStopperWorld();
  if (!stopper) return;
  for (int k = 0; k < kShardCount; ++k) {
    Matrix world = *stopper;
    // breakOffset is the whole distance so far, so each update starts from the stopper's matrix
    // again: a velocity of 0.5 at offset 0.12 moves a shard 0.06 units.
    world.Translation(world.Translation() + shardVelocities[k] * breakOffset);
    for (int corner = 0; corner < 4; ++corner) {
      FwEffectVertex& placed = placedShardVertices[4 * k + corner];
      placed = shardVertices[4 * k + corner];
      placed.position = Vector3::TransformAffine(placed.position, world);
    }
  }
  shardBuffer.WriteData(placedShardVertices.data(), sizeof placedShardVertices);
}

void Stage1::DrawShards(FwEffectShader& shader, gpu::Context* context) {
  if (!breaking) return;
  SetBlend(context, additiveBlendState.Get());
  // After a third break `breaking` is set but no stopper matches, so the draw is skipped while
  // alpha blending is still put back.
  if (GetShardStopperWorld()) {
    shader.PerObjectData().g_mW = Matrix::Identity;
    shader.UploadPerObject();
    BindQuads(context, shardBuffer, shardIndexBuffer, shardTexture);
    context->DrawIndexed(static_cast<uint32_t>(kShardCount) * 6, 0, 0);
  }
  SetBlend(context, alphaBlendState.Get());
}
