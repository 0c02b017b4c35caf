#include "game/instrument/Instrument.h"

#include "framework/shader/FwShaderManager.h"

namespace {

// The prop keeps its own colours, never the body's tint.
constexpr float kNeutralColour[4] = {0.0f, 0.0f, 0.0f, 1.0f};

void DrawAt(FwModel* model, const Matrix& world) {
  FwStandardShader& shader = FwShaderManager::GetInstance().GetStandardShader();
  shader.World = world;
  shader.DrawModel(model, kNeutralColour, nullptr);
}

}  // namespace

void Instrument::Update(const Matrix& pickParent, const Matrix& guitarParent, const Matrix* pickLocalPose,
                        const Matrix* guitarLocalPose) {
  pickLocal = *pickLocalPose;
  guitarLocal = *guitarLocalPose;
  pickWorld = pickLocal * pickOffset * pickParent;
  guitarWorld = guitarLocal * guitarOffset * guitarParent;
}

void Instrument::Draw() {
  if (IsPickShown()) DrawAt(pickModel, pickWorld);
  DrawAt(guitarModel, guitarWorld);
}

// Blended poses carry -0.0 where the identity has 0, so the comparison is by
// value, never by bytes.
bool Instrument::IsIdentity(const Matrix& m) {
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      if (m.m[row][column] != Matrix::Identity.m[row][column]) return false;
    }
  }
  return true;
}

void Instrument::SetModels(FwModel* pick, FwModel* guitar) {
  pickModel = pick;
  guitarModel = guitar;
}

void Instrument::SetOffsets(const Matrix& pick, const Matrix& guitar) {
  pickOffset = pick;
  guitarOffset = guitar;
}
