// One painter per round picture; each returns a finished opaque picture of
// scene::kWidth x scene::kHeight pixels. pictures.cpp lists them and writes the files.
#pragma once

#include "common/image.h"

namespace ag::art {

// landscapes.cpp
Image SunsetLake();
Image MoonlitSea();
Image AuroraPeaks();
Image DesertNight();
// cities.cpp
Image NightCity();
Image NeonHorizon();
// space.cpp
Image Nebula();
Image RingedPlanet();
Image SpiralGalaxy();
// patterns.cpp
Image Kaleidoscope();
Image CrystalMosaic();
// nature.cpp
Image LotusPond();
Image MistyForest();
Image Reef();
Image BrambleMoon();  // the fallback picture

}  // namespace ag::art
