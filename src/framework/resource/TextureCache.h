// The process-wide, path-keyed store of every image the game draws.
// GetTexture loads a path on its first request and returns the same object
// afterwards; it never returns null: a file that fails to load stays cached
// as an empty texture and is never tried again.
// Lifecycle: textures live until ReleaseAll (called at shut-down and again by
// the destructor); afterwards the cache is empty and usable. Main thread.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "framework/graphics/FwTexture.h"

class TextureCache {
 public:
  static TextureCache& GetInstance();
  ~TextureCache() { ReleaseAll(); }

  FwTexture* GetTexture(const std::string& path);
  void ReleaseAll();
  size_t Size() const { return textures_.size(); }

 private:
  TextureCache() = default;
  std::map<std::string, std::unique_ptr<FwTexture>> textures_;
};
