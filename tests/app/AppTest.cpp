/*
 * Runs the App singleton through its whole loop and checks how it ends. RunUntil sets a frame hook
 * that posts one window message at a chosen frame and returns once Run does; the tests then read
 * the counters left in the singleton.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/App.h"
#include "framework/graphics/FwDirect3D.h"
#include "platform/Keys.h"

namespace {

std::string ReadLog() {
  std::ifstream in("LogData/log.txt");
  std::string line;
  std::getline(in, line);
  return line;
}

// Runs the whole game loop and ends it with `id` after frame `endFrame`.
void RunUntil(platform::MessageId id, uint64_t endFrame) {
  App& app = App::GetInstance();
  app.SetFrameHookForTest([&app, id, endFrame](uint64_t frame) {
    if (frame == endFrame)
      platform::PostWindowMessageForTest(
          {app.GetWindowHandle(), id, id == platform::MessageId::KeyDown ? uint64_t{platform::kVkEscape} : 0, 0});
  });
  app.Run();
  // The singleton outlives this call, so a hook left set would fire again in the next run.
  app.SetFrameHookForTest(nullptr);
}

TEST(App, EscEndsTheLoopBeforeTheNextUpdateAndShutsDownOnce) {
  // Removed first so that a line from an earlier run cannot satisfy the check below.
  std::filesystem::remove("LogData/log.txt");
  RunUntil(platform::MessageId::KeyDown, 3);
  App& app = App::GetInstance();
  EXPECT_EQ(app.FramesRun(), 3u);
  EXPECT_EQ(app.ShutdownsRun(), 1);
  EXPECT_EQ(app.GetWindowHandle(), nullptr);
  EXPECT_EQ(FwDirect3D::GetInstance().GetDevice(), nullptr);
  const std::string line = ReadLog();
  EXPECT_NE(line.find("] log出力開始"), std::string::npos) << line;
}

TEST(App, TheCloseBoxEndsTheLoopToo) {
  RunUntil(platform::MessageId::Close, 1);
  EXPECT_EQ(App::GetInstance().FramesRun(), 1u);
  EXPECT_EQ(App::GetInstance().ShutdownsRun(), 1);
}

}  // namespace
