#include "textures/textures.h"

namespace ag {

bool GenerateTextures(AssetSink& sink, const TextRenderer& text) {
  // Every group runs even when an earlier one failed, so one bad file hides no other.
  bool ok = GenerateBackgrounds(sink);
  ok = GenerateLogos(sink, text) && ok;
  ok = GeneratePanels(sink, text) && ok;
  ok = GenerateSprites(sink) && ok;
  ok = GenerateTutorial(sink, text) && ok;
  return ok;
}

}  // namespace ag
