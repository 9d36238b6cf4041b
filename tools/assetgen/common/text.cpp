/*
 * Rasterises text with FreeType into coverage masks: premultiplied white images whose alpha is
 * glyph ink. The constructor opens one face per FontStyle and sets ok_ only when all of them load.
 * Otherwise Render returns a blank pad-sized image. Render sizes the face so a capital H is
 * capHeight pixels tall, lays the glyphs out on an oversized canvas and crops to the ink.
 * RenderFit calls Render repeatedly to fit a box.
 */
#include "common/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#ifndef BF_DEJAVU_DIR
#define BF_DEJAVU_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace ag {

namespace {

// The constructor indexes faces by casting 0..kStyles-1 to FontStyle, so this switch and kStyles
// must cover the enum's values in order.
const char* FontFile(FontStyle style) {
  switch (style) {
    case FontStyle::SansBold: return "DejaVuSans-Bold.ttf";
    case FontStyle::Sans: return "DejaVuSans.ttf";
    case FontStyle::SansCondensedBold: return "DejaVuSansCondensed-Bold.ttf";
    case FontStyle::SerifBold: return "DejaVuSerif-Bold.ttf";
    case FontStyle::MonoBold: return "DejaVuSansMono-Bold.ttf";
  }
  return "DejaVuSans-Bold.ttf";
}
constexpr int kStyles = 5;

}  // namespace

struct TextRenderer::Impl {
  FT_Library lib = nullptr;
  std::array<FT_Face, kStyles> faces{};
  // Faces are released before the library that owns them. A partly failed constructor leaves null
  // entries, which are skipped.
  ~Impl() {
    for (FT_Face f : faces)
      if (f) FT_Done_Face(f);
    if (lib) FT_Done_FreeType(lib);
  }
};

TextRenderer::TextRenderer() : impl_(std::make_unique<Impl>()) {
  if (FT_Init_FreeType(&impl_->lib) != 0) {
    std::fprintf(stderr, "assetgen: FreeType could not be initialised\n");
    return;
  }
  for (int i = 0; i < kStyles; ++i) {
    const std::string path = std::string(BF_DEJAVU_DIR) + "/" + FontFile(static_cast<FontStyle>(i));
    if (FT_New_Face(impl_->lib, path.c_str(), 0, &impl_->faces[i]) != 0) {
      std::fprintf(stderr, "assetgen: cannot open font %s (install fonts-dejavu-core)\n", path.c_str());
      impl_->faces[i] = nullptr;
      // An early return leaves ok_ false. Faces opened so far are freed by Impl's destructor.
      return;
    }
  }
  ok_ = true;
}

TextRenderer::~TextRenderer() = default;

Image TextRenderer::Render(const std::string& text, FontStyle style, float capHeight, float tracking,
                           int pad) const {
  if (!ok_ || text.empty()) return Image(1 + 2 * pad, 1 + 2 * pad);
  // At 72 dpi a point equals a pixel, so char sizes below are pixel sizes in 26.6 fixed point.
  FT_Face face = impl_->faces[static_cast<int>(style)];
  // Capital height of the DejaVu faces is close to 0.73 em; measure "H" to be exact.
  FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(capHeight / 0.73f * 64)), 72, 72);
  if (FT_Load_Char(face, 'H', FT_LOAD_DEFAULT) == 0 && face->glyph->metrics.height > 0) {
    const float measured = face->glyph->metrics.height / 64.0f;
    // Rescales the first guess by target/measured. With capHeight 73 the guess is 100 px; if H
    // measures 72, the em becomes about 101.4.
    const float em = capHeight / 0.73f * capHeight / measured;
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(em * 64)), 72, 72);
  }
  // Two pixels of slack on each side of the baseline guard against glyphs exceeding the face's
  // metrics.
  const int ascent = static_cast<int>(face->size->metrics.ascender >> 6) + 2;
  const int descent = static_cast<int>(-face->size->metrics.descender >> 6) + 2;
  // Lay out on a generous canvas, then crop to the ink.
  float width = 4;
  for (unsigned char c : text) {
    if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) == 0) width += face->glyph->advance.x / 64.0f + tracking;
  }
  // The extra capHeight plus 8 pixels of width leaves room for kerning and glyph overhang beyond
  // the summed advances.
  const int cw = static_cast<int>(std::ceil(width + capHeight)) + 8, ch = ascent + descent + 8;
  Image canvas(cw, ch);
  float pen = 4;
  FT_UInt prev = 0;
  const bool kerning = FT_HAS_KERNING(face);
  for (unsigned char c : text) {
    const FT_UInt gi = FT_Get_Char_Index(face, c);
    // Kerning needs the previous glyph's index, so it is skipped for the first character and for
    // unmapped ones.
    if (kerning && prev && gi) {
      FT_Vector k;
      FT_Get_Kerning(face, prev, gi, FT_KERNING_DEFAULT, &k);
      pen += k.x / 64.0f;
    }
    if (FT_Load_Glyph(face, gi, FT_LOAD_RENDER) != 0) continue;
    const FT_Bitmap& bm = face->glyph->bitmap;
    const int gx = static_cast<int>(std::lround(pen)) + face->glyph->bitmap_left;
    // The baseline sits at row 4+ascent, and bitmap_top is measured upward from it.
    const int gy = 4 + ascent - face->glyph->bitmap_top;
    for (unsigned r = 0; r < bm.rows; ++r)
      for (unsigned col = 0; col < bm.width; ++col) {
        const int x = gx + static_cast<int>(col), y = gy + static_cast<int>(r);
        if (x < 0 || y < 0 || x >= cw || y >= ch) continue;
        const float v = bm.buffer[r * bm.pitch + col] / 255.0f;
        Px& p = canvas.At(x, y);
        // Overlapping glyphs add coverage up to 1. All four channels get the same value, so the
        // pixel is premultiplied white.
        const float a = std::min(1.0f, p.a + v);
        p = {a, a, a, a};
      }
    pen += face->glyph->advance.x / 64.0f + tracking;
    prev = gi;
  }
  int x0 = cw, y0 = ch, x1 = -1, y1 = -1;
  for (int y = 0; y < ch; ++y)
    for (int x = 0; x < cw; ++x)
      if (canvas.At(x, y).a > 0.01f) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  // No pixel above the ink threshold, as with spaces only, gives the same blank result as empty
  // text.
  if (x1 < 0) return Image(1 + 2 * pad, 1 + 2 * pad);
  Image out(x1 - x0 + 1 + 2 * pad, y1 - y0 + 1 + 2 * pad);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) out.At(x - x0 + pad, y - y0 + pad) = canvas.At(x, y);
  return out;
}

Image TextRenderer::RenderFit(const std::string& text, FontStyle style, float maxW, float maxH,
                              float trackingEm, int pad) const {
  // Starts at 90% of the box height, since the cropped height usually exceeds the cap height
  // because of descenders and accents.
  float cap = maxH * 0.9f;
  Image img;
  for (int iter = 0; iter < 4; ++iter) {
    img = Render(text, style, cap, trackingEm * cap, 0);
    // k is how much the current render could grow or must shrink. For a 250x40 render in a 200x50
    // box, k = min(0.8, 1.25) = 0.8.
    const float k = std::min(maxW / img.Width(), maxH / img.Height());
    // Accepts a result that fills at least 98.5% of the tighter dimension without exceeding it.
    if (k >= 0.985f && k <= 1.0f) break;
    // The last adjustment shrinks an extra 2% so it tends to land inside the box.
    cap *= k * (iter < 3 ? 1.0f : 0.98f);
  }
  // If the loop still overshoots, one final render at 97% size is used unchecked. Its tracking
  // stays based on the unreduced cap.
  if (img.Width() > maxW || img.Height() > maxH) img = Render(text, style, cap * 0.97f, trackingEm * cap, 0);
  if (pad <= 0) return img;
  Image padded(img.Width() + 2 * pad, img.Height() + 2 * pad);
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x) padded.At(x + pad, y + pad) = img.At(x, y);
  return padded;
}

}  // namespace ag
