// Writes the game's run-time data tree below the folder given on the command
// line. Every asset the game ships is made here from code, so a clean build
// always has a complete, consistent Data/ tree.
#include <cstdio>
#include <filesystem>
#include <string>

#include "DataTree.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <run folder>\n", argv[0]);
    return 2;
  }
  DataTree tree(argv[1]);
  if (!tree.Prepare()) return 1;
  bool ok = true;
  for (const DataTree::Writer& writer : DataTree::Writers()) {
    if (!writer.write(tree)) {
      std::fprintf(stderr, "datagen: %s failed\n", writer.name);
      ok = false;
    }
  }
  return ok ? 0 : 1;
}
