// The output tree of the data generator and the registry of its writers.
// Each asset family (images, sounds, models, animation records) registers one
// writer with TOLVAREN_DATA_WRITER in its own source file; main runs them all.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class DataTree {
 public:
  struct Writer {
    const char* name;
    bool (*write)(DataTree& tree);
  };

  explicit DataTree(std::filesystem::path root) : root_(std::move(root)) {}

  // Creates the run folder with its "Data" and "LogData" folders.
  bool Prepare() const;
  // Full path of a file below the run folder, creating its parent folders.
  std::filesystem::path File(const std::string& relative) const;
  // False, with a message naming the file, when it cannot be written.
  bool WriteBytes(const std::string& relative, const void* data, std::size_t size) const;
  bool WriteText(const std::string& relative, const std::string& text) const;

  static std::vector<Writer>& Writers();
  struct Registrar {
    Registrar(const char* name, bool (*write)(DataTree&)) { Writers().push_back({name, write}); }
  };

 private:
  std::filesystem::path root_;
};

#define TOLVAREN_DATA_WRITER_CAT2(a, b) a##b
#define TOLVAREN_DATA_WRITER_CAT(a, b) TOLVAREN_DATA_WRITER_CAT2(a, b)
#define TOLVAREN_DATA_WRITER(name, fn) \
  static DataTree::Registrar TOLVAREN_DATA_WRITER_CAT(dataWriter_, __LINE__)(name, fn)
