/*
 * Builds the list of round picture files, shuffles it and swaps the round texture through a
 * TPictureLoader. ScanPictureDirectory fills PictureList. PickFirstPicture reorders it and calls
 * AdvancePicture, which steps GameState.PictureIndex and replaces GameState.PictureTexture,
 * releasing the old texture through the same loader.
 */
#include "game/pictures.h"

#include <algorithm>

#include "engine/genRandom.h"
#include "engine/genUtils.h"
#include "game/game_state.h"
#include "platform/platform.h"
#include "render/genTextures.h"

std::vector<std::string> PictureList;

namespace {

class TTextureFileLoader : public TPictureLoader {
 public:
  uint32_t Load(const std::string& path) override {
    // The loader writes the id only on success.
    uint32_t texture = 0;
    LoadTextureFile(path, texture);
    return texture;
  }
  void Release(uint32_t texture) override { DeleteTexture(texture); }
};

}  // namespace

TPictureLoader& TexturePictureLoader() {
  // A function-local static, so the whole program shares one loader, built on the first call.
  static TTextureFileLoader loader;
  return loader;
}

void ScanPictureDirectory(const std::string& directory) {
  LogLine("Trace image directory: " + directory);
  struct Kind {
    const char* pattern;
    const char* label;
  };
  static constexpr Kind kKinds[] = {
      {"*.jpg", "Found JPG image: "}, {"*.bmp", "Found BMP image: "}, {"*.tga", "Found TGA image: "}};
  for (const Kind& kind : kKinds) {
    for (const std::string& name : PlatformListFiles(directory, kind.pattern)) {
      std::string entry = directory + name;
      LogLine(kind.label + entry);
      PictureList.push_back(std::move(entry));
    }
  }
  if (PictureList.empty()) PictureList.push_back(ProgramDir + "data/images/default.bmp");
}

void PickFirstPicture(TPictureLoader& loader) {
  // n times: the entry at a uniformly random position moves to the end.
  const int n = static_cast<int>(PictureList.size());
  for (int i = 0; i < n; ++i) {
    const auto it = PictureList.begin() + GameRandom(n);
    // std::rotate moves the picked entry to the end and shifts every later entry one place
    // forward, so the list still holds each entry exactly once.
    std::rotate(it, it + 1, PictureList.end());
  }
  AdvancePicture(loader);
}

void AdvancePicture(TPictureLoader& loader) {
  if (PictureList.empty()) return;
  const int count = static_cast<int>(PictureList.size());
  GameState.PictureIndex = GameState.PictureIndex + 1;
  // Wraps the index: with three pictures, index 2 becomes 3 and then 0. A negative index left in
  // the state also restarts at 0.
  if (GameState.PictureIndex >= count || GameState.PictureIndex < 0) GameState.PictureIndex = 0;
  if (GameState.PictureTexture != 0) loader.Release(GameState.PictureTexture);
  // Cleared before the load: a failed load must not leave the deleted texture's id behind.
  GameState.PictureTexture = 0;
  GameState.PictureTexture = loader.Load(PictureList[static_cast<size_t>(GameState.PictureIndex)]);
}
