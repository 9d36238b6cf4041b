// The window icon data/texs/icon.bmp: 64 x 64, 24-bit; magenta (255, 0, 255) marks the
// transparent pixels (the platform layer sets it as the colour key). Called once by main.
#pragma once

#include "common/asset_sink.h"

namespace ag {

bool GenerateIcon(AssetSink& sink);

}  // namespace ag
