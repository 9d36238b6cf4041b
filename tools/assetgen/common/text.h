// Crisp text for labels, logos and the contact sheet, rendered with FreeType from the
// DejaVu fonts. Text comes back as a white coverage mask cropped to its ink, so callers can
// centre it exactly, tint it and give it glows.
#pragma once

#include <memory>
#include <string>

#include "common/image.h"

namespace ag {

// Font files by style; all live in the DejaVu folder.
enum class FontStyle { SansBold, Sans, SansCondensedBold, SerifBold, MonoBold };

class TextRenderer {
 public:
  TextRenderer();
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // False (and a message on stderr) when FreeType or a font file cannot be opened.
  bool Ok() const { return ok_; }

  // White mask of `text` whose capital letters are `capHeight` pixels tall, with `tracking`
  // extra pixels between letters and `pad` empty pixels around the ink.
  Image Render(const std::string& text, FontStyle style, float capHeight, float tracking = 0,
               int pad = 0) const;
  // The largest rendering that fits in maxW x maxH pixels (ink box, before padding).
  Image RenderFit(const std::string& text, FontStyle style, float maxW, float maxH, float trackingEm = 0,
                  int pad = 0) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool ok_ = false;
};

// Colour a white mask: each pixel gets colour(x, y) (straight, in mask pixels) times its
// coverage.
template <typename ColourFn>
Image TintBy(const Image& mask, ColourFn&& colour) {
  Image out(mask.Width(), mask.Height());
  for (int y = 0; y < mask.Height(); ++y)
    for (int x = 0; x < mask.Width(); ++x) {
      const float cov = mask.At(x, y).a;
      if (cov <= 0) continue;
      const Rgba c = colour(static_cast<float>(x), static_cast<float>(y));
      const float a = c.a * cov;
      out.At(x, y) = {c.r * a, c.g * a, c.b * a, a};
    }
  return out;
}
inline Image Tint(const Image& mask, const Rgba& c) {
  return TintBy(mask, [&](float, float) { return c; });
}

}  // namespace ag
