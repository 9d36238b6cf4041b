#include "pictures/pictures.h"

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "pictures/picture_art.h"
#include "pictures/scene_kit.h"

namespace ag {

namespace {

struct Picture {
  const char* file;  // under data/images
  Image (*paint)();
  Format format;
};

// The round pictures, one file each; the game shuffles them at every new game.
const Picture kPictures[] = {
    {"sunset_lake.jpg", art::SunsetLake, Format::Jpg},     {"moonlit_sea.jpg", art::MoonlitSea, Format::Jpg},
    {"aurora_peaks.jpg", art::AuroraPeaks, Format::Jpg},   {"desert_night.jpg", art::DesertNight, Format::Jpg},
    {"night_city.jpg", art::NightCity, Format::Jpg},       {"neon_horizon.jpg", art::NeonHorizon, Format::Jpg},
    {"nebula.jpg", art::Nebula, Format::Jpg},              {"ringed_planet.jpg", art::RingedPlanet, Format::Jpg},
    {"spiral_galaxy.jpg", art::SpiralGalaxy, Format::Jpg}, {"kaleidoscope.jpg", art::Kaleidoscope, Format::Jpg},
    {"crystal_mosaic.jpg", art::CrystalMosaic, Format::Jpg}, {"lotus_pond.jpg", art::LotusPond, Format::Jpg},
    {"misty_forest.jpg", art::MistyForest, Format::Jpg},   {"reef.jpg", art::Reef, Format::Jpg},
    // The fallback the game loads when the picture folder is empty.
    {"default.bmp", art::BrambleMoon, Format::Bmp24},
};

}  // namespace

bool GeneratePictures(AssetSink& sink, const TextRenderer&) {
  // The pictures are independent and the heaviest part of the generator: paint them on two
  // threads. Each painter has its own fixed seeds, so the files do not depend on the order.
  constexpr size_t kCount = sizeof(kPictures) / sizeof(kPictures[0]);
  std::atomic<size_t> next{0};
  std::atomic<bool> ok{true};
  auto worker = [&] {
    for (size_t i = next++; i < kCount; i = next++) {
      const Picture& p = kPictures[i];
      const Image img = p.paint();
      // 88 of the picture's 90 units of height show on the 70 x 88 field.
      const WriteOptions opt{.format = p.format, .jpegQuality = 90, .jpegFullChroma = false};
      if (!sink.Write(std::string("images/") + p.file, img, opt, 70, 90)) ok = false;
    }
  };
  std::thread helper(worker);
  worker();
  helper.join();
  return ok;
}

}  // namespace ag
