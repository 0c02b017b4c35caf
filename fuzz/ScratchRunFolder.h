// A run folder of the harness's own for the loaders that open files by
// relative path: created empty once per process, made the working directory,
// and removed at exit. Files written into it are what the next input's loads
// find; each input removes what it wrote before the next one runs.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fuzz {

class ScratchRunFolder {
 public:
  static ScratchRunFolder& Get() {
    static ScratchRunFolder folder;
    return folder;
  }

  // Writes one file below the run folder, creating its folders.
  void Write(const std::string& relative, const uint8_t* data, size_t size) {
    const std::filesystem::path path(relative);
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    written_.push_back(relative);
  }

  // Removes every file written since the last call; the folders stay.
  void Clear() {
    std::error_code ignored;
    for (const std::string& relative : written_) std::filesystem::remove(relative, ignored);
    written_.clear();
  }

 private:
  ScratchRunFolder() {
    // Shared memory when the machine has it: the harnesses write files for
    // every input.
    const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/tolvaren-fuzz-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) std::abort();
    root_ = name.data();
    std::filesystem::current_path(root_);
  }
  ~ScratchRunFolder() {
    std::error_code ignored;
    std::filesystem::current_path("/", ignored);
    std::filesystem::remove_all(root_, ignored);
  }

  std::filesystem::path root_;
  std::vector<std::string> written_;
};

}  // namespace fuzz
