// Smaller copies of a texture for quads shown smaller than it. A quad shown at a third of its
// texture's size samples two texels in every six under linear filtering: the others cost a
// read from memory each for nothing, and llvmpipe (Mesa's software renderer) spends more on
// such a quad than on one three times its size drawn from a texture its own size. Drawn from
// a level halved as often as it stays at least as large as shown, every texel counts, and the
// shrunk edges are averaged instead of skipped.
#pragma once

#include <cstdint>
#include <vector>

#include "render/genDraw.h"

// The next level of a texture of `channels` bytes a texel: each texel the rounded mean of the
// 2 x 2 it covers (the last row or column alone counts twice where a side is odd); each side
// half as long, at least 1.
std::vector<uint8_t> HalvedLevel(const uint8_t* texels, int width, int height, int channels);

// Texels per window pixel where a quad of a width x height texture is shrunk most: along each
// of its two sides (corners 0 to 1 and 1 to 2), the texels its texture coordinates cross over
// the pixels its window corners span; the smaller of the two. 0 for a quad of no size.
float TexelsPerPixel(const float (&window)[4][2], const TQuadCorner (&corners)[4], int width,
                     int height);

// The level a quad shown at this many texels per pixel is drawn from: halved as often as it
// stays at least as large as shown (never magnified where the full texture was not), and no
// further than a side of 1 texel.
int ShownLevel(float texelsPerPixel, int width, int height);
