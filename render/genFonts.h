// Bitmap fonts (data/fonts.cfg): one texture with every glyph plus a table of where each glyph
// lies. Text positions are in font units; PrintText scales by 0.2, so with no transform of the
// caller's own 5 font units are 1 world unit.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "render/genDraw.h"

struct FontGlyph {
  float U0 = 0, V0 = 0;  // left, top (V measured downwards from the top of the texture)
  float U1 = 0, V1 = 0;  // right, bottom
  float W = 0, H = 0;    // size in font units
};

// Every field starts at zero; a font whose file cannot be read keeps them so, and draws nothing
// because its glyph table is empty.
class FontObj {
 public:
  std::vector<FontGlyph> Glyphs;  // index 0 is character code FirstCode
  int32_t FirstCode = 0;
  int32_t LastIndex = 0;  // glyph count - 1 once a table is read
  int32_t Spacing = 0;    // subtracted from every advance
  uint32_t Texture = 0;
  float SpaceAdvance = 0.0f;  // advance for codes without a glyph; 5.0 once loaded
  TColor Color{0, 0, 0, 0};   // callers set it before each PrintText
};

extern std::vector<std::string> FontNames;
extern std::vector<std::unique_ptr<FontObj>> Fonts;

// Loading screen, once. Returns the number of entries (0 with an ImageFile error line when the file
// cannot be opened). Entries whose file fails stay in the list as empty fonts.
int LoadFontList(const std::string& path);
// Case-insensitive, first match; nullptr when absent.
FontObj* FindFont(std::string_view name);
// Loads a font file (a TGA followed by the glyph table). A file that cannot be opened, or
// whose table lies outside the file, logs a FontFile error and leaves the font empty.
void LoadFont(FontObj& font, const std::string& path);
// Reads the glyph table of a font file's bytes (the table offset in the last four bytes) into
// font's Glyphs, FirstCode, LastIndex and Spacing. False, with font unchanged, when the offset,
// the glyph count or the records lie outside the file. LoadFont and the fuzz target call it.
bool ParseFontTable(std::span<const uint8_t> bytes, FontObj& font);
// Draws text with its top-left at (x, y) in font units; bytes outside the glyph table advance
// by SpaceAdvance. Restores the colour it found. A null font or empty text draws nothing.
void PrintText(FontObj* font, std::string_view text, float x, float y, float z = 0.0f);
void DrawGlyphQuad(float x, float y, float width, float height, float z, float u0, float u1, float v0,
                   float v1);
// The width PrintText's pen advances over text, in font units (layout helpers and tests).
float TextAdvance(const FontObj* font, std::string_view text);
// Process end: empties the list.
void ClearFontList();
