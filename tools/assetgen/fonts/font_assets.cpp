/*
 * Turns each font design into a glyph sheet and table with BuildFont, prints any warnings, and
 * writes the result to <dataDir>/fonts/<name>.fnt. GenerateFonts creates that folder first and
 * tries to build both fonts even when one fails.
 */
#include "fonts/font_assets.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "fonts/font_designs.h"
#include "fonts/font_file.h"
#include "fonts/font_sheet.h"

#ifndef BF_DEJAVU_DIR
// Used when the build does not define the DejaVu folder.
#define BF_DEJAVU_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace {

bool MakeFont(const std::string& name, const ag::fonts::FontDesign& design, const std::string& folder) {
  ag::fonts::BuiltFont font;
  std::string error;
  if (!ag::fonts::BuildFont(design, font, error)) {
    std::fprintf(stderr, "assetgen: font %s: %s\n", name.c_str(), error.c_str());
    return false;
  }
  // Warnings, such as ink clipped at a cell edge, are reported but do not fail the font.
  for (const std::string& w : font.warnings)
    std::fprintf(stderr, "assetgen: font %s: %s\n", name.c_str(), w.c_str());
  const std::string path = folder + "/" + name + ".fnt";
  if (!ag::fonts::WriteFontFile(path, font, error)) {
    std::fprintf(stderr, "assetgen: font %s: %s\n", name.c_str(), error.c_str());
    return false;
  }
  std::printf("assetgen: %s (%dx%d sheet, line height %.2f, spacing %d)\n", path.c_str(), font.width,
              font.height, font.lineHeight, font.spacing);
  return true;
}

}  // namespace

bool GenerateFonts(const std::string& dataDir) {
  const std::string folder = dataDir + "/fonts";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "assetgen: cannot create %s: %s\n", folder.c_str(), ec.message().c_str());
    return false;
  }
  bool ok = MakeFont("tahoma", ag::fonts::TahomaDesign(BF_DEJAVU_DIR), folder);
  // MakeFont runs before && ok, so lucida is still attempted after a tahoma failure.
  ok = MakeFont("lucida", ag::fonts::LucidaDesign(BF_DEJAVU_DIR), folder) && ok;
  return ok;
}
