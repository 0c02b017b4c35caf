// Textures from files and the path-keyed cache: one object per path, quiet
// failures that are never retried, and a cache that can be emptied and used
// again.
#include <gtest/gtest.h>

#include "framework/graphics/FwTexture.h"
#include "framework/resource/TextureCache.h"
#include "support/SceneTestSupport.h"

namespace {

using scenetest::EncodePng;
using scenetest::ShaderFixture;
using scenetest::TempFolder;
using scenetest::WriteBytes;

// Each test writes its own images into a temporary folder and asks the process-wide cache for them
// by path string. Only ShaderFixture stands between one test and the next, so a test that checks
// Size() counts from an empty cache and must account for every path it has requested, failed ones
// included.
class TextureCacheTest : public ShaderFixture {
 protected:
  // A 3 x 2 image: its own size and its top-left texel are what a load keeps.
  std::string WriteImage(const std::string& name) {
    // 3 * 2 * 4 = 24 bytes, four per texel; the five texels not set below stay transparent black.
    std::vector<uint8_t> rgba(3 * 2 * 4, 0);
    rgba[0] = 255;  // top-left texel red
    rgba[3] = 255;
    const std::string path = folder / name;
    // EXPECT rather than ASSERT, because a fatal gtest assertion returns without a value and
    // cannot be used in a function that returns the path.
    EXPECT_TRUE(WriteBytes(path, EncodePng(3, 2, rgba)));
    return path;
  }

  TextureCache& Cache() { return TextureCache::GetInstance(); }
  TempFolder folder;
};

TEST_F(TextureCacheTest, APathLoadsOnceAndKeepsItsSizePathAndSingleLevel) {
  const std::string path = WriteImage("a.png");
  FwTexture* first = Cache().GetTexture(path);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->GetShaderResourceView(), nullptr);
  EXPECT_EQ(first->GetDescription().width, 3u);
  EXPECT_EQ(first->GetDescription().height, 2u);
  // A cached request asks for no mip chain: an image of this same size gets 2 levels in the mip
  // test further down.
  EXPECT_EQ(first->GetDescription().mipLevels, 1u);
  EXPECT_EQ(first->GetDescription().format, gpu::Format::R8G8B8A8_UNorm);
  EXPECT_EQ(first->GetPath(), path);
  EXPECT_EQ(first->GetRenderTargetView(), nullptr);

  std::filesystem::remove(path);  // a second request must not need the file
  // Comparing pointers shows that the very same object comes back, not an equal copy loaded anew.
  EXPECT_EQ(Cache().GetTexture(path), first);
}

TEST_F(TextureCacheTest, PathsThatDifferInCaseOrSeparatorAreDifferentEntries) {
  const std::string path = WriteImage("b.png");
  FwTexture* plain = Cache().GetTexture(path);
  std::string upper = path;
  // "b.png" is five characters long, so size() - 5 is the index of the "b".
  upper.replace(upper.size() - 5, 1, "B");
  std::string doubled = path;
  // Turns ".../b.png" into "...//b.png": usually the same file to the file system, but another key
  // string.
  doubled.insert(doubled.rfind('/'), "/");
  EXPECT_NE(Cache().GetTexture(upper), plain);
  EXPECT_NE(Cache().GetTexture(doubled), plain);
  // The count holds whether or not the altered paths open a file, since a failed load takes up an
  // entry too.
  EXPECT_EQ(Cache().Size(), 3u);
}

TEST_F(TextureCacheTest, AFailedLoadIsCachedEmptyAndNeverRetried) {
  const std::string path = folder / "late.png";
  // The request has to come before the file exists, so that the failure is what gets cached under
  // this path.
  FwTexture* missing = Cache().GetTexture(path);
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->GetShaderResourceView(), nullptr);
  EXPECT_TRUE(missing->GetPath().empty());

  WriteImage("late.png");  // the file appears: the cache does not look again
  EXPECT_EQ(Cache().GetTexture(path), missing);
  EXPECT_EQ(missing->GetShaderResourceView(), nullptr);
}

TEST_F(TextureCacheTest, ReleaseAllTwiceThenTheNextRequestLoadsAgain) {
  const std::string path = WriteImage("c.png");
  // Puts a failed, empty entry beside the loaded one, so ReleaseAll has to deal with both kinds.
  Cache().GetTexture(folder / "absent.png");
  ASSERT_NE(Cache().GetTexture(path)->GetShaderResourceView(), nullptr);
  Cache().ReleaseAll();
  EXPECT_EQ(Cache().Size(), 0u);
  Cache().ReleaseAll();
  EXPECT_EQ(Cache().Size(), 0u);

  FwTexture* again = Cache().GetTexture(path);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again->GetShaderResourceView(), nullptr);
  EXPECT_EQ(again->GetDescription().width, 3u);
}

TEST_F(TextureCacheTest, BadFilesLoadAsEmptyTextures) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  // One row of 8193 texels, a single texel over the limit, at four bytes each.
  std::vector<uint8_t> wide(8193 * 4, 255);
  std::vector<uint8_t> good = EncodePng(2, 2, std::vector<uint8_t>(16, 200));
  std::vector<uint8_t> corrupt = good;
  // A PNG ends with a 12-byte IEND chunk (length, type and CRC, four bytes each), so the 13th byte
  // from the end belongs to the chunk before it. Flipping one bit there leaves the pixel data
  // intact and spoils only its checksum.
  corrupt[corrupt.size() - 13] ^= 1;  // the last byte of the IDAT chunk's CRC
  const Case cases[] = {
      {"empty file", {}},
      {"not an image", {'h', 'e', 'l', 'l', 'o', ' ', 'p', 'n', 'g'}},
      {"cut short", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)},
      {"wider than 8192", EncodePng(8193, 1, wide)},
      {"header claims more than 8192", EncodePng(2, 2, std::vector<uint8_t>(16, 9), 9000)},
      {"pixel data fails its CRC", corrupt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case name becomes the file name, so every case has its own cache key and cannot be
    // answered by the entry of an earlier one.
    const std::string path = folder / (std::string(c.name) + ".png");
    ASSERT_TRUE(WriteBytes(path, c.bytes));
    FwTexture texture;
    // The same file is tried twice: a direct Load reports the failure as false, while the cache
    // shows it only through an empty texture.
    EXPECT_FALSE(texture.Load(path, false, false, false));
    EXPECT_EQ(texture.GetShaderResourceView(), nullptr);
    EXPECT_TRUE(texture.GetPath().empty());
    FwTexture* cached = Cache().GetTexture(path);
    ASSERT_NE(cached, nullptr) << "a failed load is cached empty";
    EXPECT_EQ(cached->GetShaderResourceView(), nullptr);
  }
}

TEST_F(TextureCacheTest, ALoadStartsByEmptyingTheTextureAndAnEmptyPathFails) {
  FwTexture texture;
  // This load must succeed, or the checks below would pass on a texture that never held anything
  // to empty.
  ASSERT_TRUE(texture.Load(WriteImage("d.png"), false, false, false));
  EXPECT_FALSE(texture.Load("", false, false, false));
  EXPECT_EQ(texture.GetShaderResourceView(), nullptr);
  EXPECT_TRUE(texture.GetPath().empty());
}

TEST_F(TextureCacheTest, LoadHonoursRenderTargetAndMipRequests) {
  FwTexture texture;
  ASSERT_TRUE(texture.Load(WriteImage("e.png"), true, false, true));
  EXPECT_NE(texture.GetRenderTargetView(), nullptr);
  EXPECT_EQ(texture.GetDescription().mipLevels, 2u) << "3 x 2 has levels 3 x 2 and 1 x 1";
}

// A typeless format fixes only the 32-bit size, which lets one texture be read as a float by
// shaders and written as depth through a second view.
TEST_F(TextureCacheTest, TheDepthBufferGetsFloatShaderAndDepthViews) {
  const std::shared_ptr<FwTexture>& depth = FwDirect3D::GetInstance().GetDepthBuffer();
  ASSERT_NE(depth->GetShaderResourceView(), nullptr);
  ASSERT_NE(depth->GetDepthStencilView(), nullptr);
  EXPECT_EQ(depth->GetDescription().format, gpu::Format::R32_Typeless);
  EXPECT_EQ(depth->GetShaderResourceView()->GetDesc().format, gpu::Format::R32_Float);
  EXPECT_EQ(depth->GetDepthStencilView()->GetDesc().format, gpu::Format::D32_Float);
}

}  // namespace
