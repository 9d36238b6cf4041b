// Builds a bitmap font: the glyphs of codes FirstCode..255 rasterised into one sheet of white
// glyphs with coverage in alpha, and the glyph table the game's PrintText reads.
//
// How the table maps onto the sheet: PrintText draws glyph g as a quad of (W + 1.25) by
// (H + 1.25) font units from the pen's top-left corner, textured with U0..U1 + 0.005 and
// V0..V1 + 0.005, and advances the pen by W + 1.25 - Spacing. Each glyph therefore owns a
// cell of exactly (W + 1.25) x (H + 1.25) font units in the sheet, at PixelsPerUnit pixels
// per font unit, and U1/V1 are chosen so that the drawn quad shows that cell one to one.
// The cell's left edge is the pen position, its top edge the line's top; every cell has the
// same height and the baseline lies Baseline units below the top, so text lines up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ag::fonts {

// The fixed figures of the game's text drawing, in font units.
inline constexpr double kQuadGrowth = 1.25;  // added to W, H and the advance
inline constexpr double kTexGrowth = 0.005;  // added to U1 and V1
inline constexpr int32_t kFirstCode = 33;    // the blank (32) is drawn as an empty advance
inline constexpr int32_t kLastCode = 255;

struct FontDesign {
  std::string faceFile;      // TrueType face
  double emX = 0;            // em size, font units, horizontally (larger than emY widens)
  double emY = 0;            // em size, font units, vertically
  double baseline = 0;       // from the line's top, font units
  double tracking = 0;       // extra advance of every printing glyph, split either side
  double lowerTracking = 0;  // the same for lower-case letters (a-z, Latin-1 223..255 but 247)
  int32_t spacing = 0;       // the table's Spacing (cells are this much wider than advances)
  double fixedAdvance = 0;   // > 0: every glyph advances exactly this far (monospace)
  double blankAdvance = 0;   // advance of the non-printing codes 127..160
  double pixelsPerUnit = 3;  // sheet resolution
  int sheetWidth = 1024;     // pixels, a power of two
  // Extra bearing of single glyphs, font units, added before and after the outline.
  struct Bearing {
    uint32_t code;
    double before, after;
  };
  std::vector<Bearing> bearings;
};

struct GlyphRecord {
  float U0 = 0, V0 = 0, U1 = 0, V1 = 0, W = 0, H = 0;
};

struct BuiltFont {
  int width = 0, height = 0;   // sheet size in pixels
  std::vector<uint8_t> alpha;  // width * height coverage, top row first
  int32_t firstCode = kFirstCode;
  int32_t spacing = 0;
  double lineHeight = 0;              // H, font units (the same for every glyph)
  std::vector<GlyphRecord> glyphs;    // codes firstCode..255
  std::vector<std::string> warnings;  // glyphs clipped to their cells, and similar
};

// False with a message in `error` when the face cannot be used or the sheet overflows.
bool BuildFont(const FontDesign& design, BuiltFont& out, std::string& error);

}  // namespace ag::fonts
