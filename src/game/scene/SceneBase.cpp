/*
 * Gives scenes their default behaviour. The hooks do nothing, report false or hand out empty
 * lists, so a scene overrides just what it needs. BeginDraw clears the frame, then fills and
 * uploads the camera constants.
 */
#include "game/scene/SceneBase.h"

#include "framework/graphics/FwDirect3D.h"
#include "framework/shader/FwShaderManager.h"
#include "platform/math/MathTypes.h"

namespace {

constexpr float kFieldOfViewY = 60.0f * kDegreesToRadians;
constexpr float kAspect = 16.0f / 9.0f;

}  // namespace

void SceneBase::ClearFrame() {
  FwDirect3D& d3d = FwDirect3D::GetInstance();
  gpu::Context* context = d3d.GetContext();
  // Without a context or either buffer the clear is skipped; BeginDraw still sets the camera.
  if (!context || !d3d.GetBackBuffer() || !d3d.GetDepthBuffer()) return;
  const float grey[4] = {0.3f, 0.3f, 0.3f, 1.0f};
  context->ClearRenderTargetView(d3d.GetBackBuffer()->GetRenderTargetView(), grey);
  context->ClearDepthStencilView(d3d.GetDepthBuffer()->GetDepthStencilView(),
                                 gpu::Clear::Depth | gpu::Clear::Stencil, 1.0f, 0);
}

Matrix SceneBase::ScenePerspective() {
  return Matrix::CreatePerspectiveFieldOfViewLH(kFieldOfViewY, kAspect, 0.01f, 1000.0f);
}

SceneBase::~SceneBase() = default;

void SceneBase::Init() {}
void SceneBase::Update() {}
void SceneBase::Draw() {}
void SceneBase::Release() {}
bool SceneBase::IsCleared() const { return false; }
bool SceneBase::IsStopperPassed() const { return false; }
// Points at the scene's own member, so it is never null and lasts as long as the scene.
const EnemyList* SceneBase::GetEnemyList() const { return &enemies_; }
const std::list<Vector3>* SceneBase::GetDefeatPositions() const { return &defeatPositions_; }

void SceneBase::BeginDraw() {
  ClearFrame();
  FwShaderManager& shaders = FwShaderManager::GetInstance();
  cbCamera& camera = shaders.CameraData();
  const Matrix view = Matrix::CreateLookAtLH({0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
  camera.g_mV = view;
  // Inverting the view gives back the eye, (0, 0, -10), so position and view cannot disagree.
  camera.g_CamPos = view.Invert().Translation();
  camera.g_mP = ScenePerspective();
  shaders.UploadCamera();
}
