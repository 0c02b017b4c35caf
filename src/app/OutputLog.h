// The one line the game writes: at shut-down, "LogData/log.txt" (relative to
// the working directory, truncated) gets "[h:m:s] log出力開始" with the local
// time without leading zeros. No folder, or a file that cannot be opened,
// means no line and no error.
// Lifecycle: created on first use (which writes the line), closed by Close or
// at process exit.
#pragma once
#include <ctime>
#include <fstream>
#include <string>

class OutputLog {
 public:
  static OutputLog& GetInstance();
  // Opens (truncating) and writes the line; GetInstance uses LogData/log.txt.
  explicit OutputLog(const std::string& path);
  ~OutputLog() { Close(); }
  void Close();
  bool IsOpen() const { return open_; }

  static std::string FormatLine(const std::tm& localTime);

 private:
  std::ofstream stream_;
  bool open_ = false;
};
