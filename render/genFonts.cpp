#include "render/genFonts.h"

#include <cstdio>
#include <cstring>

#include "engine/genUtils.h"
#include "engine/resource_list.h"
#include "render/genImageDecoders.h"
#include "render/genTextures.h"

std::vector<std::string> FontNames;
std::vector<std::unique_ptr<FontObj>> Fonts;

namespace {

// Fixed layout constants of the bitmap fonts, in font units.
constexpr float kFontScale = 0.2f;
constexpr float kGlyphPad = 1.25f;   // added to each glyph's width, height and advance
constexpr float kTexelPad = 0.005f;  // added to the right and bottom texture coordinates
constexpr float kSpaceAdvance = 5.0f;

constexpr size_t kTableHeaderSize = 12;
constexpr size_t kGlyphSize = 24;

int32_t LeI32(const uint8_t* p) {
  const uint32_t v = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                     (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
  return static_cast<int32_t>(v);
}

float LeF32(const uint8_t* p) {
  const uint32_t v = static_cast<uint32_t>(LeI32(p));
  float f;
  std::memcpy(&f, &v, sizeof f);
  return f;
}

// The glyph for a byte of text, or nullptr when the byte has none. A font whose table was never
// read has LastIndex 0 but no glyphs, so the table's real length has the last word.
const FontGlyph* GlyphFor(const FontObj& font, unsigned char c) {
  const int64_t i = static_cast<int64_t>(c) - font.FirstCode;
  if (i < 0 || i > font.LastIndex || i >= static_cast<int64_t>(font.Glyphs.size())) return nullptr;
  return &font.Glyphs[static_cast<size_t>(i)];
}

}  // namespace

namespace {

// The table starts at offset and holds at least its header before the file ends.
bool TableFits(int32_t offset, uint64_t fileSize) {
  return offset >= 0 && static_cast<uint64_t>(offset) <= fileSize &&
         fileSize - static_cast<uint64_t>(offset) >= kTableHeaderSize;
}

// Reads the table from its first byte to the end of the file.
bool ParseTable(std::span<const uint8_t> table, FontObj& font) {
  const int32_t lastIndex = LeI32(table.data());
  const int32_t firstCode = LeI32(table.data() + 4);
  const int32_t spacing = LeI32(table.data() + 8);
  if (lastIndex < -1) return false;
  const size_t count = static_cast<size_t>(static_cast<int64_t>(lastIndex) + 1);
  const size_t available = table.size() - kTableHeaderSize;
  if (count > available / kGlyphSize) return false;
  std::vector<FontGlyph> glyphs(count);
  const uint8_t* record = table.data() + kTableHeaderSize;
  for (FontGlyph& g : glyphs) {
    g.U0 = LeF32(record);
    g.V0 = LeF32(record + 4);
    g.U1 = LeF32(record + 8);
    g.V1 = LeF32(record + 12);
    g.W = LeF32(record + 16);
    g.H = LeF32(record + 20);
    record += kGlyphSize;
  }
  font.Glyphs = std::move(glyphs);
  font.LastIndex = lastIndex;
  font.FirstCode = firstCode;
  font.Spacing = spacing;
  return true;
}

// The glyph table of a font file, read on its own: the glyph sheet before it was read (and
// freed) by the texture load, and a second read of the whole file would cost its 4 MB again
// for a table of a few kilobytes. The same rules as ParseFontTable on the whole file.
bool ReadFontTable(const std::string& path, FontObj& font) {
  TOpenFile file;
  uint64_t size = 0;
  if (OpenPlainFile(path, file, size) != TReadResult::Ok || size < 4) return false;
  uint8_t last[4];
  if (std::fseek(file.get(), static_cast<long>(size - 4), SEEK_SET) != 0 ||
      std::fread(last, 1, sizeof last, file.get()) != sizeof last) {
    return false;
  }
  const int32_t offset = LeI32(last);
  if (!TableFits(offset, size)) return false;
  std::vector<uint8_t> table(static_cast<size_t>(size - static_cast<uint64_t>(offset)));
  if (std::fseek(file.get(), static_cast<long>(offset), SEEK_SET) != 0 ||
      std::fread(table.data(), 1, table.size(), file.get()) != table.size()) {
    return false;
  }
  return ParseTable(table, font);
}

}  // namespace

bool ParseFontTable(std::span<const uint8_t> bytes, FontObj& font) {
  const size_t size = bytes.size();
  if (size < 4) return false;
  const int32_t offset = LeI32(bytes.data() + size - 4);
  if (!TableFits(offset, size)) return false;
  return ParseTable(bytes.subspan(static_cast<size_t>(offset)), font);
}

void LoadFont(FontObj& font, const std::string& path) {
  LogLine(">>>loading font " + path);
  LoadTextureFile(path, font.Texture);
  font.SpaceAdvance = kSpaceAdvance;
  // A table that points outside the file is as useless as a missing file: the font keeps no
  // texture and no glyphs, and its text only advances the pen.
  if (!ReadFontTable(NativePath(path), font)) {
    LogError(TErrorCode::FontFile, "can''t load font" + path);
    if (font.Texture != 0) DeleteTexture(font.Texture);
    font.Texture = 0;
    font.Glyphs.clear();
  }
}

int LoadFontList(const std::string& path) {
  if (!FontNames.empty()) {
    LogLine("delete current fonts ... ");
    FontNames.clear();
    Fonts.clear();
  }
  LogLine("loading fonts config file " + path);
  std::vector<TResourceEntry> entries;
  if (!ReadResourceList(path, entries)) {
    LogError(TErrorCode::ImageFile, "read " + path + " file error");
    return 0;
  }
  FontNames.assign(entries.size(), std::string());
  Fonts.clear();
  Fonts.resize(entries.size());
  for (size_t slot = 0; slot < entries.size(); ++slot) {
    LogLine("compile font information :" + entries[slot].Line);
    FontNames[slot] = entries[slot].Name;
    Fonts[slot] = std::make_unique<FontObj>();
    LoadFont(*Fonts[slot], ProgramDir + NativePath(entries[slot].Path));
  }
  return static_cast<int>(entries.size());
}

FontObj* FindFont(std::string_view name) {
  for (size_t i = 0; i < FontNames.size(); ++i) {
    if (SameName(FontNames[i], name)) return Fonts[i].get();
  }
  return nullptr;
}

void DrawGlyphQuad(float x, float y, float width, float height, float z, float u0, float u1, float v0,
                   float v1) {
  const TQuadCorner corners[4] = {
      {x, y, u0, 1.0f - v0},
      {x + width, y, u1, 1.0f - v0},
      {x + width, y - height, u1, 1.0f - v1},
      {x, y - height, u0, 1.0f - v1},
  };
  GfxQuad(corners, -z);
}

void PrintText(FontObj* font, std::string_view text, float x, float y, float z) {
  if (!font || text.empty()) return;
  GfxBindTexture(font->Texture);
  GfxPushMatrix();
  GfxScale(kFontScale, kFontScale, 1.0f);
  const TColor saved = GfxGetColor();
  GfxSetColor(font->Color);
  float cx = x;
  for (const char ch : text) {
    const FontGlyph* g = GlyphFor(*font, static_cast<unsigned char>(ch));
    if (!g) {
      cx += font->SpaceAdvance;
      continue;
    }
    DrawGlyphQuad(cx, y, g->W + kGlyphPad, g->H + kGlyphPad, z, g->U0, g->U1 + kTexelPad, g->V0,
                  g->V1 + kTexelPad);
    cx += g->W + kGlyphPad - static_cast<float>(font->Spacing);
  }
  GfxSetColor(saved);
  GfxPopMatrix();
}

float TextAdvance(const FontObj* font, std::string_view text) {
  if (!font) return 0.0f;
  float advance = 0.0f;
  for (const char ch : text) {
    const FontGlyph* g = GlyphFor(*font, static_cast<unsigned char>(ch));
    advance += g ? g->W + kGlyphPad - static_cast<float>(font->Spacing) : font->SpaceAdvance;
  }
  return advance;
}

void ClearFontList() {
  FontNames.clear();
  Fonts.clear();
}
