/*
 * Turns GLSL sources into a vertex shader, an input layout, a pixel shader and optional pixel
 * variants, and binds them for drawing. Build is all or nothing: a part that cannot be made goes
 * through Fail, which reports it and releases the parts made before it.
 */
#include "framework/shader/FwShaderProgram.h"

#include <cstdio>
#include <string>

#include "framework/graphics/FwDirect3D.h"

bool FwShaderProgram::Build(const FwShaderSources& sources) {
  // Also empties the variant list, which is appended to below; old entries would otherwise shift
  // the numbering.
  Release();
  gpu::Device* device = FwDirect3D::GetInstance().GetDevice();
  if (!device) return false;
  const std::string name(sources.name);
  vertexShader_ = device->CreateVertexShader(sources.vertex, name + ".vs");
  if (!vertexShader_) return Fail(sources.name, "vertex shader");
  // Needs the vertex shader made above. The quad batch shader passes a null layout with count 0
  // and still needs an object back, or its build fails.
  inputLayout_ = device->CreateInputLayout(sources.layout, sources.layoutCount, vertexShader_.Get());
  if (!inputLayout_) return Fail(sources.name, "input layout");
  pixelShader_ =
      device->CreatePixelShader(sources.pixel, gpu::AllTexturesUseSampler(sources.samplerSlot), name + ".ps");
  if (!pixelShader_) return Fail(sources.name, "pixel shader");
  for (const std::string_view variant : sources.pixelVariants) {
    // The size is read before the new entry is added, so the first variant is named
    // ".variant1.ps", matching GetPixelVariant's numbering.
    pixelVariants_.push_back(device->CreatePixelShader(
        variant, gpu::AllTexturesUseSampler(sources.samplerSlot),
        name + ".variant" + std::to_string(pixelVariants_.size() + 1) + ".ps"));
    if (!pixelVariants_.back()) return Fail(sources.name, "pixel shader variant");
  }
  return true;
}

// The device has already written the compiler's log for a source that did
// not compile; this line says which shader it cost.
bool FwShaderProgram::Fail(std::string_view name, const char* part) {
  // A string_view need not end in a zero byte, so its length is passed along.
  std::fprintf(stderr, "shader '%.*s': %s failed, the shader stays empty\n", static_cast<int>(name.size()),
               name.data(), part);
  Release();
  return false;
}

void FwShaderProgram::Bind(gpu::Context& context) const {
  context.VSSetShader(vertexShader_.Get());
  context.IASetInputLayout(inputLayout_.Get());
  context.PSSetShader(pixelShader_.Get());
}

void FwShaderProgram::BindPixelShader(gpu::Context& context, size_t variant) const {
  gpu::PixelShader* const shader = GetPixelVariant(variant);
  context.PSSetShader(shader ? shader : pixelShader_.Get());
}

void FwShaderProgram::Release() {
  vertexShader_.Reset();
  inputLayout_.Reset();
  pixelShader_.Reset();
  pixelVariants_.clear();
}
