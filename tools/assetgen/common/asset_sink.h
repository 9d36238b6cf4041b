// Where the visual generators hand their finished images: the sink writes each one under
// the data folder and, when a contact sheet was asked for, keeps a small copy with its label
// and the aspect at which the game shows it. Safe to call from several threads.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "common/image.h"
#include "common/writers.h"

namespace ag {

struct SheetItem {
  std::string label;   // file name and pixel size
  Image thumb;         // shrunk copy, pixel aspect as in the file
  float shownAspect;   // width / height as the game shows it on a 4:3 window
  bool additive;       // drawn with additive blending: review it over black
};

class AssetSink {
 public:
  AssetSink(std::filesystem::path dataDir, bool keepThumbs) : dir_(std::move(dataDir)), keep_(keepThumbs) {}

  // Writes `img` to dataDir/relPath. `unitsW` x `unitsH` is the size at which the game draws
  // it in world units (horizontal units are 4/3 as wide as vertical ones on a 4:3 window).
  bool Write(const std::string& relPath, const Image& img, const WriteOptions& opt, float unitsW, float unitsH,
             bool additive = false);

  const std::filesystem::path& DataDir() const { return dir_; }
  // Items in the order they were written.
  std::vector<SheetItem> TakeItems();

 private:
  std::filesystem::path dir_;
  bool keep_;
  std::mutex mutex_;
  std::vector<SheetItem> items_;
};

}  // namespace ag
