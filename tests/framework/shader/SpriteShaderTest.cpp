// The sprite pass: where a rectangle lands for a pivot and source rectangle,
// what sticks between draws, what a pass saves and restores, and what reaches
// the screen.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/graphics/FwDirect3D.h"
#include "framework/shader/FwSpriteShader.h"
#include "support/SceneTestSupport.h"
#include "support/TestFiles.h"

namespace {

using scenetest::Rgba;
using scenetest::ShaderFixture;

// Checks the sprite shader first as plain arithmetic and then as pixels on a 1280 x 720 back
// buffer. The placement test calls BuildQuad without a device and compares four strip vertices
// with a table. The other tests draw over a blue screen and read the buffer back, either with a
// bare DrawTex, which leaves no pass open behind it, or between Begin and End where the filter,
// the transform or the saved state matters. The shader and its constants are shared and keep their
// values between draws, so the fixture resets them before each test.
struct PlacementCase {
  const char* name;
  // The point where the pivot lands, in pixels from the screen centre with y pointing up, followed
  // by the size.
  int32_t x, y, width, height;
  bool useSource;
  // Left, top, width and height in texels: {32, 0, 32, 32} in an image 128 wide gives u from 32 /
  // 128 = 0.25 to 64 / 128 = 0.5.
  int32_t source[4];
  uint32_t textureWidth, textureHeight;
  // A fraction of the size measured from the bottom-left corner, so {1, 1} is the top-right
  // corner.
  float pivot[2];
  float left, bottom, right, top;
  // v grows downwards while y grows upwards, so the top edge has the smaller v.
  float uLeft, vTop, uRight, vBottom;
};

TEST(SpritePlacement, PivotAndSourceRectanglePlaceTheStrip) {
  // The left edge is x - pivot * width and the bottom edge y - pivot * height. For the top-right
  // pivot that is 10 - 30 = -20 and 20 - 40 = -20, with the right and top edges at 10 and 20.
  const PlacementCase cases[] = {
      {"centred", 0, 0, 100, 50, false, {}, 8, 8, {0.5f, 0.5f}, -50, -25, 50, 25, 0, 0, 1, 1},
      {"bottom-left pivot", -640, -360, 1280, 720, false, {}, 8, 8, {0, 0}, -640, -360, 640, 360, 0, 0, 1, 1},
      {"top-right pivot", 10, 20, 30, 40, false, {}, 8, 8, {1, 1}, -20, -20, 10, 20, 0, 0, 1, 1},
      {"odd size centred", 0, 0, 265, 112, false, {}, 8, 8, {0.5f, 0.5f}, -132.5f, -56, 132.5f, 56, 0, 0, 1, 1},
      {"source rectangle", 0, 0, 32, 32, true, {32, 0, 32, 32}, 128, 32, {0, 0}, 0, 0, 32, 32,
       0.25f, 0, 0.5f, 1},
      {"source part of a menu image", 0, 0, 100, 80, true, {0, 0, 100, 80}, 200, 160, {0.5f, 0.5f}, -50, -40,
       50, 40, 0, 0, 0.5f, 0.5f},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    FwSpriteVertex strip[4];
    // Without a source rectangle the whole image is used, so u and v run from 0 to 1 whatever the
    // texture size.
    FwSpriteShader::BuildQuad(c.x, c.y, c.width, c.height, c.useSource ? c.source : nullptr, c.textureWidth,
                              c.textureHeight, c.pivot, strip);
    // Strip order: bottom-left, top-left, bottom-right, top-right.
    const float expected[4][4] = {{c.left, c.bottom, c.uLeft, c.vBottom},
                                  {c.left, c.top, c.uLeft, c.vTop},
                                  {c.right, c.bottom, c.uRight, c.vBottom},
                                  {c.right, c.top, c.uRight, c.vTop}};
    for (int i = 0; i < 4; ++i) {
      EXPECT_FLOAT_EQ(strip[i].position[0], expected[i][0]) << "vertex " << i;
      EXPECT_FLOAT_EQ(strip[i].position[1], expected[i][1]) << "vertex " << i;
      EXPECT_EQ(strip[i].position[2], 0.0f);
      EXPECT_FLOAT_EQ(strip[i].texCoord[0], expected[i][2]) << "vertex " << i;
      EXPECT_FLOAT_EQ(strip[i].texCoord[1], expected[i][3]) << "vertex " << i;
    }
  }
}

class SpriteShaderTest : public ShaderFixture {
 protected:
  void SetUp() override {
    ShaderFixture::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check the
    // lines below would run with a setup that failed.
    if (HasFatalFailure()) return;
    // A transform or colour left by an earlier test would otherwise move or tint the first draw
    // here.
    Sprite().SpriteData() = cbSprite{};
    ClearBackBuffer(0, 0, 1, 1);
  }

  // A 2 x 2 image: red, green on top; blue, white below.
  std::unique_ptr<FwTexture> Quadrants() {
    return MakeTexture(2, 2, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}});
  }

  static constexpr float kCentre[2] = {0.5f, 0.5f};
  static constexpr float kCorner[2] = {0.0f, 0.0f};
  // The colour SetUp clears to, which therefore marks a pixel no sprite has written.
  static constexpr Rgba kBlue = {0, 0, 255, 255};
};

TEST_F(SpriteShaderTest, AFullScreenSpriteFillsTheViewportUpright) {
  auto image = Quadrants();
  // With the pivot in the bottom-left corner, (-640, -360) is the lower left of the screen and one
  // unit is one pixel.
  Sprite().DrawTex(image.get(), -640, -360, 1280, 720, nullptr, nullptr, kCorner);
  const auto pixels = ReadBackBuffer();
  // The four corners would expose a flipped or mirrored image. The two centre probes show that the
  // split falls between pixels 639 and 640 across and 359 and 360 down.
  const struct {
    int x, y;
    Rgba colour;
  } probes[] = {{0, 0, {255, 0, 0, 255}},     {1279, 0, {0, 255, 0, 255}},    {0, 719, {0, 0, 255, 255}},
                {1279, 719, {255, 255, 255, 255}}, {639, 359, {255, 0, 0, 255}}, {640, 360, {255, 255, 255, 255}}};
  for (const auto& p : probes)
    EXPECT_TRUE(Near(Pixel(pixels, p.x, p.y), p.colour)) << p.x << "," << p.y << " " << Describe(Pixel(pixels, p.x, p.y));
}

TEST_F(SpriteShaderTest, ACentredRectangleCoversExactlyItsPixels) {
  auto white = MakeTexture(1, 1, {{255, 255, 255, 255}});
  Sprite().DrawTex(white.get(), 0, 0, 100, 50, nullptr, nullptr, kCentre);
  const auto pixels = ReadBackBuffer();
  // x -50 .. 50 and y -25 .. 25 around the centre: client 590..689, 335..384.
  for (auto [x, y] : {std::pair{590, 335}, {689, 335}, {590, 384}, {689, 384}})
    EXPECT_TRUE(Near(Pixel(pixels, x, y), {255, 255, 255, 255})) << x << "," << y;
  // One pixel beyond each edge, which catches a rectangle that is one pixel too large or shifted.
  for (auto [x, y] : {std::pair{589, 360}, {690, 360}, {640, 334}, {640, 385}})
    EXPECT_TRUE(Near(Pixel(pixels, x, y), kBlue)) << x << "," << y;
}

TEST_F(SpriteShaderTest, TheTransformMovesTheSpriteAndTheColourSticks) {
  auto white = MakeTexture(1, 1, {{255, 255, 255, 255}});
  Sprite().Begin(false, true);
  // y points up here but down in the picture, so (-300, 200) puts the sprite at pixel (640 - 300,
  // 360 - 200) = (340, 160).
  Sprite().SpriteData().g_mTransform = Matrix::CreateTranslation(-300, 200, 0);
  const float redHalf[4] = {1, 0, 0, 0.5f};
  Sprite().DrawTex(white.get(), 0, 0, 20, 20, nullptr, redHalf, kCentre);
  // Replaces the first translation. If the two added up, they would cancel and the sprite would
  // land at the centre, which the last probe expects to be blue.
  Sprite().SpriteData().g_mTransform = Matrix::CreateTranslation(300, -200, 0);
  Sprite().DrawTex(white.get(), 0, 0, 20, 20, nullptr, nullptr, kCentre);  // no colour: red at half alpha
  Sprite().End();
  EXPECT_EQ(Sprite().ReadSpriteData().g_color, Vector4(1, 0, 0, 0.5f));

  const auto pixels = ReadBackBuffer();
  // Half of 255 red and half of 255 blue are 127.5 each, which rounds to 128.
  const Rgba halfRedOverBlue = {128, 0, 128, 255};  // alpha blending of the default state
  EXPECT_TRUE(Near(Pixel(pixels, 340, 160), halfRedOverBlue)) << Describe(Pixel(pixels, 340, 160));
  EXPECT_TRUE(Near(Pixel(pixels, 940, 560), halfRedOverBlue)) << Describe(Pixel(pixels, 940, 560));
  EXPECT_TRUE(Near(Pixel(pixels, 640, 360), kBlue));
}

TEST_F(SpriteShaderTest, ZeroAlphaTexelsAreDiscardedButAZeroAlphaColourStillWrites) {
  // Under alpha blending a source alpha of 0 would leave the blue as it was, and a written pixel
  // could not be told from a discarded one.
  UseOpaqueBlending();
  // Left texel transparent, right texel opaque green.
  auto image = MakeTexture(2, 1, {{255, 0, 0, 0}, {0, 255, 0, 255}});
  const float invisible[4] = {1, 1, 1, 0};
  Sprite().DrawTex(image.get(), -640, -360, 1280, 720, nullptr, invisible, kCorner);
  const auto pixels = ReadBackBuffer();
  EXPECT_TRUE(Near(Pixel(pixels, 100, 360), kBlue)) << "discarded: " << Describe(Pixel(pixels, 100, 360));
  // The discard looks at the texel's own alpha, not at its product with the colour. The green
  // texel passes with alpha 1 and is written with alpha 1 * 0 = 0.
  EXPECT_TRUE(Near(Pixel(pixels, 1180, 360), {0, 255, 0, 0})) << Describe(Pixel(pixels, 1180, 360));
}

TEST_F(SpriteShaderTest, AnEmptyOrNullTextureDrawsNothing) {
  FwTexture empty;
  Context()->ResetCounters();
  Sprite().DrawTex(nullptr, -640, -360, 1280, 720, nullptr, nullptr, kCorner);
  // Null is turned away before a draw is issued, and the next check shows that no pass is left
  // open either.
  EXPECT_EQ(Context()->GetCounters().draws, 0u);
  EXPECT_FALSE(Sprite().IsBegun());
  // An empty texture has no size either: its source rectangle maps nowhere.
  const int32_t source[4] = {0, 0, 100, 80};
  Sprite().DrawTex(&empty, -640, -360, 1280, 720, source, nullptr, kCorner);
  // Unlike null, an empty texture does issue its draw; only the picture stays unchanged.
  EXPECT_EQ(Context()->GetCounters().draws, 1u);
  EXPECT_TRUE(Near(Pixel(ReadBackBuffer(), 640, 360), kBlue));
}

TEST_F(SpriteShaderTest, APassSavesAndRestoresWhatItChangesAndDoesNotNest) {
  FwDirect3D& d3d = FwDirect3D::GetInstance();
  // These states differ from the ones the pass sets, so a missing restore cannot go unnoticed.
  auto depthState = d3d.CreateDepthStencilState(true, true);
  auto rasterizer = d3d.CreateRasterizerState(3, 3, true, false);
  auto sampler = d3d.CreateSamplerState(2, 4, 0, false);
  // The stencil reference is saved along with the depth state; a value other than 0 shows that it
  // really comes back.
  Context()->OMSetDepthStencilState(depthState.Get(), 3);
  Context()->RSSetState(rasterizer.Get());
  gpu::SamplerState* s = sampler.Get();
  Context()->PSSetSamplers(0, 1, &s);

  Sprite().Begin(true, true);
  // The projection maps 1280 units to the clip range of width 2, so x = 640 becomes 640 * 2 / 1280
  // = 1, the right edge.
  EXPECT_EQ(Sprite().GetProjection().m[0][0], 2.0f / 1280.0f);
  EXPECT_EQ(Sprite().GetProjection().m[1][1], 2.0f / 720.0f);
  EXPECT_FALSE(Context()->OMGetDepthStencilState(nullptr)->GetDesc().depthEnable);
  EXPECT_EQ(Context()->RSGetState()->GetDesc().cullMode, gpu::CullMode::None);
  gpu::Ref<gpu::SamplerState> bound;
  Context()->PSGetSamplers(0, 1, &bound);
  EXPECT_EQ(bound->GetDesc().filter, gpu::Filter::MinMagMipLinear);

  Sprite().Begin(false, false);  // inside a pass: nothing changes, not even the filter
  Context()->PSGetSamplers(0, 1, &bound);
  EXPECT_EQ(bound->GetDesc().filter, gpu::Filter::MinMagMipLinear);

  // One End closes the pass although Begin was called twice, because the inner Begin is ignored
  // rather than counted.
  Sprite().End();
  uint32_t stencilRef = 0;
  EXPECT_EQ(Context()->OMGetDepthStencilState(&stencilRef), depthState);
  EXPECT_EQ(stencilRef, 3u);
  EXPECT_EQ(Context()->RSGetState(), rasterizer);
  Context()->PSGetSamplers(0, 1, &bound);
  EXPECT_EQ(bound, sampler);

  Context()->ResetCounters();
  Sprite().End();  // without a pass: nothing
  // A second restore would bind the saved states over whatever the caller has set since.
  EXPECT_EQ(Context()->GetCounters().stateChanges, 0u);
}

TEST_F(SpriteShaderTest, ADrawOutsideAPassUsesPointFilteringAndLeavesNoTextureBound) {
  auto image = Quadrants();
  Sprite().DrawTex(image.get(), -640, -360, 1280, 720, nullptr, nullptr, kCorner);
  EXPECT_FALSE(Sprite().IsBegun());
  gpu::Ref<gpu::ShaderResourceView> view;
  // The texture is unbound after the draw, so later work does not find it still in slot 0.
  Context()->PSGetShaderResources(0, 1, &view);
  EXPECT_EQ(view, nullptr);
  // Point filtering: the quadrant edge at the centre is sharp.
  const auto pixels = ReadBackBuffer();
  // Linear filtering would mix the neighbouring quadrants almost evenly beside the centre, so a
  // tolerance of 0 tells the two filters apart.
  EXPECT_TRUE(Near(Pixel(pixels, 639, 359), {255, 0, 0, 255}, 0));
  EXPECT_TRUE(Near(Pixel(pixels, 640, 359), {0, 255, 0, 255}, 0));
  EXPECT_EQ(FwDirect3D::GetInstance().GetLastDrawBuffer(), &FwDirect3D::GetInstance().GetVertexPoolBuffer(1));
}

}  // namespace

// A loaded image whose visible texels fill only part of it is drawn cropped
// to their screen box (a scissor rectangle): every pixel is the one the
// uncropped draw of the same texels gives, under any placement and filter,
// with the visible part inside the image or touching its edge (where
// wrapping reads the far side).
TEST_F(SpriteShaderTest, ACroppedDrawOfALoadedImageChangesNoPixelOfTheUncroppedOne) {
  constexpr int kSize = 64;
  testfiles::TempFolder folder{"tolvaren-spritecrop"};
  // Transparent but for a block of translucent and opaque texels.
  auto texels = [&](int left, int top, int right, int bottom) {
    std::vector<uint8_t> rgba(kSize * kSize * 4, 0);
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        uint8_t* t = &rgba[(y * kSize + x) * 4];
        // Colour follows position, so a picture shifted by a texel would differ. The largest value
        // is 63 * 4 = 252, which still fits a byte.
        t[0] = static_cast<uint8_t>(x * 4), t[1] = static_cast<uint8_t>(y * 4), t[2] = 90;
        // Opaque texels lie on every third diagonal and the rest have alpha 40 + x, so both kinds
        // occur inside the block.
        t[3] = static_cast<uint8_t>((x + y) % 3 == 0 ? 255 : 40 + x);
      }
    return rgba;
  };
  struct Case {
    const char* what;
    int block[4];  // left, top, right, bottom texels
    Matrix transform;
    bool linear;
    bool source;  // draws the left half of the image only
  };
  const Case cases[] = {
      {"one to one", {20, 10, 30, 24}, Matrix::Identity, false, false},
      {"a half-pixel shift, linear", {20, 10, 30, 24}, Matrix::CreateTranslation(0.5f, -0.5f, 0), true, false},
      {"scaled up and moved", {20, 10, 30, 24}, Matrix::CreateScale(7, 5, 1) * Matrix::CreateTranslation(-100, 30, 0), true, false},
      {"turned", {20, 10, 30, 24}, Matrix::CreateScale(6, 6, 1) * Matrix::CreateRotationZ(0.5f), true, false},
      {"a source rectangle", {20, 10, 40, 24}, Matrix::CreateScale(4, 4, 1), true, true},
      {"touching the left and bottom edges", {0, 50, 12, 64}, Matrix::CreateScale(5, 5, 1), true, false},
  };
  const float colour[4] = {1.0f, 0.8f, 0.6f, 0.9f};
  const int32_t leftHalf[4] = {0, 0, kSize / 2, kSize};
  bool someCropped = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> rgba = texels(c.block[0], c.block[1], c.block[2], c.block[3]);
    // The distance from the start of the array is the case's index and gives each case its own
    // file. It needs c to be a reference into the array, not a copy.
    const std::string path = folder / (std::string("block") + std::to_string(&c - cases) + ".png");
    ASSERT_NE(stbi_write_png(path.c_str(), kSize, kSize, 4, rgba.data(), kSize * 4), 0);
    FwTexture loaded;
    ASSERT_TRUE(loaded.Load(path, false, false, false));
    FwTexture made;  // the same texels, not from a file: never cropped
    const gpu::SubresourceData data{rgba.data(), kSize * 4, 0};
    ASSERT_TRUE(made.Create(kSize, kSize, gpu::Format::R8G8B8A8_UNorm, 1, &data));
    auto draw = [&](const FwTexture& texture) {
      ClearBackBuffer(0.2f, 0.3f, 0.4f, 0.5f);
      Sprite().Begin(c.linear, true);
      Sprite().SpriteData().g_mTransform = c.transform;
      // The drawn width follows the source width, which keeps one texel to one unit before the
      // transform.
      const int width = c.source ? kSize / 2 : kSize;
      Sprite().DrawTex(&texture, 0, 0, width, kSize, c.source ? leftHalf : nullptr, colour, kCentre);
      Sprite().End();
      return ReadBackBuffer();
    };
    Context()->ResetCounters();
    const std::vector<uint8_t> whole = draw(made);
    const uint64_t wholeChanges = Context()->GetCounters().stateChanges;
    Context()->ResetCounters();
    const std::vector<uint8_t> cropped = draw(loaded);
    // Setting the scissor rectangle costs extra state changes, so a count above that of the
    // uncropped draw is the sign that cropping took place.
    someCropped = someCropped || Context()->GetCounters().stateChanges > wholeChanges;
    EXPECT_EQ(cropped, whole);
  }
  // Without this the comparison would also pass if no draw were ever cropped.
  EXPECT_TRUE(someCropped);
  Sprite().SpriteData() = cbSprite{};
}
