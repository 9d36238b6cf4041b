// Bitmap fonts: the font file's glyph table, the font list and its log lines, and what
// PrintText draws (quads, pen advances, colour and matrix left as found).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "render/genFonts.h"
#include "render/genTextures.h"
#include "render_decoders_support.h"

using namespace bftest;

namespace {

void PutFloat(Bytes& v, float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  Put32(v, bits);
}

// A font file: a small TGA glyph sheet, then the table (last index, first code, spacing,
// glyphs), then the table's offset. Glyph i is i + 1 units wide and 2 units high.
Bytes FontFile(int firstCode, int glyphCount, int spacing) {
  Bytes v = TgaRle(8, 8, 32);
  const auto offset = static_cast<int64_t>(v.size());
  Put32(v, glyphCount - 1);
  Put32(v, firstCode);
  Put32(v, spacing);
  for (int i = 0; i < glyphCount; ++i) {
    for (float f : {0.1f * static_cast<float>(i), 0.25f, 0.1f * static_cast<float>(i) + 0.05f, 0.5f,
                    static_cast<float>(i + 1), 2.0f}) {
      PutFloat(v, f);
    }
  }
  Put32(v, offset);
  return v;
}

struct FontListScope {
  ~FontListScope() { ClearFontList(); }
};

FontObj LoadedFont(int firstCode, int glyphCount, int spacing) {
  FontObj font;
  const Bytes file = FontFile(firstCode, glyphCount, spacing);
  EXPECT_TRUE(ParseFontTable(file, font));
  font.SpaceAdvance = 5.0f;
  font.Texture = 42;
  font.Color = {0.5f, 0.25f, 1.0f, 1.0f};
  return font;
}

}  // namespace

TEST(FontTable, ReadsTheTableTheLastFourBytesPointAt) {
  FontObj font;
  ASSERT_TRUE(ParseFontTable(FontFile(33, 3, -2), font));
  EXPECT_EQ(font.FirstCode, 33);
  EXPECT_EQ(font.LastIndex, 2);
  EXPECT_EQ(font.Spacing, -2);
  ASSERT_EQ(font.Glyphs.size(), 3u);
  EXPECT_FLOAT_EQ(font.Glyphs[2].U0, 0.2f);
  EXPECT_FLOAT_EQ(font.Glyphs[2].V0, 0.25f);
  EXPECT_FLOAT_EQ(font.Glyphs[2].U1, 0.25f);
  EXPECT_FLOAT_EQ(font.Glyphs[2].V1, 0.5f);
  EXPECT_FLOAT_EQ(font.Glyphs[2].W, 3.0f);
  EXPECT_FLOAT_EQ(font.Glyphs[2].H, 2.0f);
}

namespace {

struct BrokenTable {
  const char* what;
  Bytes bytes;
};

// Font files whose table lies (partly) outside the file, each as the whole file's bytes.
std::vector<BrokenTable> BrokenTables() {
  const Bytes good = FontFile(32, 4, 0);
  auto withOffset = [&](int64_t offset) {
    Bytes v = good;
    v.resize(v.size() - 4);
    Put32(v, offset);
    return v;
  };
  auto withLastIndex = [&](int32_t lastIndex) {
    Bytes v = good;
    const size_t at = good.size() - 4 - 12 - 4 * 24;
    for (int i = 0; i < 4; ++i)
      v[at + static_cast<size_t>(i)] = static_cast<uint8_t>((lastIndex >> (8 * i)) & 0xFF);
    return v;
  };
  Bytes cut = good;
  cut.erase(cut.end() - 20, cut.end() - 4);  // the last glyph loses 16 bytes
  return {
      {"empty file", Bytes{}},
      {"three bytes", Bytes{1, 2, 3}},
      {"offset past the end", withOffset(static_cast<int64_t>(good.size()) + 100)},
      {"negative offset", withOffset(-8)},
      {"offset leaving no room for the table header", withOffset(static_cast<int64_t>(good.size()) - 8)},
      {"glyph count past the end", withLastIndex(1000)},
      {"glyph count of 2^31", withLastIndex(INT32_MAX)},
      {"last index below -1", withLastIndex(-5)},
      {"last glyph cut short", cut},
  };
}

}  // namespace

TEST(FontTable, TablesReachingOutsideTheFileAreRefused) {
  for (const auto& c : BrokenTables()) {
    SCOPED_TRACE(c.what);
    FontObj font;
    EXPECT_FALSE(ParseFontTable(c.bytes, font));
    // A refused table leaves the font as created: every field zero.
    EXPECT_TRUE(font.Glyphs.empty());
    EXPECT_EQ(font.LastIndex, 0);
    EXPECT_EQ(font.FirstCode, 0);
    EXPECT_EQ(font.Spacing, 0);
  }
}

// LoadFont reads only the table from the file (the sheet was read by the texture load): it
// must refuse what the parser refuses on the whole file.
TEST(FontList, FontFileWithATableOutsideTheFileLoadsNoFont) {
  TTempDir dir;
  TBackendScope backend;
  for (const auto& c : BrokenTables()) {
    SCOPED_TRACE(c.what);
    const std::string path = dir.Write("broken.fnt", c.bytes);
    TLogCapture log;
    FontObj font;
    LoadFont(font, path);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().back(), ErrorLine(14, "can''t load font" + path));
    EXPECT_EQ(font.Texture, 0u);
    EXPECT_TRUE(font.Glyphs.empty());
    EXPECT_EQ(font.LastIndex, 0);
    EXPECT_EQ(backend.backend.LiveTextures(), 0);
  }
}

TEST(FontList, LoadsFontsWithTheirLogLinesAndFindsThemByAnyCase) {
  TTempDir dir;
  TProgramDirScope programDir(dir.Dir());
  TBackendScope backend;
  FontListScope scope;
  dir.Write("data/fonts/tahoma.fnt", FontFile(33, 94, 1));
  const std::string cfg = dir.WriteText("data/fonts.cfg",
                                        "// fonts\n"
                                        "tahoma data\\fonts\\tahoma.fnt\n"
                                        "lucida data/fonts/lucida.fnt\n");
  TLogCapture log;
  EXPECT_EQ(LoadFontList(cfg), 2);
  const std::string tahoma = dir.Dir() + "data/fonts/tahoma.fnt";
  const std::string lucida = dir.Dir() + "data/fonts/lucida.fnt";
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                             "loading fonts config file " + cfg,
                             "compile font information :tahoma data\\fonts\\tahoma.fnt",
                             ">>>loading font " + tahoma,
                             "loading texture: " + tahoma,
                             "compile font information :lucida data/fonts/lucida.fnt",
                             ">>>loading font " + lucida,
                             "loading texture: " + lucida,
                             ErrorLine(13, "File not found  - " + lucida),
                             ErrorLine(14, "can''t load font" + lucida),
                         }));
  FontObj* font = FindFont("TAHOMA");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font, FindFont("tahoma"));
  EXPECT_NE(font->Texture, 0u);
  EXPECT_EQ(font->FirstCode, 33);
  EXPECT_EQ(font->LastIndex, 93);
  EXPECT_EQ(font->Spacing, 1);
  EXPECT_FLOAT_EQ(font->SpaceAdvance, 5.0f);
  // The unopenable font stays in the list, empty, and still advances the pen.
  FontObj* missing = FindFont("Lucida");
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->Texture, 0u);
  EXPECT_TRUE(missing->Glyphs.empty());
  EXPECT_EQ(missing->FirstCode, 0);
  EXPECT_EQ(missing->LastIndex, 0);
  EXPECT_FLOAT_EQ(TextAdvance(missing, "abc"), 15.0f);
  // Code 0 is "glyph 0" of a font whose fields are all zero, yet it has no glyph to draw.
  EXPECT_FLOAT_EQ(TextAdvance(missing, std::string_view("\0a", 2)), 10.0f);
  backend.backend.ClearCalls();
  PrintText(missing, std::string_view("\0a", 2), 0.0f, 0.0f);
  EXPECT_TRUE(backend.backend.Quads().empty());
  EXPECT_EQ(FindFont("courier"), nullptr);
}

TEST(FontList, FontWithABrokenTableLosesItsTexture) {
  TTempDir dir;
  TBackendScope backend;
  Bytes file = FontFile(33, 10, 0);
  file.resize(file.size() - 4);
  Put32(file, 1 << 30);  // table offset far past the end
  const std::string path = dir.Write("bad.fnt", file);
  TLogCapture log;
  FontObj font;
  LoadFont(font, path);
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{">>>loading font " + path, "loading texture: " + path,
                                                   ErrorLine(14, "can''t load font" + path)}));
  EXPECT_EQ(font.Texture, 0u);
  EXPECT_EQ(backend.backend.LiveTextures(), 0);  // the sheet was uploaded, then deleted
  EXPECT_TRUE(font.Glyphs.empty());
}

TEST(FontList, MissingListLogsCodeThirteen) {
  TTempDir dir;
  FontListScope scope;
  const std::string cfg = dir.File("fonts.cfg");
  TLogCapture log;
  EXPECT_EQ(LoadFontList(cfg), 0);
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"loading fonts config file " + cfg,
                                                   ErrorLine(13, "read " + cfg + " file error")}));
  EXPECT_EQ(FindFont("tahoma"), nullptr);
}

TEST(FontList, ReloadingEmptiesTheListFirst) {
  TTempDir dir;
  TProgramDirScope programDir(dir.Dir());
  TBackendScope backend;
  FontListScope scope;
  dir.Write("f.fnt", FontFile(33, 2, 0));
  const std::string cfg = dir.WriteText("fonts.cfg", "one f.fnt\n");
  ASSERT_EQ(LoadFontList(cfg), 1);
  dir.WriteText("fonts.cfg", "two f.fnt\n");
  TLogCapture log;
  ASSERT_EQ(LoadFontList(cfg), 1);
  EXPECT_EQ(log.Lines().at(0), "delete current fonts ... ");
  EXPECT_EQ(FindFont("one"), nullptr);
  EXPECT_NE(FindFont("two"), nullptr);
}

TEST(PrintText, DrawsGlyphsAndAdvancesBlanksAndUnknownCodes) {
  TBackendScope backend;
  FontObj font = LoadedFont(33, 94, 0);  // '!' to '~'
  // 'A' is glyph 32: 33 units wide. '\xC8' (200) lies past the last glyph.
  PrintText(&font, "A B\xC8!", 10.0f, 20.0f, 3.0f);
  const std::vector<TDrawCall> quads = backend.backend.Quads();
  ASSERT_EQ(quads.size(), 3u);
  const float aWidth = 33.0f + 1.25f;
  // 'A' at the pen's start, top-left corner first, clockwise, depth -z.
  const TQuadCorner* a = quads[0].corners;
  EXPECT_FLOAT_EQ(a[0].x, 10.0f);
  EXPECT_FLOAT_EQ(a[0].y, 20.0f);
  EXPECT_FLOAT_EQ(a[1].x, 10.0f + aWidth);
  EXPECT_FLOAT_EQ(a[2].y, 20.0f - 3.25f);
  EXPECT_FLOAT_EQ(a[0].s, 3.2f);
  EXPECT_FLOAT_EQ(a[1].s, 3.25f + 0.005f);
  EXPECT_FLOAT_EQ(a[0].t, 0.75f);
  EXPECT_FLOAT_EQ(a[2].t, 1.0f - 0.505f);
  EXPECT_FLOAT_EQ(quads[0].z, -3.0f);
  EXPECT_EQ(quads[0].boundTexture, 42u);
  EXPECT_EQ(quads[0].color, font.Color);
  // The blank advances 5 units, then 'B'; the unknown code advances 5 before '!'.
  const float bX = 10.0f + aWidth + 5.0f;
  EXPECT_FLOAT_EQ(quads[1].corners[0].x, bX);
  const float bangX = bX + 34.0f + 1.25f + 5.0f;
  EXPECT_FLOAT_EQ(quads[2].corners[0].x, bangX);
  EXPECT_FLOAT_EQ(TextAdvance(&font, "A B\xC8!"), bangX + 1.0f + 1.25f - 10.0f);
}

TEST(PrintText, SpacingTightensEveryGlyphAdvance) {
  TBackendScope backend;
  FontObj font = LoadedFont(65, 3, 2);  // 'A', 'B', 'C' of widths 1, 2, 3
  PrintText(&font, "ABC", 0.0f, 0.0f);
  const std::vector<TDrawCall> quads = backend.backend.Quads();
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_FLOAT_EQ(quads[1].corners[0].x, 1.0f + 1.25f - 2.0f);
  EXPECT_FLOAT_EQ(quads[2].corners[0].x, (1.0f + 1.25f - 2.0f) + (2.0f + 1.25f - 2.0f));
  EXPECT_FLOAT_EQ(TextAdvance(&font, "ABC"), 6.0f + 3 * 1.25f - 3 * 2.0f);
}

TEST(PrintText, ScalesByAFifthAndLeavesColourAndMatrixAsFound) {
  TBackendScope backend;
  FontObj font = LoadedFont(33, 94, 0);
  const TColor before{0.1f, 0.2f, 0.3f, 0.4f};
  GfxSetColor(before);
  backend.backend.ClearCalls();
  PrintText(&font, "Hi", 100.0f, 50.0f);
  EXPECT_EQ(backend.backend.GetColor(), before);
  EXPECT_EQ(backend.backend.MatrixDepth(), 0);
  // Scale 0.2 then the first corner at (100, 50) font units: world (20, 10).
  const std::vector<TDrawCall>& calls = backend.backend.Calls();
  auto scale =
      std::find_if(calls.begin(), calls.end(), [](const TDrawCall& c) { return c.kind == TDrawCall::Scale; });
  ASSERT_NE(scale, calls.end());
  EXPECT_FLOAT_EQ(scale->x * backend.backend.Quads()[0].corners[0].x, 20.0f);
  EXPECT_FLOAT_EQ(scale->y * backend.backend.Quads()[0].corners[0].y, 10.0f);
  EXPECT_FLOAT_EQ(scale->z, 1.0f);
}

TEST(PrintText, NullFontAndEmptyTextDrawNothing) {
  TBackendScope backend;
  FontObj font = LoadedFont(33, 94, 0);
  PrintText(nullptr, "text", 0, 0);
  PrintText(&font, "", 0, 0);
  EXPECT_TRUE(backend.backend.Calls().empty());
  EXPECT_FLOAT_EQ(TextAdvance(nullptr, "text"), 0.0f);
}

TEST(PrintText, FontWithoutTextureStillBindsZero) {
  // The texture bound last must not tint text of a font whose sheet failed.
  TBackendScope backend;
  FontObj font = LoadedFont(33, 94, 0);
  font.Texture = 0;
  GfxBindTexture(7);
  PrintText(&font, "x", 0, 0);
  EXPECT_EQ(backend.backend.Quads().at(0).boundTexture, 0u);
}
