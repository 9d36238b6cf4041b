// FreeType rasterising for the bitmap fonts: one outline face opened at a chosen em size
// (horizontal and vertical em may differ, which widens the face), glyphs rendered unhinted
// with 8-bit coverage at a fractional pen position so every glyph lands exactly where the
// font table says it is.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ag::fonts {

// One rendered glyph. Pixel units of the sheet; y grows downwards from the bitmap's top row.
struct RasterGlyph {
  bool present = false;           // the face has a glyph for the code
  double advance = 0;             // unhinted horizontal advance, pixels
  double bearingX = 0;            // outline's left edge relative to the pen, pixels
  double inkWidth = 0;            // outline's width, pixels
  double inkTop = 0;              // outline's top above the baseline, pixels
  double inkBottom = 0;           // outline's bottom above the baseline (negative below), pixels
  int left = 0;                   // bitmap's first column relative to floor(pen x)
  int top = 0;                    // bitmap's first row above floor(baseline y) (FreeType bitmap_top)
  int width = 0, rows = 0;        // bitmap size
  std::vector<uint8_t> coverage;  // rows * width, top row first
};

class GlyphRaster {
 public:
  GlyphRaster();
  ~GlyphRaster();
  GlyphRaster(const GlyphRaster&) = delete;
  GlyphRaster& operator=(const GlyphRaster&) = delete;

  // Opens a face at emX x emY pixels per em. False with a message in `error` on failure.
  bool Open(const std::string& faceFile, double emX, double emY, std::string& error);
  // Metrics only (no bitmap).
  RasterGlyph Measure(uint32_t code) const;
  // Renders with the pen at a fractional offset (fracX, fracY in [0, 1), y downwards) from
  // an integer pixel corner, so placement needs no resampling.
  RasterGlyph Render(uint32_t code, double fracX, double fracY) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ag::fonts
