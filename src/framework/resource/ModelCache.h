// The process-wide, path-keyed store of models. GetModel loads a path on its
// first request and returns the same model afterwards; it never returns null:
// a file that fails to load stays cached as an empty model (draws nothing, no
// ray hits it) and is never tried again. Paths are compared byte by byte.
// Lifecycle: models live until ReleaseAll (called at shut-down and again by
// the destructor); every pointer handed out stays valid that long. The cache
// stays usable afterwards. Main thread only.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "framework/model/FwModel.h"

class ModelCache {
 public:
  static ModelCache& GetInstance();
  ~ModelCache() { ReleaseAll(); }

  FwModel* GetModel(const std::string& path);
  void ReleaseAll();
  size_t Size() const { return models_.size(); }

 private:
  ModelCache() = default;
  std::map<std::string, std::unique_ptr<FwModel>> models_;
};
