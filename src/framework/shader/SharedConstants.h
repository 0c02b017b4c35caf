// The constant layouts every shader shares: the camera (slot 7) and the
// lights (slot 8), owned and bound once by FwShaderManager.
//
// Promises:
// - cbCamera and cbLight are byte for byte the GPU blocks of the same name
//   (std140, matrices row by row as Matrix stores them); the offsets are
//   fixed below and checked at compile time, and the shaders declare the
//   blocks from the GLSL text here, so C++ and GLSL cannot drift apart.
// - Default construction gives the defaults the game starts with: identity
//   view and projection, fog off, the directional light straight down, no
//   point light in use.
//
// Lifecycle: plain data; copy freely.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/math/MathTypes.h"

// Register slots of the shared constants, in both shader stages.
inline constexpr uint32_t kCameraConstantsSlot = 7;
inline constexpr uint32_t kLightConstantsSlot = 8;
inline constexpr int kMaxPointLights = 100;

struct cbCamera {
  Matrix g_mV;  // view
  Matrix g_mP;  // projection
  Vector3 g_CamPos{0.0f, 0.0f, 0.0f};  // eye position in world space
  int32_t g_DistanceFogEnable = 0;
  Vector3 g_DistanceFogColor{1.0f, 1.0f, 1.0f};
  float g_DistanceFogDensity = 0.001f;
};

struct PointLight {
  Vector3 color{3.0f, 3.0f, 3.0f};
  float radius = 0.0f;
  Vector3 pos{0.0f, 0.0f, 0.0f};
  float tmp4 = 0.0f;  // pads the record to two registers
};

struct cbLight {
  Vector3 g_AmbientLight{0.0f, 0.0f, 0.0f};
  float padding0 = 0.0f;
  Vector3 g_DL_Dir{0.0f, -1.0f, 0.0f};  // the direction the light travels
  float padding1 = 0.0f;
  Vector3 g_DL_Color{1.0f, 1.0f, 1.0f};
  float padding2 = 0.0f;
  PointLight g_PL[kMaxPointLights];
  int32_t g_PL_Num = 0;  // point lights in use
  int32_t padding3[3] = {0, 0, 0};
};

static_assert(sizeof(cbCamera) == 160);
static_assert(offsetof(cbCamera, g_mV) == 0);
static_assert(offsetof(cbCamera, g_mP) == 64);
static_assert(offsetof(cbCamera, g_CamPos) == 128);
static_assert(offsetof(cbCamera, g_DistanceFogEnable) == 140);
static_assert(offsetof(cbCamera, g_DistanceFogColor) == 144);
static_assert(offsetof(cbCamera, g_DistanceFogDensity) == 156);

static_assert(sizeof(PointLight) == 32);
static_assert(offsetof(PointLight, radius) == 12);
static_assert(offsetof(PointLight, pos) == 16);
static_assert(offsetof(PointLight, tmp4) == 28);

static_assert(sizeof(cbLight) == 3264);
static_assert(offsetof(cbLight, g_AmbientLight) == 0);
static_assert(offsetof(cbLight, g_DL_Dir) == 16);
static_assert(offsetof(cbLight, g_DL_Color) == 32);
static_assert(offsetof(cbLight, g_PL) == 48);
static_assert(offsetof(cbLight, g_PL_Num) == 3248);

// The two blocks as every shader declares them (prepend to a shader source).
inline constexpr const char* kCameraConstantsGlsl = R"(
layout(std140, row_major, binding = CB_SLOT(7)) uniform cbCamera {
  mat4 g_mV;
  mat4 g_mP;
  vec3 g_CamPos;
  int g_DistanceFogEnable;
  vec3 g_DistanceFogColor;
  float g_DistanceFogDensity;
};
)";

inline constexpr const char* kLightConstantsGlsl = R"(
struct PointLight {
  vec3 color;
  float radius;
  vec3 pos;
  float tmp4;
};
layout(std140, row_major, binding = CB_SLOT(8)) uniform cbLight {
  vec3 g_AmbientLight;
  vec3 g_DL_Dir;
  vec3 g_DL_Color;
  PointLight g_PL[100];
  int g_PL_Num;
};
)";
