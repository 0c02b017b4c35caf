// The camera's mouse look against a real X window: the pointer is moved by
// xdotool as a player's mouse would move it, and the camera has to turn once
// per move, by a tenth of a degree per pixel, while its own warp back to the
// client centre never reads as a second move. Needs an X display with
// xdotool, so it runs only with TOLVAREN_REAL_WINDOW=1 (set by
// tests/scripts/camera_mouse_test.sh under Xvfb) and skips everywhere else.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "game/camera/Camera.h"
#include "platform/ClientCursor.h"
#include "platform/Input.h"
#include "platform/Window.h"

namespace {

using platform::kClientCentre;
using Clock = std::chrono::steady_clock;

// The window's X class, so that xdotool finds this window and no other.
constexpr const char* kWindowClass = "tolvaren_camera_test";

// A shell command's output, and whether it ended with status 0 (a command
// that hangs is ended after 10 s and counts as failed).
struct CommandResult {
  bool ok = false;
  std::string output;
};

CommandResult Shell(const std::string& command) {
  CommandResult result;
  FILE* pipe = popen(("timeout 10 " + command + " 2>&1").c_str(), "r");
  if (!pipe) return result;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) result.output += buffer;
  result.ok = pclose(pipe) == 0;
  return result;
}

void PumpMessages() {
  platform::WindowMessage message;
  while (platform::PeekWindowMessage(message)) platform::DispatchWindowMessage(message);
}

// Pumps the window's messages until `done` holds; false after 5 s without.
bool PumpUntil(const std::function<bool()>& done) {
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  while (Clock::now() < deadline) {
    PumpMessages();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// Reads "NAME=value" lines of xdotool's --shell output.
int ShellValue(const std::string& output, const std::string& name) {
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(name + "=", 0) == 0) return std::atoi(line.c_str() + name.size() + 1);
  return -1;
}

bool SamePoint(platform::CursorPoint a, platform::CursorPoint b) { return a.x == b.x && a.y == b.y; }

class CameraRealWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* asked = std::getenv("TOLVAREN_REAL_WINDOW");
    if (!asked || std::strcmp(asked, "1") != 0) GTEST_SKIP() << "needs TOLVAREN_REAL_WINDOW=1 and an X display";
    platform::ResetInputInjection();
    setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 1);
    platform::WindowDesc desc;
    desc.clientWidth = platform::kClientWidth;
    desc.clientHeight = platform::kClientHeight;
    desc.title = "Tolvaren camera test";
    window_ = platform::CreateNativeWindow(desc);
    ASSERT_NE(window_, nullptr) << "no window on the X display";
    ASSERT_NO_FATAL_FAILURE(FindMappedWindow());
    const CommandResult focus = Shell("xdotool windowfocus --sync " + windowId_);
    ASSERT_TRUE(focus.ok) << "window never took the focus: " << focus.output;
    PumpMessages();
  }

  void TearDown() override {
    if (window_) platform::DestroyNativeWindow(window_);
  }

  // Waits (pumping) until xdotool sees the window mapped; keeps its id and
  // its origin on the screen.
  void FindMappedWindow() {
    const std::string search = std::string("xdotool search --onlyvisible --classname '^") + kWindowClass + "$'";
    CommandResult found;
    ASSERT_TRUE(PumpUntil([&] {
      found = Shell(search);
      return found.ok && !found.output.empty();
    })) << "the window was never mapped: " << found.output;
    windowId_ = found.output.substr(0, found.output.find('\n'));
    const CommandResult geometry = Shell("xdotool getwindowgeometry --shell " + windowId_);
    ASSERT_TRUE(geometry.ok) << geometry.output;
    origin_ = {ShellValue(geometry.output, "X"), ShellValue(geometry.output, "Y")};
  }

  // The X server's pointer, in this window's client pixels.
  platform::CursorPoint ServerPointer() const {
    const CommandResult at = Shell("xdotool getmouselocation --shell");
    return {ShellValue(at.output, "X") - origin_.x, ShellValue(at.output, "Y") - origin_.y};
  }

  // One pointer move to `to` (client pixels), through the X server.
  void MovePointer(platform::CursorPoint to) const {
    const CommandResult moved = Shell("xdotool mousemove --window " + windowId_ + " " + std::to_string(to.x) + " " +
                                    std::to_string(to.y));
    ASSERT_TRUE(moved.ok) << moved.output;
  }

  platform::WindowHandle window_ = nullptr;
  std::string windowId_;
  platform::CursorPoint origin_;
};

// Each row is one xdotool move away from the centre the camera warped to;
// the turn is applied on the next update only, the later updates (with the
// warp's own motion event arriving meanwhile) leave the view where it is.
TEST_F(CameraRealWindowTest, OnePointerMoveTurnsTheViewOnce) {
  const platform::ClientCursor cursor(window_);
  const Matrix target = Matrix::CreateTranslation(0.0f, 0.0f, 15.0f);
  Camera camera(cursor);
  ASSERT_TRUE(PumpUntil([&] { return SamePoint(cursor.Get(), kClientCentre); })) << "the first warp never arrived";
  camera.Update(target);
  ASSERT_EQ(camera.GetYaw(), 0.0f);
  ASSERT_EQ(camera.GetPitch(), 0.0f);

  struct Move {
    const char* name;
    int dx, dy;
    float yaw, pitch;
  } moves[] = {
      {"60 px right turns the yaw 6 degrees", 60, 0, 6.0f, 0.0f},
      {"60 px down tilts the pitch 6 degrees", 0, 60, 6.0f, 6.0f},
      {"300 px down stops the pitch at 20", 0, 300, 6.0f, 20.0f},
      {"60 px left and up turn both back 6", -60, -60, 0.0f, 14.0f},
  };
  for (const Move& move : moves) {
    SCOPED_TRACE(move.name);
    const platform::CursorPoint to{kClientCentre.x + move.dx, kClientCentre.y + move.dy};
    ASSERT_NO_FATAL_FAILURE(MovePointer(to));
    ASSERT_TRUE(PumpUntil([&] { return SamePoint(cursor.Get(), to); })) << "the move never reached the window";
    camera.Update(target);
    EXPECT_FLOAT_EQ(camera.GetYaw(), move.yaw);
    EXPECT_FLOAT_EQ(camera.GetPitch(), move.pitch);

    for (int frame = 0; frame < 10; ++frame) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      PumpMessages();
      camera.Update(target);
    }
    EXPECT_FLOAT_EQ(camera.GetYaw(), move.yaw) << "the warp back read as a move";
    EXPECT_FLOAT_EQ(camera.GetPitch(), move.pitch) << "the warp back read as a move";
    const platform::CursorPoint server = ServerPointer();
    EXPECT_EQ(server.x, kClientCentre.x) << "the warp did not move the real pointer";
    EXPECT_EQ(server.y, kClientCentre.y) << "the warp did not move the real pointer";
  }
}

}  // namespace
