// A checked view of one glTF accessor's values.
//
// Promises:
// - Construction checks the whole chain: the accessor, its buffer view and
//   buffer exist, the component type has a size, and every element the
//   accessor declares lies inside its buffer view, and the view inside its
//   buffer. IsValid reports the outcome; an invalid reader reads 0.
// - Values are addressed as single components i (not elements) counted from
//   the accessor's first byte; element i / components sits at the buffer
//   view's byte stride (tightly packed when the view gives none), so
//   interleaved data reads correctly. A stride smaller than one element is
//   refused. ComponentCount is the number of readable components; an i at or
//   beyond it reads 0.
// - GetInt reads 8-, 16- and 32-bit integers as stored (signed or unsigned
//   by type; 32-bit unsigned as its two's-complement int); other types 0.
//   GetFloat reads floats as stored and normalises 8- and 16-bit integers
//   (signed ones clamped at -1); other types 0.
//
// Lifecycle: borrows the model; valid while the model lives unchanged.
#pragma once
#include <cstddef>
#include <cstdint>

#include <tiny_gltf.h>

class GLTFAccessorReader {
 public:
  GLTFAccessorReader(const tinygltf::Model& model, int accessorIndex);

  bool IsValid() const { return data_ != nullptr; }
  // The accessor's element count; 0 when invalid.
  size_t ElementCount() const { return elementCount_; }
  // Number of elements times components per element; 0 when invalid.
  size_t ComponentCount() const { return componentCount_; }
  // Components per element (3 for VEC3 ...); 0 when invalid.
  int Components() const { return components_; }
  int ComponentType() const { return componentType_; }
  // The accessor's glTF type (TINYGLTF_TYPE_VEC3 ...); 0 when invalid.
  int Type() const { return type_; }

  int32_t GetInt(size_t i) const;
  float GetFloat(size_t i) const;

 private:
  const unsigned char* ComponentAt(size_t i) const;

  const unsigned char* data_ = nullptr;
  size_t elementCount_ = 0;
  size_t componentCount_ = 0;
  size_t stride_ = 0;
  size_t componentSize_ = 0;
  int components_ = 0;
  int componentType_ = 0;
  int type_ = 0;
};
