/*
 * Gives bounds-checked access to the numbers of one glTF accessor as a flat run of components. The
 * constructor follows accessor, buffer view and buffer, and stores a pointer and layout only when
 * the whole range fits. GetInt and GetFloat then find the bytes through ComponentAt and convert
 * them by component type. The pointer leads into the model's own buffer, so the model must outlive
 * the reader and that buffer must not be resized.
 */
#include "framework/model/GLTFAccessorReader.h"

#include <algorithm>
#include <cstring>

namespace {

template <class T>
T Load(const unsigned char* p) {
  T value;
  std::memcpy(&value, p, sizeof(T));  // glTF data need not be aligned
  return value;
}

// Here and in ComponentsPerElement, 0 stands for an unknown type and makes the constructor give
// up.
size_t ComponentSize(int componentType) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
    case TINYGLTF_COMPONENT_TYPE_INT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
    case TINYGLTF_COMPONENT_TYPE_DOUBLE: return 8;
    default: return 0;
  }
}

int ComponentsPerElement(int type) {
  switch (type) {
    case TINYGLTF_TYPE_SCALAR: return 1;
    case TINYGLTF_TYPE_VEC2: return 2;
    case TINYGLTF_TYPE_VEC3: return 3;
    case TINYGLTF_TYPE_VEC4: return 4;
    case TINYGLTF_TYPE_MAT2: return 4;
    case TINYGLTF_TYPE_MAT3: return 9;
    case TINYGLTF_TYPE_MAT4: return 16;
    default: return 0;
  }
}

// offset + size <= limit, without overflow.
bool Fits(size_t offset, size_t size, size_t limit) { return offset <= limit && size <= limit - offset; }

}  // namespace

// An early return leaves the members at their initial values, since they are assigned together at
// the end.
GLTFAccessorReader::GLTFAccessorReader(const tinygltf::Model& model, int accessorIndex) {
  if (accessorIndex < 0 || static_cast<size_t>(accessorIndex) >= model.accessors.size()) return;
  const tinygltf::Accessor& accessor = model.accessors[accessorIndex];
  if (accessor.bufferView < 0 || static_cast<size_t>(accessor.bufferView) >= model.bufferViews.size()) return;
  const tinygltf::BufferView& view = model.bufferViews[accessor.bufferView];
  if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= model.buffers.size()) return;
  const tinygltf::Buffer& buffer = model.buffers[view.buffer];
  if (!Fits(view.byteOffset, view.byteLength, buffer.data.size())) return;

  const size_t componentSize = ComponentSize(accessor.componentType);
  const int components = ComponentsPerElement(accessor.type);
  if (componentSize == 0 || components == 0) return;
  const size_t elementSize = componentSize * static_cast<size_t>(components);
  // A stride of 0 means tightly packed: a VEC3 of floats then steps by 12 bytes.
  const size_t stride = view.byteStride != 0 ? view.byteStride : elementSize;
  if (stride < elementSize) return;

  // The last element must end inside the view.
  if (accessor.byteOffset > view.byteLength) return;
  if (accessor.count > 0) {
    const size_t room = view.byteLength - accessor.byteOffset;
    // Dividing avoids the overflow that count * stride could cause. The last element needs no
    // padding after it: with 12-byte elements and stride 16, 44 bytes hold three, since (44 - 12)
    // / 16 is 2, while 43 bytes hold only two.
    if (room < elementSize || (accessor.count - 1) > (room - elementSize) / stride) return;
  }

  data_ = buffer.data.data() + view.byteOffset + accessor.byteOffset;
  elementCount_ = accessor.count;
  componentCount_ = accessor.count * static_cast<size_t>(components);
  stride_ = stride;
  componentSize_ = componentSize;
  components_ = components;
  componentType_ = accessor.componentType;
  type_ = accessor.type;
}

// Index i counts components, not elements. With VEC3 floats at stride 16, i = 7 is element 2,
// component 1, at byte 2 * 16 + 1 * 4 = 36.
const unsigned char* GLTFAccessorReader::ComponentAt(size_t i) const {
  if (i >= componentCount_) return nullptr;
  const size_t element = i / static_cast<size_t>(components_);
  const size_t component = i % static_cast<size_t>(components_);
  return data_ + element * stride_ + component * componentSize_;
}

int32_t GLTFAccessorReader::GetInt(size_t i) const {
  const unsigned char* p = ComponentAt(i);
  if (!p) return 0;
  switch (componentType_) {
    case TINYGLTF_COMPONENT_TYPE_BYTE: return Load<int8_t>(p);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return Load<uint8_t>(p);
    case TINYGLTF_COMPONENT_TYPE_SHORT: return Load<int16_t>(p);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return Load<uint16_t>(p);
    case TINYGLTF_COMPONENT_TYPE_INT:
    // Unsigned values from 2^31 up come out negative, 4294967295 as -1, and ReadFaces then refuses
    // them like other negative indices.
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return Load<int32_t>(p);
    default: return 0;
  }
}

// Integers of 8 and 16 bits are scaled to -1 ... 1 or 0 ... 1, so a colour byte of 255 reads as 1.
// Component types without a case read as 0, like an index past the end.
float GLTFAccessorReader::GetFloat(size_t i) const {
  const unsigned char* p = ComponentAt(i);
  if (!p) return 0.0f;
  switch (componentType_) {
    // The lowest value, -128, would give about -1.008, so the result is clamped; -127 already
    // gives exactly -1.
    case TINYGLTF_COMPONENT_TYPE_BYTE: return std::max(Load<int8_t>(p) / 127.0f, -1.0f);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return Load<uint8_t>(p) / 255.0f;
    case TINYGLTF_COMPONENT_TYPE_SHORT: return std::max(Load<int16_t>(p) / 32767.0f, -1.0f);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return Load<uint16_t>(p) / 65535.0f;
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return Load<float>(p);
    default: return 0.0f;
  }
}
