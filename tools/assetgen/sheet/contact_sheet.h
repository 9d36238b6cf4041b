// The review sheet: every texture and picture the generator wrote, shown at the aspect the
// game draws it, over a checkerboard (or black for additive sprites), each with its label.
// Called by assetgen's main when --contact-sheet is given.
#pragma once

#include <string>
#include <vector>

#include "common/asset_sink.h"
#include "common/text.h"

namespace ag {

bool WriteContactSheet(std::vector<SheetItem> items, const std::string& pngPath, const TextRenderer& text);

}  // namespace ag
