/*
 * Checks the log's line format with fixed times, then its file handling with real files under the
 * temp directory: an existing file is replaced, and a missing folder is tolerated.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/OutputLog.h"

namespace {

TEST(OutputLog, FormatsTheClockWithoutLeadingZeros) {
  std::tm t{};
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 3;
  EXPECT_EQ(OutputLog::FormatLine(t), "[9:5:3] log出力開始\n");
  t.tm_hour = 23;
  t.tm_min = 59;
  t.tm_sec = 0;
  EXPECT_EQ(OutputLog::FormatLine(t), "[23:59:0] log出力開始\n");
}

TEST(OutputLog, WritesOneLineAndTruncatesWhatWasThere) {
  const auto dir = std::filesystem::temp_directory_path() / "tolvaren-log-test";
  std::filesystem::create_directories(dir);
  const auto path = dir / "log.txt";
  { std::ofstream(path) << "old line 1\nold line 2\n"; }
  {
    OutputLog log(path.string());
    EXPECT_TRUE(log.IsOpen());
    log.Close();
    EXPECT_FALSE(log.IsOpen());
  }
  // Read back only after Close, when the buffered line has reached the file.
  std::ifstream in(path);
  std::stringstream content;
  content << in.rdbuf();
  // Searching backwards from position 0 can match only at the start, so this is a starts-with
  // test.
  EXPECT_TRUE(content.str().rfind("[", 0) == 0);
  EXPECT_NE(content.str().find("] log出力開始\n"), std::string::npos);
  EXPECT_EQ(content.str().find("old"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(OutputLog, AMissingFolderMeansNoFileAndNoCrash) {
  const auto path = std::filesystem::temp_directory_path() / "tolvaren-no-such-folder" / "log.txt";
  // Clears a folder left by an earlier run, since the log must find no parent directory.
  std::filesystem::remove_all(path.parent_path());
  OutputLog log(path.string());
  // Close has to be harmless even when the file never opened.
  log.Close();
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
