// Checks the data folder that the build's content generator wrote beside the game: every
// texture the texture list names is there, in a format the game's loaders read, with the
// pixel aspect of the place it is drawn at, and there are enough round pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_files.h"

namespace {

namespace fs = std::filesystem;

const fs::path kDataDir = fs::path(BF_RUNTIME_DIR) / "data";

struct ImageInfo {
  bool ok = false;
  std::string kind;  // "tga", "bmp", "jpg"
  int width = 0, height = 0, bits = 0;
  int tgaType = 0;
  std::string problem;
};

unsigned U16(const std::vector<std::uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }
std::uint32_t U32(const std::vector<std::uint8_t>& b, size_t at) { return U16(b, at) | (U16(b, at + 2) << 16); }

// Reads just enough of a file's header to know its kind, size and depth.
ImageInfo Inspect(const fs::path& path) {
  ImageInfo info;
  const std::vector<std::uint8_t> b = bftest::ReadFileBytes(path);
  const std::string ext = path.extension().string();
  if (ext == ".tga") {
    info.kind = "tga";
    if (b.size() < 18) return info.problem = "short header", info;
    info.tgaType = b[2];
    info.width = static_cast<int>(U16(b, 12));
    info.height = static_cast<int>(U16(b, 14));
    info.bits = b[16];
    const size_t pixels = static_cast<size_t>(info.width) * info.height * (info.bits / 8);
    if (b[0] != 0 || b[1] != 0) info.problem = "ID field or colour map present";
    else if (info.tgaType != 2 && info.tgaType != 10) info.problem = "not true-colour";
    else if (info.bits != 24 && info.bits != 32) info.problem = "not 24 or 32 bits";
    else if (info.tgaType == 2 && b.size() < 18 + pixels) info.problem = "pixel data short";
    else info.ok = true;
  } else if (ext == ".bmp") {
    info.kind = "bmp";
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return info.problem = "not a BMP", info;
    info.width = static_cast<int>(U32(b, 18));
    info.height = static_cast<int>(U32(b, 22));  // positive: bottom-up
    info.bits = static_cast<int>(U16(b, 28));
    const size_t stride = (static_cast<size_t>(info.width) * 3 + 3) & ~size_t{3};
    if (info.bits != 24 || U32(b, 30) != 0) info.problem = "not uncompressed 24-bit";
    else if (info.height <= 0 || info.height > 1 << 15) info.problem = "not bottom-up";
    else if (U32(b, 46) != 0) info.problem = "has a palette";
    else if (b.size() < 54 + stride * info.height) info.problem = "pixel data short";
    else info.ok = true;
  } else if (ext == ".jpg") {
    info.kind = "jpg";
    // Walk the markers to the start-of-frame segment.
    for (size_t i = 2; i + 9 < b.size() && b[0] == 0xFF && b[1] == 0xD8;) {
      if (b[i] != 0xFF) break;
      const int marker = b[i + 1];
      const size_t len = (b[i + 2] << 8) | b[i + 3];
      if (marker >= 0xC0 && marker <= 0xC2) {
        info.height = (b[i + 5] << 8) | b[i + 6];
        info.width = (b[i + 7] << 8) | b[i + 8];
        info.bits = 8 * b[i + 9];
        info.ok = true;
        break;
      }
      i += 2 + len;
    }
    if (!info.ok) info.problem = "no JPEG frame header";
  } else {
    info.problem = "unknown extension";
  }
  return info;
}

// The texture list's entries: name -> path relative to the program folder.
std::map<std::string, std::string> TextureList() {
  std::map<std::string, std::string> entries;
  std::ifstream in(kDataDir / "texs.cfg");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string name, path;
    if (!(fields >> name) || name.rfind("//", 0) == 0 || !(fields >> path)) continue;
    for (char& c : path)
      if (c == '\\') c = '/';
    entries[name] = path;
  }
  return entries;
}

TEST(GeneratedAssets, EveryListedTextureExistsAndLoadsAsItsFormat) {
  const auto entries = TextureList();
  ASSERT_GE(entries.size(), 31u) << "texture list missing or short in " << kDataDir;
  for (const auto& [name, path] : entries) {
    const fs::path file = fs::path(BF_RUNTIME_DIR) / path;
    ASSERT_TRUE(fs::exists(file)) << name << ": " << file << " was not generated";
    const ImageInfo info = Inspect(file);
    EXPECT_TRUE(info.ok) << name << ": " << info.problem;
    EXPECT_GT(info.width, 0) << name;
    EXPECT_GT(info.height, 0) << name;
  }
}

TEST(GeneratedAssets, TexturesHaveTheAspectTheyAreDrawnAt) {
  // Size in world units where each picture is drawn; on a 4:3 window a unit across is 4/3
  // as wide as a unit up, so the pixel aspect should be (w * 4 / 3) : h.
  struct Drawn {
    const char* file;
    float w, h;
  };
  const Drawn table[] = {
      {"texs/xlogo.tga", 45, 18},        {"texs/orblogo.tga", 13.333f, 20}, {"texs/finlogo.tga", 13.333f, 20},
      {"texs/loading.tga", 10, 2.5f},    {"texs/vbord.tga", 20, 3},         {"texs/p1.jpg", 30, 30},
      {"texs/p21.tga", 25, 30},          {"texs/p22.tga", 25, 30},          {"texs/p31.jpg", 50, 32},
      {"texs/p41.tga", 17, 14},          {"texs/p42.tga", 17, 15},          {"texs/p43.bmp", 30, 32},
      {"texs/gover.tga", 22.92f, 4},     {"texs/gopbg.tga", 70.4f, 50},     {"texs/place.tga", 11.34f, 7},
      {"texs/pbg.tga", 45, 30},          {"texs/mbody.tga", 22.5f, 15},     {"texs/mbg.tga", 22.5f, 5},
      {"texs/points.tga", 10.166f, 2.7f}, {"texs/round.tga", 9.798f, 2.7f}, {"texs/lives.tga", 7.383f, 2.7f},
      {"texs/time.tga", 7.383f, 2.7f},   {"texs/fill.tga", 7.383f, 2.7f},
      // Square on screen: the ball (the game narrows it by the aspect ratio) and the glows.
      {"texs/ball.tga", 0.75f, 1},       {"texs/sparticle.tga", 0.75f, 1},  {"texs/detpart.tga", 0.75f, 1},
      {"texs/rdp.tga", 0.75f, 1},
  };
  for (const Drawn& d : table) {
    const ImageInfo info = Inspect(kDataDir / d.file);
    ASSERT_TRUE(info.ok) << d.file << ": " << info.problem;
    const float want = d.w * 4.0f / 3.0f / d.h;
    const float got = static_cast<float>(info.width) / static_cast<float>(info.height);
    EXPECT_NEAR(got / want, 1.0f, 0.03f) << d.file << " is " << info.width << "x" << info.height;
  }
}

TEST(GeneratedAssets, LoaderVariantsAreAllExercised) {
  // Raw and run-length TGA at both depths, a padded bottom-up BMP, and JPG all appear.
  std::map<std::string, int> seen;
  for (const auto& entry : fs::directory_iterator(kDataDir / "texs")) {
    const ImageInfo info = Inspect(entry.path());
    if (!info.ok) continue;
    ++seen[info.kind + (info.kind == "tga" ? std::to_string(info.tgaType) + "/" + std::to_string(info.bits) : "")];
    if (info.kind == "bmp" && info.width * 3 % 4 != 0) ++seen["bmp padded"];
  }
  for (const char* kind : {"tga2/24", "tga2/32", "tga10/24", "tga10/32", "bmp", "bmp padded", "jpg"})
    EXPECT_GT(seen[kind], 0) << "no texture written as " << kind;
}

TEST(GeneratedAssets, EnoughLargeRoundPicturesAndTheFallback) {
  int pictures = 0;
  for (const auto& entry : fs::directory_iterator(kDataDir / "images")) {
    const ImageInfo info = Inspect(entry.path());
    ASSERT_TRUE(info.ok) << entry.path() << ": " << info.problem;
    EXPECT_GE(info.width, 700) << entry.path();
    EXPECT_GE(info.height, 880) << entry.path();
    // The field shows the picture 70 units wide and 90 high (88 of them visible).
    EXPECT_NEAR(static_cast<float>(info.width) / info.height, 70.0f * 4 / 3 / 90, 0.04f) << entry.path();
    if (entry.path().filename() != "default.bmp") ++pictures;
  }
  EXPECT_GE(pictures, 12);
  const ImageInfo fallback = Inspect(kDataDir / "images" / "default.bmp");
  EXPECT_TRUE(fallback.ok) << fallback.problem;
}

TEST(GeneratedAssets, WindowIconIsA64PixelBmpWithMagentaKey) {
  const fs::path icon = kDataDir / "texs" / "icon.bmp";
  const ImageInfo info = Inspect(icon);
  ASSERT_TRUE(info.ok) << info.problem;
  EXPECT_EQ(info.width, 64);
  EXPECT_EQ(info.height, 64);
  // The corner pixel (first stored pixel: bottom-left) is the transparent key, blue-green-red.
  const std::vector<std::uint8_t> b = bftest::ReadFileBytes(icon);
  ASSERT_GE(b.size(), 57u);
  EXPECT_EQ(b[54], 255);
  EXPECT_EQ(b[55], 0);
  EXPECT_EQ(b[56], 255);
}

}  // namespace
