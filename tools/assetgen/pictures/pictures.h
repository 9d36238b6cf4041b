// The round pictures (data/images/*.jpg) and the fallback picture data/images/default.bmp.
// Called once by assetgen's main.
#pragma once

#include "common/asset_sink.h"
#include "common/text.h"

namespace ag {

bool GeneratePictures(AssetSink& sink, const TextRenderer& text);

}  // namespace ag
