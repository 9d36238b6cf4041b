// The quads a run of additive sprites becomes: how far a glow's light reaches at a colour,
// which sprites are left out, and that a shrunk sprite keeps every texel that adds light
// where it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "render/genSpriteBatch.h"
#include "support/scene_projection.h"

namespace {

// A grey glow of size x size texels, brightest in the middle and halving outwards like the
// game's particle textures, with a faint speckle of 1s over its rim.
std::vector<uint8_t> Glow(int size) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size * size) * 4, 0);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - static_cast<float>(size) / 2.0f;
      const float dy = static_cast<float>(y) + 0.5f - static_cast<float>(size) / 2.0f;
      const float r = std::sqrt(dx * dx + dy * dy);
      int v = static_cast<int>(255.0f * std::exp2(-r / 2.0f));
      if (v == 0 && (x * 7 + y * 3) % 11 == 0 && r < static_cast<float>(size) * 0.45f) v = 1;
      uint8_t* texel =
          &rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
      texel[0] = texel[1] = texel[2] = static_cast<uint8_t>(v);
      texel[3] = static_cast<uint8_t>(v);
    }
  }
  return rgba;
}

// A glow is soft when no colour channel steps by more than kSoftestStep between neighbours,
// across or down; alpha does not count (the sprites add colour).
TEST(SpriteBatch, AGlowIsSoftOnlyWhenNoNeighbouringTexelsStepFurtherThanTheLimit) {
  struct TCase {
    const char* name;
    int step;      // between the two texels of the pair
    int channel;   // 0..3
    bool across;   // the pair side by side, or one above the other
    bool soft;
  };
  const TCase cases[] = {
      {"flat", 0, 0, true, true},
      {"red steps by the limit", kSoftestStep, 0, true, true},
      {"blue steps past it, across", kSoftestStep + 1, 2, true, false},
      {"green steps past it, down", kSoftestStep + 1, 1, false, false},
      {"only alpha steps", 255, 3, true, true},
  };
  for (const TCase& c : cases) {
    std::vector<uint8_t> rgba(4 * 4 * 4, 100);
    const int second = c.across ? 1 * 4 + 2 : 2 * 4 + 1;  // beside or below texel (1, 1)
    rgba[static_cast<size_t>(second) * 4 + static_cast<size_t>(c.channel)] = static_cast<uint8_t>(
        c.channel == 3 ? 0 : 100 + c.step);
    EXPECT_EQ(MeasureGlowReach(rgba.data(), 4, 4).Soft, c.soft) << c.name;
  }
  const std::vector<uint8_t> glow = Glow(64);
  EXPECT_FALSE(MeasureGlowReach(glow.data(), 64, 64).Soft) << "halving each texel from 255 steps by 127";
}

TEST(SpriteBatch, TheReachOfAGlowShowsEveryTexelAtLeastThatBrightWithOneToSpare) {
  // One lit texel of each brightness on a 16 x 16 texture, at known distances from the edges.
  std::vector<uint8_t> rgba(16 * 16 * 4, 0);
  auto light = [&](int x, int y, uint8_t v) { rgba[(y * 16 + x) * 4] = v; };
  light(8, 7, 255);  // 7 texels from the nearer edges both ways
  light(4, 9, 100);  // 4 from the left edge
  light(12, 2, 20);  // 2 from the top edge, only its red lit
  const TGlowReach reach = MeasureGlowReach(rgba.data(), 16, 16);
  struct TCase {
    int level;
    float inset;
  } cases[] = {
      {255, 6.0f / 16}, {200, 6.0f / 16}, {101, 6.0f / 16}, {100, 3.0f / 16},
      {21, 3.0f / 16},  {20, 1.0f / 16},  {1, 1.0f / 16},   {0, 0.0f},
  };
  for (const TCase& c : cases) EXPECT_FLOAT_EQ(reach.Inset[c.level], c.inset) << "level " << c.level;
  // A texel on the edge leaves nothing to cut; a black texture shows nothing at any level.
  light(0, 5, 1);
  EXPECT_EQ(MeasureGlowReach(rgba.data(), 16, 16).Inset[1], 0.0f);
  const std::vector<uint8_t> black(8 * 8 * 4, 0);
  EXPECT_EQ(MeasureGlowReach(black.data(), 8, 8).Inset[1], 0.5f);
}

// The point of the shrink: every texel that adds kFaintestLevel levels at the sprite's colour
// lies at least one texel inside the quad drawn (unless the sprite itself asked to leave it
// out), and each texel is drawn where the whole sprite would have put it.
TEST(SpriteBatch, AShrunkSpriteKeepsEveryTexelThatAddsLightWhereItWas) {
  constexpr int kSize = 64;
  const std::vector<uint8_t> glow = Glow(kSize);
  const TGlowReach reach = MeasureGlowReach(glow.data(), kSize, kSize);
  for (const float asked : {0.0f, 12.0f / 64.0f}) {
    for (const float level : {1.0f, 0.9f, 0.5f, 0.3f, 0.1f, 0.03f, 0.01f, 0.004f}) {
      const TSprite sprite{10.0f,
                           -5.0f,
                           3.5f * (1.0f - 2.0f * asked),
                           2.5f * (1.0f - 2.0f * asked),
                           TColor{level * 0.5f, level, level * 0.2f, 1.0f},
                           asked};
      std::vector<TSpriteVertex> out;
      const size_t kept = BuildSpriteQuads(SceneProjection(), &reach, &sprite, 1, out);
      // The texels that add light at this colour, by their distance from the nearer edge.
      int deepest = kSize;
      for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
          if (static_cast<float>(glow[(y * kSize + x) * 4]) * level < kFaintestLevel) continue;
          deepest = std::min({deepest, x, kSize - 1 - x, y, kSize - 1 - y});
        }
      }
      const std::string what = "asked " + std::to_string(asked) + ", level " + std::to_string(level);
      if (deepest == kSize) {
        EXPECT_EQ(kept, 0u) << what << ": nothing of it adds a level";
        continue;
      }
      ASSERT_EQ(kept, 1u) << what;
      ASSERT_EQ(out.size(), 4u) << what;
      const float inset = out[0].s;
      // No more than the sprite asked to leave out, or than the light allows.
      EXPECT_GE(inset, asked) << what;
      EXPECT_LE(inset, std::max(asked, static_cast<float>(deepest - 1) / kSize) + 1e-6f) << what;
      // Where texel coordinate s lands, for the whole sprite and for the quad drawn.
      const float fullHalf = 3.5f, fullLeft = sprite.x - fullHalf;
      for (const TSpriteVertex& v : out) {
        EXPECT_NEAR(v.x, fullLeft + v.s * 2.0f * fullHalf, 1e-4f) << what;
        EXPECT_NEAR(v.y, sprite.y - 2.5f + v.t * 5.0f, 1e-4f) << what;
        EXPECT_EQ(v.g, level) << what;
      }
    }
  }
}

TEST(SpriteBatch, OnlySpritesThatCanChangeAPixelAreKept) {
  const std::vector<uint8_t> glow = Glow(64);
  const TGlowReach reach = MeasureGlowReach(glow.data(), 64, 64);
  struct TCase {
    const char* what;
    TSprite sprite;
    bool withReach;
    bool kept;
  } cases[] = {
      {"white", {0, 0, 2, 2, TColor{1, 1, 1, 1}}, true, true},
      {"black", {0, 0, 2, 2, TColor{0, 0, 0, 1}}, true, false},
      {"clear", {0, 0, 2, 2, TColor{1, 1, 1, 0}}, true, false},
      {"beyond the right edge", {53, 0, 2, 2, TColor{1, 1, 1, 1}}, true, false},
      {"straddling a corner", {50.5f, -50.5f, 2, 2, TColor{1, 1, 1, 1}}, true, true},
      // 255 x 0.001 is a quarter of a level: nothing of it shows.
      {"too faint for any texel", {0, 0, 2, 2, TColor{0.001f, 0.001f, 0.001f, 1}}, true, false},
      // The glow's brightest texel (200) at 0.006 adds 1.2 levels: a glint no one sees.
      {"under the faintest level that counts", {0, 0, 2, 2, TColor{0.006f, 0.006f, 0.006f, 1}}, true, false},
      {"just over it", {0, 0, 2, 2, TColor{0.012f, 0.012f, 0.012f, 1}}, true, true},
      {"faint, drawn whole without a reach", {0, 0, 2, 2, TColor{0.001f, 0.001f, 0.001f, 1}}, false, true},
      {"fully inset", {0, 0, 0, 0, TColor{1, 1, 1, 1}, 0.5f}, false, false},
  };
  for (const TCase& c : cases) {
    std::vector<TSpriteVertex> out;
    const size_t kept =
        BuildSpriteQuads(SceneProjection(), c.withReach ? &reach : nullptr, &c.sprite, 1, out);
    EXPECT_EQ(kept, c.kept ? 1u : 0u) << c.what;
    EXPECT_EQ(out.size(), 4 * kept) << c.what;
  }
  // Without a reach a kept sprite is exactly the one asked for.
  const TSprite sprite{10, -5, 2, 3, TColor{1, 0.5f, 0, 1}, 0.25f};
  std::vector<TSpriteVertex> out;
  BuildSpriteQuads(SceneProjection(), nullptr, &sprite, 1, out);
  ASSERT_EQ(out.size(), 4u);
  const float expected[4][4] = {
      {8, -2, 0.25f, 0.75f}, {12, -2, 0.75f, 0.75f}, {12, -8, 0.75f, 0.25f}, {8, -8, 0.25f, 0.25f}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(out[i].x, expected[i][0]);
    EXPECT_FLOAT_EQ(out[i].y, expected[i][1]);
    EXPECT_EQ(out[i].s, expected[i][2]);
    EXPECT_EQ(out[i].t, expected[i][3]);
  }
}

}  // namespace
