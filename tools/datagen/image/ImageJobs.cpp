/*
 * Paints and encodes images in parallel, each worker filling its own slot; after the joins, the
 * slots are written in job order, and one failure does not stop the rest.
 */
#include "ImageJobs.h"

#include <cstdint>
#include <cstdio>
#include <thread>

#include "DataTree.h"
#include "PngFile.h"

bool PaintAndWriteImages(DataTree& tree, const std::vector<ImageJob>& jobs) {
  // Sized before any thread starts, so no slot moves while workers write.
  std::vector<std::vector<std::uint8_t>> pngs(jobs.size());
  std::vector<std::thread> workers;
  for (size_t i = 0; i < jobs.size(); ++i) {
    workers.emplace_back([&jobs, &pngs, i] { pngs[i] = EncodePng(jobs[i].paint()); });
  }
  for (std::thread& worker : workers) worker.join();
  bool ok = true;
  for (size_t i = 0; i < jobs.size(); ++i) {
    if (pngs[i].empty()) {
      std::fprintf(stderr, "datagen: could not encode %s\n", jobs[i].path.c_str());
      ok = false;
    } else if (!tree.WriteBytes(jobs[i].path, pngs[i].data(), pngs[i].size())) {
      ok = false;
    }
  }
  return ok;
}
