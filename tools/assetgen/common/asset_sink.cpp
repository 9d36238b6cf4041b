/*
 * Writes each image to its path under the data folder. When thumbnails are kept, it also appends a
 * labelled, shrunk copy to a shared list under a mutex, so several generator threads can use one
 * sink. TakeItems moves the list out.
 */
#include "common/asset_sink.h"

#include <algorithm>

namespace ag {

bool AssetSink::Write(const std::string& relPath, const Image& img, const WriteOptions& opt, float unitsW,
                      float unitsH, bool additive) {
  const std::filesystem::path path = dir_ / relPath;
  if (!WriteImage(path.string(), img, opt)) return false;
  // Without a contact sheet, only the file is written.
  if (!keep_) return true;
  // Thumbnails keep the file's pixel aspect; the sheet stretches them to the shown aspect.
  const int longSide = 360;
  // The long side is scaled down to at most 360 pixels, and smaller images keep their size. For
  // example, 1024x512 gives k = 0.3516 and a 360x180 thumbnail.
  const float k = std::min(1.0f, static_cast<float>(longSide) / std::max(img.Width(), img.Height()));
  const int tw = std::max(1, static_cast<int>(img.Width() * k)), th = std::max(1, static_cast<int>(img.Height() * k));
  SheetItem item{relPath + "  " + std::to_string(img.Width()) + "x" + std::to_string(img.Height()),
                 Resize(img, tw, th), unitsW * 4.0f / 3.0f / unitsH, additive};
  // The lock covers only the append; writing and resizing run in parallel.
  const std::lock_guard<std::mutex> lock(mutex_);
  items_.push_back(std::move(item));
  return true;
}

std::vector<SheetItem> AssetSink::TakeItems() {
  const std::lock_guard<std::mutex> lock(mutex_);
  // The list is handed over under the lock, so no Write appends during the move.
  return std::move(items_);
}

}  // namespace ag
