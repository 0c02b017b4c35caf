/*
 * Turns paths relative to the run folder into files on disk, creating folders as needed, and holds
 * the list of writers that registrars fill before main.
 */
#include "DataTree.h"

#include <cstdio>
#include <fstream>

#include "framework/resource/DataLayout.h"

namespace fs = std::filesystem;

// Built on first call, because registrars in other source files run during static initialisation,
// in no fixed order between files.
std::vector<DataTree::Writer>& DataTree::Writers() {
  static std::vector<Writer> writers;
  return writers;
}

bool DataTree::Prepare() const {
  std::error_code ec;
  const fs::path data = root_ / data_layout::kDataFolder;
  // Folders that already exist leave ec clear, so a rerun over the same tree passes.
  fs::create_directories(data, ec);
  if (ec) { std::fprintf(stderr, "datagen: cannot create %s\n", data.c_str()); return false; }
  fs::create_directories(root_ / "LogData", ec);
  if (ec) { std::fprintf(stderr, "datagen: cannot create %s\n", (root_ / "LogData").c_str()); return false; }
  return true;
}

fs::path DataTree::File(const std::string& relative) const {
  fs::path full = root_ / relative;
  std::error_code ec;
  // An error here is dropped; WriteBytes reports it when the stream fails to open.
  fs::create_directories(full.parent_path(), ec);
  return full;
}

bool DataTree::WriteBytes(const std::string& relative, const void* data, std::size_t size) const {
  std::ofstream out(File(relative), std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (out) return true;
  std::fprintf(stderr, "datagen: cannot write %s\n", relative.c_str());
  return false;
}

bool DataTree::WriteText(const std::string& relative, const std::string& text) const {
  return WriteBytes(relative, text.data(), text.size());
}
