#include <gtest/gtest.h>

#include "platform/ClientCursor.h"
#include "platform/Input.h"
#include "platform/Window.h"
#include "support/GpuFixture.h"

namespace {

using CursorWarpTest = GpuFixture;

// The camera warps the cursor to the centre every frame and reads the next
// frame's offset from there: the warp itself, once the window's messages are
// pumped, must read back as the warped-to point, not as a move.
TEST_F(CursorWarpTest, AWarpReadsBackAsThePointWarpedTo) {
  platform::ResetInputInjection();
  const platform::ClientCursor cursor(window_);
  const platform::CursorPoint points[] = {platform::kClientCentre, {100, 50}, platform::kClientCentre};
  for (const platform::CursorPoint& to : points) {
    cursor.Warp(to);
    platform::WindowMessage message;
    while (platform::PeekWindowMessage(message)) platform::DispatchWindowMessage(message);
    const platform::CursorPoint at = cursor.Get();
    EXPECT_EQ(at.x, to.x);
    EXPECT_EQ(at.y, to.y);
    // And once more a frame later, with nothing moved.
    while (platform::PeekWindowMessage(message)) platform::DispatchWindowMessage(message);
    EXPECT_EQ(cursor.Get().x, to.x);
    EXPECT_EQ(cursor.Get().y, to.y);
  }
}

}  // namespace
