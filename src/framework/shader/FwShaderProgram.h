// The compiled pair of shaders and the vertex input layout that each of the
// game's shaders draws with, built, reported and released one way.
//
// Promises:
// - Build compiles the vertex shader, makes the input layout against it and
//   compiles the pixel shader, in that order, stopping at the first that
//   fails. A failure writes one line naming the shader and the part that
//   failed to stderr (the device writes the compiler's log before it),
//   leaves the program empty and returns false. Without a device it returns
//   false quietly. Build on a built program starts clean.
// - A program may carry variants of its pixel shader (the same interface,
//   for draws that can take a cheaper path), numbered from 1 in the order
//   given; they are built after the pixel shader, and a failure fails the
//   program like any other part.
// - Bind puts the two shaders and the layout on the context (nulls when
//   empty, which draws nothing); it touches nothing else. BindPixelShader
//   switches to variant n, 0 (or a number past the variants) being the
//   pixel shader itself.
// - Release frees all three; it may be called any number of times.
//
// Lifecycle: a member of its shader; empty until Build, empty again after
// Release or a failed Build. Main thread only.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gpu/Gpu.h"

struct FwShaderSources {
  std::string_view name;  // names the shaders in messages and GL debug output
  std::string_view vertex;
  std::string_view pixel;
  const gpu::InputElementDesc* layout = nullptr;
  uint32_t layoutCount = 0;
  // Every texture the pixel shader reads samples through this sampler slot.
  uint8_t samplerSlot = 0;
  std::vector<std::string_view> pixelVariants = {};
};

class FwShaderProgram {
 public:
  FwShaderProgram() = default;
  FwShaderProgram(const FwShaderProgram&) = delete;
  FwShaderProgram& operator=(const FwShaderProgram&) = delete;

  bool Build(const FwShaderSources& sources);
  void Bind(gpu::Context& context) const;
  void BindPixelShader(gpu::Context& context, size_t variant) const;
  void Release();

  gpu::VertexShader* GetVertexShader() const { return vertexShader_.Get(); }
  gpu::PixelShader* GetPixelShader() const { return pixelShader_.Get(); }
  // Variant n (from 1), null when the program has none so numbered.
  gpu::PixelShader* GetPixelVariant(size_t n = 1) const {
    return n >= 1 && n <= pixelVariants_.size() ? pixelVariants_[n - 1].Get() : nullptr;
  }
  gpu::InputLayout* GetInputLayout() const { return inputLayout_.Get(); }

 private:
  bool Fail(std::string_view name, const char* part);

  gpu::Ref<gpu::VertexShader> vertexShader_;
  gpu::Ref<gpu::InputLayout> inputLayout_;
  gpu::Ref<gpu::PixelShader> pixelShader_;
  std::vector<gpu::Ref<gpu::PixelShader>> pixelVariants_;
};
