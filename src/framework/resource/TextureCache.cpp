#include "framework/resource/TextureCache.h"

TextureCache& TextureCache::GetInstance() {
  static TextureCache instance;
  return instance;
}

FwTexture* TextureCache::GetTexture(const std::string& path) {
  auto found = textures_.find(path);
  if (found != textures_.end()) return found->second.get();
  auto texture = std::make_unique<FwTexture>();
  // Cached images keep a single level; a failed load is cached as empty.
  texture->Load(path, false, false, false);
  return textures_.emplace(path, std::move(texture)).first->second.get();
}

void TextureCache::ReleaseAll() {
  for (auto& [path, texture] : textures_) texture->Release();
  textures_.clear();
}
