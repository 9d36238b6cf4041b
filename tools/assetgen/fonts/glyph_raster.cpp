#include "fonts/glyph_raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>

namespace ag::fonts {

struct GlyphRaster::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~Impl() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

GlyphRaster::GlyphRaster() : impl_(std::make_unique<Impl>()) {}
GlyphRaster::~GlyphRaster() = default;

bool GlyphRaster::Open(const std::string& faceFile, double emX, double emY, std::string& error) {
  if (FT_Init_FreeType(&impl_->library) != 0) {
    error = "FreeType failed to start";
    return false;
  }
  if (FT_New_Face(impl_->library, faceFile.c_str(), 0, &impl_->face) != 0) {
    error = "cannot open font face " + faceFile;
    return false;
  }
  // At 72 dpi a char size in points is a size in pixels.
  const auto x26 = static_cast<FT_F26Dot6>(std::lround(emX * 64.0));
  const auto y26 = static_cast<FT_F26Dot6>(std::lround(emY * 64.0));
  if (FT_Set_Char_Size(impl_->face, x26, y26, 72, 72) != 0) {
    error = "cannot size font face " + faceFile;
    return false;
  }
  return true;
}

namespace {

// Unhinted outlines keep the shapes the sheet is scaled from; hinting would snap stems to a
// pixel grid the game never draws on.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

RasterGlyph Metrics(FT_Face face) {
  RasterGlyph g;
  g.present = true;
  const FT_GlyphSlot slot = face->glyph;
  g.advance = static_cast<double>(slot->linearHoriAdvance) / 65536.0;
  FT_BBox box;
  FT_Outline_Get_CBox(&slot->outline, &box);
  if (slot->outline.n_points > 0) {
    g.bearingX = box.xMin / 64.0;
    g.inkWidth = (box.xMax - box.xMin) / 64.0;
    g.inkTop = box.yMax / 64.0;
    g.inkBottom = box.yMin / 64.0;
  }
  return g;
}

}  // namespace

RasterGlyph GlyphRaster::Measure(uint32_t code) const {
  FT_Face face = impl_->face;
  if (!face || FT_Get_Char_Index(face, code) == 0) return {};
  FT_Set_Transform(face, nullptr, nullptr);
  if (FT_Load_Char(face, code, kLoadFlags) != 0) return {};
  return Metrics(face);
}

RasterGlyph GlyphRaster::Render(uint32_t code, double fracX, double fracY) const {
  FT_Face face = impl_->face;
  if (!face || FT_Get_Char_Index(face, code) == 0) return {};
  // FreeType's y axis points up, the sheet's down: a pen lower by fracY is a negative shift.
  FT_Vector delta{static_cast<FT_Pos>(std::lround(fracX * 64.0)),
                  static_cast<FT_Pos>(-std::lround(fracY * 64.0))};
  FT_Set_Transform(face, nullptr, &delta);
  const FT_Error loaded = FT_Load_Char(face, code, kLoadFlags | FT_LOAD_RENDER);
  FT_Set_Transform(face, nullptr, nullptr);
  if (loaded != 0) return {};
  RasterGlyph g = Metrics(face);
  // The outline box above includes the shift.
  g.bearingX -= fracX;
  g.inkTop += fracY;
  g.inkBottom += fracY;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  g.width = static_cast<int>(bm.width);
  g.rows = static_cast<int>(bm.rows);
  g.coverage.resize(static_cast<size_t>(g.width) * g.rows);
  for (int r = 0; r < g.rows; ++r) {
    const unsigned char* src = bm.buffer + static_cast<ptrdiff_t>(r) * bm.pitch;
    for (int c = 0; c < g.width; ++c) g.coverage[static_cast<size_t>(r) * g.width + c] = src[c];
  }
  return g;
}

}  // namespace ag::fonts
