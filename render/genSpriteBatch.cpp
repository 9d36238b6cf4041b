#include "render/genSpriteBatch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// The largest difference of one colour channel between a texel and its right or lower
// neighbour.
int LargestNeighbourStep(const uint8_t* rgba, int width, int height) {
  const size_t row = static_cast<size_t>(width) * 4;
  int largest = 0;
  const auto step = [&](const uint8_t* a, const uint8_t* b) {
    for (int c = 0; c < 3; ++c) largest = std::max(largest, std::abs(a[c] - b[c]));
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint8_t* texel = rgba + static_cast<size_t>(y) * row + static_cast<size_t>(x) * 4;
      if (x + 1 < width) step(texel, texel + 4);
      if (y + 1 < height) step(texel, texel + row);
    }
  }
  return largest;
}
}  // namespace

TGlowReach MeasureGlowReach(const uint8_t* rgba, int width, int height) {
  // The smallest inset any texel of each brightness allows.
  std::array<float, 256> tightest;
  tightest.fill(0.5f);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint8_t* texel =
          rgba + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
      const uint8_t v = std::max({texel[0], texel[1], texel[2]});
      if (v == 0) continue;
      // Texels between this one and the nearer edge may go, but for the one next to it: the
      // linear filter blends it into the pixels at this texel's edge.
      const int spareX = std::min(x, width - 1 - x) - 1;
      const int spareY = std::min(y, height - 1 - y) - 1;
      const float inset = std::max(0.0f, std::min(static_cast<float>(spareX) / static_cast<float>(width),
                                                  static_cast<float>(spareY) / static_cast<float>(height)));
      tightest[v] = std::min(tightest[v], inset);
    }
  }
  // Every texel at least v bright must show.
  TGlowReach reach;
  reach.Soft = LargestNeighbourStep(rgba, width, height) <= kSoftestStep;
  reach.Inset[255] = tightest[255];
  for (int v = 254; v >= 1; --v) reach.Inset[v] = std::min(tightest[v], reach.Inset[v + 1]);
  reach.Inset[0] = 0.0f;
  return reach;
}

size_t BuildSpriteQuads(const TMatrix4& toClip, const TGlowReach* reach, const TSprite* sprites, size_t count,
                        std::vector<TSpriteVertex>& out) {
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i) {
    const TSprite& sprite = sprites[i];
    const TColor& c = sprite.color;
    // GL clamps colours to 0..1: a clear sprite fails the alpha test, a black one adds 0.
    if (c.a <= 0.0f || (c.r <= 0.0f && c.g <= 0.0f && c.b <= 0.0f)) continue;
    float inset = sprite.inset, hw = sprite.hw, hh = sprite.hh;
    if (inset >= 0.5f) continue;
    if (reach) {
      const float brightest = std::min(1.0f, std::max({c.r, c.g, c.b}));
      // The dimmest texel that still adds a level at this colour.
      const float dimmest = kFaintestLevel / brightest;
      if (dimmest > 255.0f) continue;
      const float needed = reach->Inset[static_cast<size_t>(std::ceil(dimmest))];
      if (needed >= 0.5f) continue;
      if (needed > inset) {
        // The same texels at the same places: the quad shrinks with the part of the texture.
        const float scale = (1.0f - 2.0f * needed) / (1.0f - 2.0f * inset);
        hw *= scale;
        hh *= scale;
        inset = needed;
      }
    }
    const float left = sprite.x - hw, right = sprite.x + hw;
    const float top = sprite.y + hh, bottom = sprite.y - hh;
    float corners[4][4];
    ClipPoint(toClip, left, top, corners[0]);
    ClipPoint(toClip, right, top, corners[1]);
    ClipPoint(toClip, right, bottom, corners[2]);
    ClipPoint(toClip, left, bottom, corners[3]);
    if (OutsideView(corners)) continue;
    const float low = inset, high = 1.0f - inset;
    out.push_back({left, top, low, high, c.r, c.g, c.b, c.a});
    out.push_back({right, top, high, high, c.r, c.g, c.b, c.a});
    out.push_back({right, bottom, high, low, c.r, c.g, c.b, c.a});
    out.push_back({left, bottom, low, low, c.r, c.g, c.b, c.a});
    ++kept;
  }
  return kept;
}
