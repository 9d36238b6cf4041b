#include "fonts/font_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "fonts/glyph_raster.h"

namespace ag::fonts {

namespace {

// Empty pixels around every cell, so mipmap levels down to 1/8 size do not bleed neighbours
// into each other.
constexpr int kPadPixels = 8;

// Codes 127..160 are DEL, the C1 controls and the no-break space: they print nothing and
// advance like a blank, so garbled text keeps a steady rhythm.
bool NonPrinting(uint32_t code) {
  return code >= 127 && code <= 160;
}

// Lower case takes less tracking than capitals: running text stays compact while the
// capital button labels get the air of a titling face.
bool LowerCase(uint32_t code) {
  return (code >= 'a' && code <= 'z') || (code >= 223 && code <= 255 && code != 247);
}

struct CellPlan {
  bool blank = false;
  double cellWidth = 0;  // W + 1.25, font units
  double inkOffset = 0;  // outline's left edge from the cell's left edge, font units
  double bearingX = 0;   // outline's left edge from the pen, font units
  int x = 0, y = 0;      // cell's top-left in the sheet, pixels
};

int NextPowerOfTwo(int v) {
  int p = 1;
  while (p < v) p *= 2;
  return p;
}

}  // namespace

bool BuildFont(const FontDesign& design, BuiltFont& out, std::string& error) {
  const double ppu = design.pixelsPerUnit;
  GlyphRaster raster;
  if (!raster.Open(design.faceFile, design.emX * ppu, design.emY * ppu, error)) return false;

  out = BuiltFont{};
  out.spacing = design.spacing;
  const int count = kLastCode - kFirstCode + 1;
  std::vector<CellPlan> plan(count);
  double maxAscent = 0, maxDescent = 0;
  double blankCell = 0;

  for (int i = 0; i < count; ++i) {
    const auto code = static_cast<uint32_t>(kFirstCode + i);
    CellPlan& c = plan[i];
    const RasterGlyph m = NonPrinting(code) ? RasterGlyph{} : raster.Measure(code);
    if (!m.present) {
      c.blank = true;
      const double advance = design.fixedAdvance > 0 ? design.fixedAdvance : design.blankAdvance;
      c.cellWidth = advance + design.spacing;
      blankCell = std::max(blankCell, c.cellWidth);
      continue;
    }
    double before = 0, after = 0;
    for (const auto& b : design.bearings) {
      if (b.code == code) {
        before = b.before;
        after = b.after;
      }
    }
    const double natural = m.advance / ppu;
    double advance, penToCell;
    if (design.fixedAdvance > 0) {
      advance = design.fixedAdvance;
      penToCell = (advance - natural) / 2;  // centre the face's own advance box
    } else {
      const double tracking = LowerCase(code) ? design.lowerTracking : design.tracking;
      advance = natural + tracking + before + after;
      penToCell = tracking / 2 + before;
    }
    c.bearingX = m.bearingX / ppu;
    c.inkOffset = penToCell + c.bearingX;
    if (c.inkOffset < 0) c.inkOffset = 0;  // a cell cannot start left of the pen
    c.cellWidth = advance + design.spacing;
    const double inkRight = c.inkOffset + m.inkWidth / ppu;
    if (inkRight > c.cellWidth + 1e-6) {
      char msg[160];
      std::snprintf(msg, sizeof msg, "glyph %u: %.2f units of ink cut at the right of its cell", code,
                    inkRight - c.cellWidth);
      out.warnings.emplace_back(msg);
    }
    maxAscent = std::max(maxAscent, m.inkTop / ppu);
    maxDescent = std::max(maxDescent, -m.inkBottom / ppu);
  }

  if (maxAscent > design.baseline) {
    char msg[160];
    std::snprintf(msg, sizeof msg, "tallest glyph rises %.2f units above the line's top",
                  maxAscent - design.baseline);
    out.warnings.emplace_back(msg);
  }
  // Every cell is as tall as the deepest descender needs (plus a pixel of antialiasing), in
  // quarter units.
  const double cellHeight = std::ceil((design.baseline + maxDescent + 1.0 / ppu) * 4.0) / 4.0;
  out.lineHeight = cellHeight - kQuadGrowth;

  // Shelf packing in code order; the shared blank cell goes last.
  const int rowPixels = static_cast<int>(std::ceil(cellHeight * ppu)) + kPadPixels;
  int x = kPadPixels, y = kPadPixels;
  auto place = [&](double cellWidth, int& px, int& py) -> bool {
    const int w = static_cast<int>(std::ceil(cellWidth * ppu));
    if (x + w + kPadPixels > design.sheetWidth) {
      x = kPadPixels;
      y += rowPixels;
    }
    if (w + 2 * kPadPixels > design.sheetWidth) return false;
    px = x;
    py = y;
    x += w + kPadPixels;
    return true;
  };
  int blankX = 0, blankY = 0;
  for (CellPlan& c : plan) {
    if (c.blank) continue;
    if (!place(c.cellWidth, c.x, c.y)) {
      error = "a glyph cell is wider than the sheet";
      return false;
    }
  }
  if (!place(blankCell, blankX, blankY)) {
    error = "the blank cell is wider than the sheet";
    return false;
  }
  out.width = design.sheetWidth;
  out.height = NextPowerOfTwo(y + rowPixels);
  if (out.height > 4096) {
    error = "the glyph sheet would be taller than 4096 pixels";
    return false;
  }
  out.alpha.assign(static_cast<size_t>(out.width) * out.height, 0);

  for (int i = 0; i < count; ++i) {
    CellPlan& c = plan[i];
    if (c.blank) {
      c.x = blankX;
      c.y = blankY;
      continue;
    }
    const double penX = c.x + (c.inkOffset - c.bearingX) * ppu;
    const double baseY = c.y + design.baseline * ppu;
    const RasterGlyph g = raster.Render(static_cast<uint32_t>(kFirstCode + i), penX - std::floor(penX),
                                        baseY - std::floor(baseY));
    const int cellRight = c.x + static_cast<int>(std::ceil(c.cellWidth * ppu));
    const int cellBottom = c.y + static_cast<int>(std::ceil(cellHeight * ppu));
    for (int r = 0; r < g.rows; ++r) {
      const int sy = static_cast<int>(std::floor(baseY)) - g.top + r;
      if (sy < c.y || sy >= cellBottom) continue;
      for (int col = 0; col < g.width; ++col) {
        const int sx = static_cast<int>(std::floor(penX)) + g.left + col;
        if (sx < c.x || sx >= cellRight) continue;
        uint8_t& dst = out.alpha[static_cast<size_t>(sy) * out.width + sx];
        dst = std::max(dst, g.coverage[static_cast<size_t>(r) * g.width + col]);
      }
    }
  }

  // The drawn quad spans U0..U1 + 0.005: choose U1 (and V1) so that span is exactly the cell.
  out.glyphs.resize(count);
  for (int i = 0; i < count; ++i) {
    const CellPlan& c = plan[i];
    GlyphRecord& r = out.glyphs[i];
    r.U0 = static_cast<float>(static_cast<double>(c.x) / out.width);
    r.V0 = static_cast<float>(static_cast<double>(c.y) / out.height);
    r.U1 = static_cast<float>((c.x + c.cellWidth * ppu) / out.width - kTexGrowth);
    r.V1 = static_cast<float>((c.y + cellHeight * ppu) / out.height - kTexGrowth);
    r.W = static_cast<float>(c.cellWidth - kQuadGrowth);
    r.H = static_cast<float>(out.lineHeight);
  }
  return true;
}

}  // namespace ag::fonts
