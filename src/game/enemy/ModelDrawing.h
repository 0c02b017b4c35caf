// How the enemies put a model on screen: the shader manager's standard
// shader gets the world matrix, then draws the model with a colour (added to
// the material's base colour, multiplying its alpha and emission, so
// (0, 0, 0, 1) leaves the model as authored and (0, 0, 0, a) fades it) and
// the nodes' own transforms.
//
// Promises:
// - DrawEnemyModel does nothing else: binding the shader is the caller's.
//   A null or empty model draws nothing.
// - While a recorder is set (tests only), each call is handed to it instead
//   of the shader, so the draws of an enemy can be checked without a GPU.
//
// Lifecycle: stateless apart from the recorder, which its setter replaces;
// set an empty one to draw again. Main thread only.
#pragma once
#include <functional>

#include "platform/math/MathTypes.h"

class FwModel;

void DrawEnemyModel(const FwModel* model, const Matrix& world, const Vector4& colour);

using EnemyModelDrawRecorder = std::function<void(const FwModel* model, const Matrix& world, const Vector4& colour)>;
void SetEnemyModelDrawRecorderForTest(EnemyModelDrawRecorder recorder);
