// The folder the game runs in. The game opens its data and writes its log by
// relative paths ("Data/...", "LogData/..."); taking the executable's own
// folder as the working folder at start-up makes them resolve beside the
// program, whatever folder it was started from and through whatever link.
//
// Promises:
// - EnterProgramFolder makes the executable's folder, links resolved, the
//   working folder. When the system cannot tell that folder, or it cannot be
//   entered, it returns false and the working folder stays as it was.
// - IsReadableFolder is true only for a folder whose entries can be listed.
// - AbsolutePath spells a path from the root, resolved against the working
//   folder, for messages; it reads nothing from the disk.
//
// Lifecycle: plain functions. EnterProgramFolder belongs at the very start of
// the process, before anything is read. Main thread only.
#pragma once
#include <string>

namespace platform {

bool EnterProgramFolder();
bool IsReadableFolder(const std::string& path);
std::string AbsolutePath(const std::string& path);

}  // namespace platform
