// Zero-filled float storage for masks and canvases. It is taken from calloc,
// which hands out large blocks already zeroed, so a fresh full-screen layer
// costs nothing to clear (std::vector would write every element).
//
// Lifecycle: owns its block; copies duplicate it, moves hand it over.
#pragma once
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

class FloatBuffer {
 public:
  FloatBuffer() = default;
  explicit FloatBuffer(std::size_t count) : size_(count), data_(Allocate(count)) {}
  FloatBuffer(const FloatBuffer& other) : size_(other.size_), data_(Allocate(other.size_)) {
    if (size_ != 0) std::memcpy(data_, other.data_, size_ * sizeof(float));
  }
  FloatBuffer(FloatBuffer&& other) noexcept
      : size_(std::exchange(other.size_, 0)), data_(std::exchange(other.data_, nullptr)) {}
  FloatBuffer& operator=(FloatBuffer other) noexcept {
    std::swap(size_, other.size_);
    std::swap(data_, other.data_);
    return *this;
  }
  ~FloatBuffer() { std::free(data_); }

  std::size_t size() const { return size_; }
  float* data() { return data_; }
  const float* data() const { return data_; }
  float& operator[](std::size_t i) { return data_[i]; }
  const float& operator[](std::size_t i) const { return data_[i]; }

 private:
  static float* Allocate(std::size_t count) {
    if (count == 0) return nullptr;
    void* p = std::calloc(count, sizeof(float));
    if (p == nullptr) {
      // The generator cannot go on without memory; say so instead of crashing later.
      std::fputs("datagen: out of memory\n", stderr);
      std::abort();
    }
    return static_cast<float*>(p);
  }

  std::size_t size_ = 0;
  float* data_ = nullptr;
};
