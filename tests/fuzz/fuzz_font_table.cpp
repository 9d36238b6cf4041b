// Fuzz target: arbitrary bytes as a font file. The glyph table reader must refuse any table that
// reaches outside the file, and a font it accepts must print and measure text without reading
// past its glyphs.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "render/genFonts.h"
#include "render/genImageDecoders.h"
#include "render/genRecordingBackend.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TRecordingBackend backend(false);
  SetDrawBackend(&backend);
  const std::span<const uint8_t> bytes(data, size);
  // The sheet in front of the table goes through the TGA decoder, as LoadFont does.
  TImage sheet;
  DecodeTGA(bytes, sheet);
  FontObj font;
  if (ParseFontTable(bytes, font)) {
    if (font.LastIndex < -1 || font.Glyphs.size() != static_cast<size_t>(font.LastIndex + 1)) std::abort();
    if (font.Glyphs.size() * 24 > size) std::abort();
    font.SpaceAdvance = 5.0f;
    std::string all(256, '\0');
    for (int c = 0; c < 256; ++c) all[static_cast<size_t>(c)] = static_cast<char>(c);
    PrintText(&font, all, 0.0f, 0.0f);
    (void)TextAdvance(&font, all);
  } else if (!font.Glyphs.empty() || font.LastIndex != 0 || font.FirstCode != 0 || font.Spacing != 0) {
    std::abort();
  }
  SetDrawBackend(nullptr);
  return 0;
}
