// The process-wide, path-keyed store of models. Models arrive with the model
// loader; until then the cache holds nothing and ReleaseAll has nothing to do.
#pragma once

class ModelCache {
 public:
  static ModelCache& GetInstance();
  ~ModelCache() { ReleaseAll(); }
  void ReleaseAll();

 private:
  ModelCache() = default;
};
