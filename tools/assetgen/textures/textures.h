// The game's textures (data/texs): backgrounds, logos, panels, labels, sprites, the
// loading picture and the tutorial pictures. Called once by assetgen's main.
#pragma once

#include "common/asset_sink.h"
#include "common/text.h"

namespace ag {

bool GenerateTextures(AssetSink& sink, const TextRenderer& text);

// The groups GenerateTextures runs, one file each.
bool GenerateBackgrounds(AssetSink& sink);                       // gamebg, bgrot
bool GenerateLogos(AssetSink& sink, const TextRenderer& text);   // xlogo, orblogo, finlogo, loading
bool GeneratePanels(AssetSink& sink, const TextRenderer& text);  // panels, frames, labels
bool GenerateSprites(AssetSink& sink);                           // ball, lines, particles, stex
bool GenerateTutorial(AssetSink& sink, const TextRenderer& text);  // p1 .. p43

}  // namespace ag
