// Writes the 2D art of the title, the scene transition and the result
// screens, each at the size the game draws it.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "DataTree.h"
#include "MenuArt.h"
#include "PngFile.h"
#include "framework/resource/DataLayout.h"

namespace {

struct ImageJob {
  std::string path;
  std::function<Canvas()> paint;
  std::vector<std::uint8_t> png;
};

bool WriteMenuImages(DataTree& tree) {
  Font font;
  if (!font.Load(Font::kDefaultFile)) {
    std::fprintf(stderr, "datagen: menu images need the font %s\n", Font::kDefaultFile);
    return false;
  }
  using namespace data_layout;
  std::vector<ImageJob> jobs;
  jobs.push_back({kStartBackgroundImage.c_str(), [] { return PaintStartBackground(); }, {}});
  jobs.push_back({kLogoImage.c_str(), [&] { return PaintLogo(font); }, {}});
  jobs.push_back({kStartButtonImage.c_str(), [&] { return PaintMenuButton(font, "START", palette::kMagenta); }, {}});
  jobs.push_back({kCursorImage.c_str(), [] { return PaintCursor(); }, {}});
  jobs.push_back({kSceneChangeImage.c_str(), [&] { return PaintSceneChange(font); }, {}});
  jobs.push_back({kBlackSceneImage.c_str(), [] { return PaintBlackScene(); }, {}});
  jobs.push_back({kClearSceneImage.c_str(), [&] { return PaintClearScene(font); }, {}});
  jobs.push_back({kFailureSceneImage.c_str(), [&] { return PaintFailureScene(font); }, {}});
  jobs.push_back({kTitleButtonImage.c_str(), [&] { return PaintMenuButton(font, "TITLE", palette::kCyan); }, {}});

  // The images are independent: paint and encode each on its own thread (the
  // font is only read), then write them from here.
  std::vector<std::thread> workers;
  for (ImageJob& job : jobs) workers.emplace_back([&job] { job.png = EncodePng(job.paint()); });
  for (std::thread& worker : workers) worker.join();

  bool ok = true;
  for (const ImageJob& job : jobs) {
    if (job.png.empty()) {
      std::fprintf(stderr, "datagen: could not encode %s\n", job.path.c_str());
      ok = false;
    } else if (!tree.WriteBytes(job.path, job.png.data(), job.png.size())) {
      ok = false;
    }
  }
  return ok;
}

}  // namespace

TOLVAREN_DATA_WRITER("menu images", WriteMenuImages);
