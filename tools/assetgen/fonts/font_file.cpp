/*
 * Serialises a BuiltFont as one file: an 18-byte TGA header, then the sheet as white pixels with
 * coverage in alpha, then three int32 values (glyph count minus one, first code, spacing), then
 * six floats per glyph, and finally the table's byte offset.
 */
#include "fonts/font_file.h"

#include "common/writers.h"

#include <cstring>
#include <vector>

namespace ag::fonts {

namespace {

void PutU8(std::vector<uint8_t>& out, unsigned v) {
  out.push_back(static_cast<uint8_t>(v));
}
void PutU16(std::vector<uint8_t>& out, unsigned v) {
  PutU8(out, v & 0xFF);
  PutU8(out, (v >> 8) & 0xFF);
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) PutU8(out, (v >> (8 * i)) & 0xFF);
}
void PutI32(std::vector<uint8_t>& out, int32_t v) {
  PutU32(out, static_cast<uint32_t>(v));
}
void PutF32(std::vector<uint8_t>& out, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  PutU32(out, bits);
}

}  // namespace

bool WriteFontFile(const std::string& path, const BuiltFont& font, std::string& error) {
  std::vector<uint8_t> bytes;
  // Header, four bytes per pixel, 16 for the three table integers and the trailing offset, and 24
  // per glyph record.
  bytes.reserve(18 + static_cast<size_t>(font.width) * font.height * 4 + 16 + font.glyphs.size() * 24);
  // TGA header: no id, no colour map, type 2 (true colour), 32 bits, 8 alpha bits, rows
  // bottom-up (origin bit clear).
  PutU8(bytes, 0);
  PutU8(bytes, 0);
  PutU8(bytes, 2);
  for (int i = 0; i < 5; ++i) PutU8(bytes, 0);
  PutU16(bytes, 0);
  PutU16(bytes, 0);
  PutU16(bytes, static_cast<unsigned>(font.width));
  PutU16(bytes, static_cast<unsigned>(font.height));
  PutU8(bytes, 32);
  PutU8(bytes, 0x08);
  // Alpha is stored top row first, so walking rows from the bottom matches the clear origin bit.
  for (int row = font.height - 1; row >= 0; --row) {
    const uint8_t* a = &font.alpha[static_cast<size_t>(row) * font.width];
    for (int x = 0; x < font.width; ++x) {
      // White everywhere, even where transparent, so filtering never darkens glyph edges.
      PutU8(bytes, 255);
      PutU8(bytes, 255);
      PutU8(bytes, 255);
      PutU8(bytes, a[x]);
    }
  }
  // The table starts right after the pixels; this offset is repeated as the file's last four
  // bytes.
  const auto tableOffset = static_cast<int32_t>(bytes.size());
  // For codes 33..255 that is 223 glyphs, stored as 222.
  PutI32(bytes, static_cast<int32_t>(font.glyphs.size()) - 1);
  PutI32(bytes, font.firstCode);
  PutI32(bytes, font.spacing);
  for (const GlyphRecord& g : font.glyphs) {
    PutF32(bytes, g.U0);
    PutF32(bytes, g.V0);
    PutF32(bytes, g.U1);
    PutF32(bytes, g.V1);
    PutF32(bytes, g.W);
    PutF32(bytes, g.H);
  }
  PutI32(bytes, tableOffset);

  return WriteFileBytes(path, bytes, error);
}

}  // namespace ag::fonts
