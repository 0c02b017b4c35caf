/*
 * Writes one time-stamped line as part of construction; Close then ends the stream.
 */
#include "app/OutputLog.h"

#include <cstdio>

OutputLog& OutputLog::GetInstance() {
  static OutputLog instance("LogData/log.txt");
  return instance;
}

std::string OutputLog::FormatLine(const std::tm& localTime) {
  char clock[32];
  // Plain %d does not pad, so 09:05:03 becomes 9:5:3.
  std::snprintf(clock, sizeof clock, "%d:%d:%d", localTime.tm_hour, localTime.tm_min, localTime.tm_sec);
  return std::string("[") + clock + "] log出力開始\n";
}

// open_ tells that Close has not run yet; it is true even when the file did not open.
OutputLog::OutputLog(const std::string& path) : open_(true) {
  stream_.open(path, std::ios::out | std::ios::trunc);
  if (!stream_) return;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  stream_ << FormatLine(local);
  stream_.flush();
}

void OutputLog::Close() {
  if (stream_.is_open()) stream_.close();
  open_ = false;
}
