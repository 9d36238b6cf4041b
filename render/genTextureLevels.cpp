/*
 * Makes the smaller levels of a texture and picks which of them a quad is drawn from.
 * TexelsPerPixel measures how strongly a quad shrinks its texture; ShownLevel turns that ratio
 * into a number of halvings; a level that many halvings down is what the same number of
 * HalvedLevel calls, each fed the previous result, produce.
 */
#include "render/genTextureLevels.h"

#include <algorithm>
#include <cmath>

std::vector<uint8_t> HalvedLevel(const uint8_t* texels, int width, int height, int channels) {
  // Integer halving with a floor of 1: a side of 5 gives 2, a side of 1 stays 1.
  const int halfWidth = std::max(1, width / 2), halfHeight = std::max(1, height / 2);
  std::vector<uint8_t> half(static_cast<size_t>(halfWidth) * static_cast<size_t>(halfHeight) *
                            static_cast<size_t>(channels));
  const auto at = [&](int x, int y, int c) {
    return static_cast<unsigned>(texels[(static_cast<size_t>(y) * static_cast<size_t>(width) +
                                         static_cast<size_t>(x)) *
                                            static_cast<size_t>(channels) +
                                        static_cast<size_t>(c)]);
  };
  uint8_t* out = half.data();
  for (int y = 0; y < halfHeight; ++y) {
    // The clamp only takes effect on a side of 1, where 2 * y + 1 would step past the last row;
    // that single row is then read twice.
    const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
    for (int x = 0; x < halfWidth; ++x) {
      const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
      for (int c = 0; c < channels; ++c) {
        *out++ = static_cast<uint8_t>((at(x0, y0, c) + at(x1, y0, c) + at(x0, y1, c) + at(x1, y1, c) + 2) / 4);
      }
    }
  }
  return half;
}

float TexelsPerPixel(const float (&window)[4][2], const TQuadCorner (&corners)[4], int width,
                     int height) {
  float least = INFINITY;
  for (int side = 0; side < 2; ++side) {
    const TQuadCorner& a = corners[side];
    const TQuadCorner& b = corners[side + 1];
    // Texels crossed along one side: s going from 0 to 1 on a width of 256 crosses 256 texels;
    // over a 128-pixel span the ratio is 2.
    const float texels = std::hypot((b.s - a.s) * static_cast<float>(width), (b.t - a.t) * static_cast<float>(height));
    const float pixels = std::hypot(window[side + 1][0] - window[side][0], window[side + 1][1] - window[side][1]);
    // The negated tests also catch NaN, so a side of no length or a degenerate window gives 0
    // rather than an infinite ratio.
    if (!(pixels > 0.0f) || !(texels > 0.0f)) return 0.0f;
    least = std::min(least, texels / pixels);
  }
  return std::isfinite(least) ? least : 0.0f;
}

int ShownLevel(float texelsPerPixel, int width, int height) {
  int level = 0;
  // Each halving must leave at least one texel a pixel, and a side of at least 1.
  while (texelsPerPixel >= 2.0f && (width >> (level + 1)) >= 1 && (height >> (level + 1)) >= 1) {
    texelsPerPixel /= 2.0f;
    ++level;
  }
  return level;
}
