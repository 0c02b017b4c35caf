// A batch of independent images: each painted and encoded on a thread of its
// own, then written below the run folder from the calling thread.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Canvas.h"

class DataTree;

struct ImageJob {
  std::string path;
  std::function<Canvas()> paint;  // must only read what it shares with the others
};

// False (with a message per file) when any image could not be encoded or written.
bool PaintAndWriteImages(DataTree& tree, const std::vector<ImageJob>& jobs);
