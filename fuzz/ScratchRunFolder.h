// A run folder of the harness's own for the loaders that open files by
// relative path: created empty once per process, made the working directory,
// and removed at exit. Each input says which files the folder holds; Hold
// writes only those that changed since the last input and removes those no
// longer named, since inputs mostly differ in a byte or two.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace fuzz {

class ScratchRunFolder {
 public:
  static ScratchRunFolder& Get() {
    static ScratchRunFolder folder;
    return folder;
  }

  using Files = std::map<std::string, std::vector<uint8_t>>;

  // Makes `files` (paths relative to the run folder) exactly the files
  // below it, creating folders as needed.
  void Hold(Files files) {
    std::error_code ignored;
    for (const auto& [path, bytes] : held_)
      if (!files.count(path)) std::filesystem::remove(path, ignored);
    for (const auto& [path, bytes] : files) {
      const auto held = held_.find(path);
      if (held != held_.end() && held->second == bytes) continue;
      const std::filesystem::path file(path);
      if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    held_ = std::move(files);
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
  Files held_;
};

}  // namespace fuzz
