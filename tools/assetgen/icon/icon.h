// The window icon data/texs/icon.bmp: 64 x 64, 24-bit; magenta (255, 0, 255) marks the
// transparent pixels (the platform layer sets it as the colour key). Called once by main.
#pragma once

#include <filesystem>
#include <string>

#include "common/asset_sink.h"

namespace ag {

bool GenerateIcon(AssetSink& sink);

// The desktop's icons of the same art, with a soft transparent edge: dir/NxN/apps/name.png
// for N = 16, 32, 48, 64, 128 and 256 (the hicolor theme's layout). Run by `assetgen --icons`.
bool GenerateDesktopIcons(const std::filesystem::path& dir, const std::string& name);

}  // namespace ag
