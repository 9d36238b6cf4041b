// The generated fonts against the screens that use them. The font files are read here
// independently of the game's loader: the glyph table from the end of the file, the sheet
// from the TGA in front of it. A label's extent is worked out exactly as PrintText draws it
// (quad from the pen's top-left, W + 1.25 by H + 1.25 units, textured U0..U1 + 0.005 and
// V0..V1 + 0.005, advance W + 1.25 - Spacing, 5.0 for codes without a glyph), and what must
// sit inside a button's hit rectangle is the label's ink: every texel with any coverage that
// the quads show. (The quads themselves cannot: a label's top edge is its text position, and
// for several buttons that lies above the rectangle's top.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double kQuadGrowth = 1.25;
constexpr double kTexGrowth = 0.005;
constexpr double kFontScale = 0.2;
constexpr double kSpaceAdvance = 5.0;

struct Glyph {
  float U0, V0, U1, V1, W, H;
};

// Ink of one glyph relative to its pen position and the line's top, font units (y down).
struct Ink {
  bool any = false;
  double left = 0, right = 0, top = 0, bottom = 0;
};

struct Font {
  int width = 0, height = 0;
  std::vector<uint8_t> alpha;  // top row first
  int32_t lastIndex = -1, firstCode = 0, spacing = 0;
  int32_t tableOffset = 0;
  int imageEnd = 0;
  std::vector<Glyph> glyphs;
  std::vector<Ink> ink;
};

int32_t ReadI32(const std::vector<uint8_t>& b, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(b[at + i]) << (8 * i);
  return static_cast<int32_t>(v);
}
float ReadF32(const std::vector<uint8_t>& b, size_t at) {
  const auto bits = static_cast<uint32_t>(ReadI32(b, at));
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// Reads a font file; the failure text explains what is wrong.
std::optional<Font> LoadFont(const std::string& path, std::string& failure) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    failure = "cannot open " + path;
    return std::nullopt;
  }
  const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 18 + 16) {
    failure = path + " is too short";
    return std::nullopt;
  }
  Font f;
  const int idLength = b[0], imageType = b[2], bits = b[16], descriptor = b[17];
  f.width = b[12] | (b[13] << 8);
  f.height = b[14] | (b[15] << 8);
  if (b[1] != 0 || imageType != 2 || bits != 32) {
    failure = path + ": expected an uncompressed 32-bit true-colour TGA";
    return std::nullopt;
  }
  const size_t pixels = 18 + static_cast<size_t>(idLength);
  f.imageEnd = static_cast<int>(pixels + static_cast<size_t>(f.width) * f.height * 4);
  f.tableOffset = ReadI32(b, b.size() - 4);
  if (f.tableOffset < f.imageEnd || static_cast<size_t>(f.tableOffset) + 12 > b.size() - 4) {
    failure = path + ": table offset outside the file or inside the image";
    return std::nullopt;
  }
  f.lastIndex = ReadI32(b, f.tableOffset);
  f.firstCode = ReadI32(b, f.tableOffset + 4);
  f.spacing = ReadI32(b, f.tableOffset + 8);
  if (f.lastIndex < 0 ||
      static_cast<size_t>(f.tableOffset) + 12 + 24 * static_cast<size_t>(f.lastIndex + 1) > b.size() - 4) {
    failure = path + ": glyph table runs past the end of the file";
    return std::nullopt;
  }
  const bool topDown = (descriptor & 0x20) != 0;
  f.alpha.resize(static_cast<size_t>(f.width) * f.height);
  for (int row = 0; row < f.height; ++row) {
    const int fileRow = topDown ? row : f.height - 1 - row;
    for (int x = 0; x < f.width; ++x) {
      f.alpha[static_cast<size_t>(row) * f.width + x] =
          b[pixels + (static_cast<size_t>(fileRow) * f.width + x) * 4 + 3];
    }
  }
  for (int i = 0; i <= f.lastIndex; ++i) {
    const size_t at = f.tableOffset + 12 + 24 * static_cast<size_t>(i);
    f.glyphs.push_back({ReadF32(b, at), ReadF32(b, at + 4), ReadF32(b, at + 8), ReadF32(b, at + 12),
                        ReadF32(b, at + 16), ReadF32(b, at + 20)});
  }
  // Map every covered texel the quad shows onto the quad.
  for (const Glyph& g : f.glyphs) {
    Ink ink;
    const double u0 = g.U0 * f.width, u1 = (g.U1 + kTexGrowth) * f.width;
    const double v0 = g.V0 * f.height, v1 = (g.V1 + kTexGrowth) * f.height;
    const double sx = (g.W + kQuadGrowth) / (u1 - u0), sy = (g.H + kQuadGrowth) / (v1 - v0);
    const int c0 = std::max(0, static_cast<int>(std::floor(u0)));
    const int c1 = std::min(f.width, static_cast<int>(std::ceil(u1)));
    const int r0 = std::max(0, static_cast<int>(std::floor(v0)));
    const int r1 = std::min(f.height, static_cast<int>(std::ceil(v1)));
    for (int r = r0; r < r1; ++r) {
      for (int c = c0; c < c1; ++c) {
        if (f.alpha[static_cast<size_t>(r) * f.width + c] == 0) continue;
        const double left = (std::max<double>(c, u0) - u0) * sx;
        const double right = (std::min<double>(c + 1, u1) - u0) * sx;
        const double top = (std::max<double>(r, v0) - v0) * sy;
        const double bottom = (std::min<double>(r + 1, v1) - v0) * sy;
        if (!ink.any) {
          ink = {true, left, right, top, bottom};
        } else {
          ink.left = std::min(ink.left, left);
          ink.right = std::max(ink.right, right);
          ink.top = std::min(ink.top, top);
          ink.bottom = std::max(ink.bottom, bottom);
        }
      }
    }
    f.ink.push_back(ink);
  }
  return f;
}

const Font& Tahoma() {
  static std::string failure;
  static const std::optional<Font> font =
      LoadFont(std::string(BF_RUNTIME_DIR) + "/data/fonts/tahoma.fnt", failure);
  if (!font) ADD_FAILURE() << failure;
  static const Font empty;
  return font ? *font : empty;
}

const Font& Lucida() {
  static std::string failure;
  static const std::optional<Font> font =
      LoadFont(std::string(BF_RUNTIME_DIR) + "/data/fonts/lucida.fnt", failure);
  if (!font) ADD_FAILURE() << failure;
  static const Font empty;
  return font ? *font : empty;
}

const Glyph* GlyphOf(const Font& f, unsigned char c) {
  const int i = static_cast<int>(c) - f.firstCode;
  if (i < 0 || i > f.lastIndex) return nullptr;
  return &f.glyphs[i];
}

double Advance(const Font& f, unsigned char c) {
  const Glyph* g = GlyphOf(f, c);
  return g ? g->W + kQuadGrowth - f.spacing : kSpaceAdvance;
}

// A label's ink in scene units, drawn at font position (x, y) under scale (sx, sy).
struct Box {
  bool any = false;
  double left = 0, right = 0, bottom = 0, top = 0;
};

Box LabelInk(const Font& f, const std::string& text, double x, double y, double sx, double sy) {
  Box box;
  double cx = x;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (GlyphOf(f, c) != nullptr) {
      const Ink& ink = f.ink[c - f.firstCode];
      if (ink.any) {
        const double l = kFontScale * sx * (cx + ink.left), r = kFontScale * sx * (cx + ink.right);
        const double t = kFontScale * sy * (y - ink.top), b = kFontScale * sy * (y - ink.bottom);
        if (!box.any) {
          box = {true, l, r, b, t};
        } else {
          box.left = std::min(box.left, l);
          box.right = std::max(box.right, r);
          box.bottom = std::min(box.bottom, b);
          box.top = std::max(box.top, t);
        }
      }
    }
    cx += Advance(f, c);
  }
  return box;
}

struct Button {
  const char* screen;
  const char* text;
  double x, y;                      // text position, font units
  double sx, sy;                    // the screen's scale for the label
  double left, right, bottom, top;  // hit rectangle, scene units
};

// Every button label of every screen, with the position, scale and hit rectangle its screen
// gives it.
const Button kButtons[] = {
    {"main menu", "NEW GAME", -60, 46, 0.8, 1.2, -10, 10, 6, 10},
    {"main menu", "HIGH SCORES", -77, 22, 0.8, 1.2, -12, 12, 1, 5},
    {"main menu", "OPTIONS", -50, 0, 0.8, 1.2, -9, 9, -5, -1},
    {"main menu", "TUTORIAL", -56, -22, 0.8, 1.2, -13, 14, -10, -6},
    {"main menu", "CREDITS", -50, -44, 0.8, 1.2, -10, 10, -15, -11},
    {"main menu", "EXIT", -27, -66, 0.8, 1.2, -7, 7, -20, -16},
    {"main menu", "YES", -60, 15, 0.8, 1.2, -10, -4, -1, 2},
    {"main menu", "NO", 20, 15, 0.8, 1.2, 3, 8, -1, 2},
    {"difficulty", "<BACK", -45, -40, 0.8, 1.2, -7, 7, -15, -11},
    {"difficulty", "EASY", -30, 46, 0.8, 1.2, -5, 5, 6, 10},
    {"difficulty", "NORMAL", -47, 22, 0.8, 1.2, -8, 8, 1, 5},
    {"difficulty", "HARD", -30, 0, 0.8, 1.2, -5, 5, -5, -1},
    {"high scores", "EASY", -325, 63, 0.7, 1, -46, -37, 8, 12},
    {"high scores", "NORMAL", -343, 43, 0.7, 1, -49, -33, 4.1, 7.9},
    {"high scores", "HARD", -325, 23, 0.7, 1, -46, -37, 0, 4},
    {"high scores", "<BACK", -45, -140, 0.8, 1.2, -7, 7, -38, -34},
    {"options", "<BACK", -45, -40, 0.8, 1.2, -7, 7, -15, -11},
    {"tutorial", "<MAIN MENU", -75, -140, 0.8, 1.2, -11, 13, -38, -34},
    {"tutorial", "NEXT PAGE>", 250, -170, 0.6, 1, 29, 47, -38, -33},
    {"tutorial", "<PREV PAGE", -370, -170, 0.6, 1, -45, -29, -38, -33},
    {"credits", "<BACK", -45, -140, 0.8, 1.2, -7, 7, -38, -34},
    {"pause menu", "RESUME GAME", 35, 70, 0.4, 0.6, 2.4, 15.4, 5.5, 7.85},
    {"pause menu", "RESTART", 60, 30, 0.4, 0.6, 2.4, 15.4, 1, 3.35},
    {"pause menu", "BACK TO MENU", 32, 5, 0.4, 0.6, 2.4, 15.4, -1.8, 0.55},
    {"pause menu", "EXIT GAME", 50, -20, 0.4, 0.6, 2.4, 15.4, -4.6, -2.25},
    {"pause menu", "YES", 60, 30, 0.4, 0.6, 4.5, 8.2, 1, 3.35},
    {"pause menu", "NO", 120, 30, 0.4, 0.6, 9.5, 12, 1, 3.35},
    {"game over", "BACK TO MENU", -165, -209, 0.6, 0.8, -20, 0, -37, -33},
    {"game over", "PLAY AGAIN", 232, -209, 0.6, 0.8, 28, 45, -37, -33},
};

TEST(FontFiles, HaveTheLayoutTheGameReads) {
  for (const Font* f : {&Tahoma(), &Lucida()}) {
    ASSERT_GT(f->width, 0);
    // The TGA loader reads only the image: the table must follow it, not overlap it.
    EXPECT_GE(f->tableOffset, f->imageEnd);
    EXPECT_EQ(f->firstCode, 33);
    EXPECT_EQ(f->lastIndex, 255 - 33);
    // gluBuild2DMipmaps would rescale any other size.
    EXPECT_EQ(f->width & (f->width - 1), 0) << f->width;
    EXPECT_EQ(f->height & (f->height - 1), 0) << f->height;
    for (size_t i = 0; i < f->glyphs.size(); ++i) {
      const Glyph& g = f->glyphs[i];
      SCOPED_TRACE("code " + std::to_string(i + 33));
      // One line height for every glyph keeps the baselines of a text in line.
      EXPECT_FLOAT_EQ(g.H, f->glyphs[0].H);
      EXPECT_GT(g.W + kQuadGrowth, 0.0);
      EXPECT_GE(g.U0, 0.0f);
      EXPECT_LE(g.U1 + kTexGrowth, 1.0);
      EXPECT_GE(g.V0, 0.0f);
      EXPECT_LE(g.V1 + kTexGrowth, 1.0);
      EXPECT_LT(g.U0, g.U1);
      EXPECT_LT(g.V0, g.V1);
    }
  }
}

TEST(FontFiles, PrintableCodesHaveInkAndControlCodesNone) {
  for (const Font* f : {&Tahoma(), &Lucida()}) {
    ASSERT_EQ(f->ink.size(), 223u);
    for (int code = 33; code <= 255; ++code) {
      const bool printing = code <= 126 || code >= 161;
      // The soft hyphen (173) prints as a hyphen in the DejaVu faces.
      EXPECT_EQ(f->ink[code - 33].any, printing) << "code " << code;
    }
  }
}

TEST(FontFiles, LettersShareOneBaseline) {
  // Flat-bottomed letters and figures end on the same texel row in both fonts.
  for (const Font* f : {&Tahoma(), &Lucida()}) {
    const double base = f->ink['H' - 33].bottom;
    for (const char c : std::string("EINTZhkmnr1457")) {
      EXPECT_NEAR(f->ink[c - 33].bottom, base, 0.5) << c;
    }
    // Descenders go below it, capitals stay above it.
    EXPECT_GT(f->ink['g' - 33].bottom, base + 2.0);
    EXPECT_LT(f->ink['H' - 33].top, base - 5.0);
  }
}

TEST(FontLayout, EveryButtonLabelLiesInsideItsHitRectangle) {
  const Font& f = Tahoma();
  ASSERT_FALSE(f.glyphs.empty());
  for (const Button& b : kButtons) {
    const Box ink = LabelInk(f, b.text, b.x, b.y, b.sx, b.sy);
    SCOPED_TRACE(std::string(b.screen) + " \"" + b.text + "\"");
    ASSERT_TRUE(ink.any);
    std::printf("%-11s %-13s ink x %7.2f..%7.2f y %7.2f..%7.2f   rect x %6.2f..%6.2f y %6.2f..%6.2f\n",
                b.screen, b.text, ink.left, ink.right, ink.bottom, ink.top, b.left, b.right, b.bottom, b.top);
    EXPECT_GE(ink.left, b.left);
    EXPECT_LE(ink.right, b.right);
    EXPECT_GE(ink.bottom, b.bottom);
    EXPECT_LE(ink.top, b.top);
  }
}

TEST(FontLayout, EveryLucidaGlyphAdvancesFourteenPointTwo) {
  // The high-score rows and the name-entry cursor (14.2 x length - 177.1) count on it.
  const Font& f = Lucida();
  ASSERT_FALSE(f.glyphs.empty());
  for (int code = 33; code <= 255; ++code) {
    EXPECT_NEAR(Advance(f, static_cast<unsigned char>(code)), 14.2, 1e-4) << "code " << code;
  }
  // The cursor "|" is centred on its advance, so at 14.2 x n - 7.1 after a name's start it
  // stands on the end of the name.
  const Ink& bar = f.ink['|' - 33];
  EXPECT_NEAR((bar.left + bar.right) / 2, 7.1, 0.5);
}

TEST(FontLayout, TahomaFiguresShareOneAdvance) {
  // The info window right-aligns numbers by their character count.
  const Font& f = Tahoma();
  ASSERT_FALSE(f.glyphs.empty());
  for (char c = '1'; c <= '9'; ++c) EXPECT_FLOAT_EQ(Advance(f, c), Advance(f, '0')) << c;
}

}  // namespace
