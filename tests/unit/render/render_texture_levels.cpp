// The smaller levels a quad shown smaller than its texture is drawn from: how a level is
// halved, and which level a quad's size on screen picks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "render/genTextureLevels.h"

namespace {

TEST(TextureLevels, EachHalvedTexelIsTheRoundedMeanOfTheTwoByTwoItCovers) {
  // 4 x 2, two channels: the left 2 x 2 and the right 2 x 2 make one texel each.
  const std::vector<uint8_t> texels = {
      0, 255, 1,   255, 10, 0, 20, 0,  //
      2, 255, 254, 255, 30, 0, 41, 0,  //
  };
  EXPECT_EQ(HalvedLevel(texels.data(), 4, 2, 2), (std::vector<uint8_t>{64, 255, 25, 0}));
  // A side of 1 stays 1: a row of four halves to a row of two, each of its pair counted twice.
  const std::vector<uint8_t> row = {0, 3, 200, 100};
  EXPECT_EQ(HalvedLevel(row.data(), 4, 1, 1), (std::vector<uint8_t>{2, 150}));
  // Odd sides (not a texture the backend keeps, but no read past the end): 3 x 3 to 1 x 1.
  const std::vector<uint8_t> odd = {4, 4, 100, 4, 4, 100, 100, 100, 100};
  EXPECT_EQ(HalvedLevel(odd.data(), 3, 3, 1), (std::vector<uint8_t>{4}));
}

// An upright quad of the whole texture, `pixels` wide and high on screen.
float UprightShownAt(float pixelsWide, float pixelsHigh, int width, int height) {
  const TQuadCorner corners[4] = {{-1, 1, 0, 1}, {1, 1, 1, 1}, {1, -1, 1, 0}, {-1, -1, 0, 0}};
  const float window[4][2] = {{0, pixelsHigh}, {pixelsWide, pixelsHigh}, {pixelsWide, 0}, {0, 0}};
  return TexelsPerPixel(window, corners, width, height);
}

TEST(TextureLevels, AQuadIsDrawnFromTheSmallestLevelStillAtLeastAsLargeAsShown) {
  struct Case {
    const char* what;
    float wide, high;  // on screen, pixels
    int width, height;
    int level;
  };
  const Case cases[] = {
      {"the logo at 640 x 480", 288, 86.4f, 1024, 256, 1},  // 3.6 and 3.0 texels a pixel
      {"the logo at 1280 x 960", 576, 172.8f, 1024, 256, 0},
      {"exactly a quarter", 256, 64, 1024, 256, 2},
      {"just under a quarter: level 2 would be magnified", 257, 64, 1024, 256, 1},
      {"the shorter-shrunk side decides", 100, 256, 1024, 256, 0},
      {"magnified", 2048, 512, 1024, 256, 0},
      {"a dot: no smaller than one texel a side", 0.01f, 0.01f, 64, 16, 4},
      {"no size on screen", 0, 0, 64, 64, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShownLevel(UprightShownAt(c.wide, c.high, c.width, c.height), c.width, c.height), c.level)
        << c.what;
  }
}

TEST(TextureLevels, ATurnedOrPartQuadIsMeasuredAlongItsOwnSides) {
  // A glyph: a tenth of a 1024 texture both ways, turned a quarter, 34 pixels a side.
  const TQuadCorner glyph[4] = {{0, 1, 0.5f, 0.6f}, {1, 1, 0.6f, 0.6f}, {1, 0, 0.6f, 0.5f}, {0, 0, 0.5f, 0.5f}};
  const float turned[4][2] = {{0, 0}, {0, 34}, {34, 34}, {34, 0}};
  const float perPixel = TexelsPerPixel(turned, glyph, 1024, 1024);
  EXPECT_NEAR(perPixel, 102.4f / 34.0f, 1e-4f);
  EXPECT_EQ(ShownLevel(perPixel, 1024, 1024), 1);
  // Corners on top of each other, or not finite: no size.
  const float flat[4][2] = {{5, 5}, {5, 5}, {5, 5}, {5, 5}};
  EXPECT_EQ(TexelsPerPixel(flat, glyph, 1024, 1024), 0.0f);
  const float lost[4][2] = {{NAN, 0}, {1, 0}, {1, 1}, {0, 1}};
  EXPECT_EQ(ShownLevel(TexelsPerPixel(lost, glyph, 1024, 1024), 1024, 1024), 0);
}

}  // namespace
