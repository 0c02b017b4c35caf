/*
 * Drives an FwWindow by posting messages to its handle and pumping them with ProcessMessage, then
 * checks the handle, the pump's result and the wheel delta. The fixture opens a new window for
 * each test and releases it afterwards.
 */
#include <gtest/gtest.h>

#include "app/FwWindow.h"
#include "platform/Keys.h"

namespace {

class FwWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(window.Create(1280, 720, "Tolvaren ver.1.0.1", "Window")); }
  void TearDown() override { window.Release(); }

  void Post(platform::MessageId id, uint64_t wParam = 0) {
    platform::PostWindowMessageForTest({window.GetHandle(), id, wParam, 0});
  }
  // The delta sits in the high word of wParam. Going through uint16_t keeps a negative value from
  // sign-extending: -240 becomes 0xFF10, then 0xFF100000.
  static uint64_t Wheel(int16_t delta) { return static_cast<uint64_t>(static_cast<uint16_t>(delta)) << 16; }

  FwWindow window;
};

TEST_F(FwWindowTest, OpensWithTheCaptionAndClientSize) {
  const platform::ClientSize size = platform::GetClientSize(window.GetHandle());
  EXPECT_EQ(size.width, 1280);
  EXPECT_EQ(size.height, 720);
  EXPECT_EQ(platform::GetWindowTitle(window.GetHandle()), "Tolvaren ver.1.0.1");
}

TEST_F(FwWindowTest, EscAndTheCloseBoxDestroyTheWindowWithinOnePump) {
  for (platform::MessageId id : {platform::MessageId::KeyDown, platform::MessageId::Close}) {
    // SetUp's window serves the first pass; the second needs a new one because the first was
    // destroyed.
    if (!window.GetHandle()) {
      ASSERT_TRUE(window.Create(1280, 720, "Tolvaren ver.1.0.1", "Window"));
    }
    Post(id, id == platform::MessageId::KeyDown ? platform::kVkEscape : 0);
    // The destroy posts the quit message, which the same pump takes.
    EXPECT_FALSE(window.ProcessMessage());
    EXPECT_EQ(window.GetHandle(), nullptr);
    window.Release();  // nothing left to do
  }
}

TEST_F(FwWindowTest, OtherKeysAreSwallowed) {
  Post(platform::MessageId::KeyDown, 'W');
  Post(platform::MessageId::KeyDown, platform::kVkSpace);
  EXPECT_TRUE(window.ProcessMessage());
  EXPECT_NE(window.GetHandle(), nullptr);
}

TEST_F(FwWindowTest, KeepsOnlyTheLastWheelValueOfAFrame) {
  Post(platform::MessageId::MouseWheel, Wheel(120));
  Post(platform::MessageId::MouseWheel, Wheel(-240));
  window.ProcessMessage();
  // The later message replaces the earlier one; a sum would give -120.
  EXPECT_EQ(window.GetWheelDelta(), -240);
  // A pump without wheel messages has to clear the delta, or one turn would act on later frames
  // too.
  window.ProcessMessage();
  EXPECT_EQ(window.GetWheelDelta(), 0);
}

}  // namespace
