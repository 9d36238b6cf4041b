// Writes a font file: the glyph sheet as a 32-bit uncompressed TGA (white, coverage in
// alpha, rows bottom-up) followed by the glyph table and, in the last four bytes, the
// table's offset. All integers and floats little-endian.
#pragma once

#include <string>

#include "fonts/font_sheet.h"

namespace ag::fonts {

// False with a message in `error` when the file cannot be written.
bool WriteFontFile(const std::string& path, const BuiltFont& font, std::string& error);

}  // namespace ag::fonts
