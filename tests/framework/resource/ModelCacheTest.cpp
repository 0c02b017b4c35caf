// The model cache: one object per exact path, failures cached as empty
// models, release and reload.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/resource/ModelCache.h"
#include "support/GltfTestDocument.h"
#include "support/GpuFixture.h"

namespace {

class ModelCacheTest : public GpuFixture {
 protected:
  void TearDown() override {
    ModelCache::GetInstance().ReleaseAll();
    GpuFixture::TearDown();
  }
};

}  // namespace

TEST_F(ModelCacheTest, OnePathOneModelAndFailuresStayCached) {
  ModelCache& cache = ModelCache::GetInstance();
  gltftest::ScratchFolder folder("cache");
  const std::string path = folder.Path("x.gltf");
  gltftest::TriangleDocument().Write(path);

  FwModel* first = cache.GetModel(path);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Nodes.size(), 1u);
  // The file is read once: a changed file does not change the cached model.
  std::filesystem::remove(path);
  EXPECT_EQ(cache.GetModel(path), first);
  EXPECT_EQ(first->Nodes.size(), 1u);

  // Keys are the bytes of the path.
  FwModel* upper = cache.GetModel(folder.Path("X.gltf"));
  FwModel* backslash = cache.GetModel(folder.Root() + "\\x.gltf");
  EXPECT_NE(upper, first);
  EXPECT_NE(backslash, first);
  EXPECT_NE(upper, backslash);
  EXPECT_EQ(cache.Size(), 3u);

  // A failed path is an empty model and is not tried again.
  const std::string late = folder.Path("late.gltf");
  FwModel* missing = cache.GetModel(late);
  ASSERT_NE(missing, nullptr);
  EXPECT_TRUE(missing->Nodes.empty());
  EXPECT_TRUE(missing->Materials.empty());
  gltftest::TriangleDocument().Write(late);
  EXPECT_EQ(cache.GetModel(late), missing);
  EXPECT_TRUE(missing->Nodes.empty());

  // Released twice, then asked again: the file is loaded anew.
  cache.ReleaseAll();
  cache.ReleaseAll();
  EXPECT_EQ(cache.Size(), 0u);
  EXPECT_EQ(cache.GetModel(late)->Nodes.size(), 1u);
}
