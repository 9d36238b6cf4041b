// What a run of additive sprites hands the driver: one array of quads, each drawn no larger
// than its glow shows at its colour. Free of GL, so tests can check the quads without a
// display; the GL backend draws the array in one call.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/genDraw.h"
#include "render/genSpriteClip.h"

// How far a glow texture's light reaches. For a texel brightness v (its brightest channel,
// 0..255), Inset[v] is the largest inset (a fraction of the texture, from each edge, as in
// TSprite) that still shows every texel at least that bright, with one texel to spare for the
// linear filter; 0.5 when no texel is that bright.
// Soft: no two neighbouring texels differ by more than kSoftestStep levels in any colour
// channel, so the nearest texel is never far from the filtered colour.
struct TGlowReach {
  std::array<float, 256> Inset{};
  bool Soft = false;
};
// A round glow steps by up to about 40 levels a texel near its middle; a star's thin rays by
// a hundred or more, and drawn from the nearest texel those rays would crawl as a spark moves.
constexpr int kSoftestStep = 40;
// From a width x height RGBA image, rows in any order (the measure is symmetric).
TGlowReach MeasureGlowReach(const uint8_t* rgba, int width, int height);

// Under additive blending a texel of brightness v at colour c (0..1) adds v * c levels. The
// rim of a glow that adds under two levels is not drawn, nor a sprite whose brightest texel
// adds under two: on the dark field nobody sees a level or two of a spark that lives a second,
// and a won round's border sparks cost a fifth less for it (no pixel of its shots moves by
// more than a few levels).
constexpr float kFaintestLevel = 2.0f;

// One corner as the driver's arrays take it.
struct TSpriteVertex {
  float x, y, s, t;
  float r, g, b, a;
};

// Appends four corners (top-left, top-right, bottom-right, bottom-left, as a quad) for each
// sprite that can change a pixel: black or clear ones, ones wholly outside the view (toClip:
// projection times model-view) and ones whose brightest texel adds less than
// kFaintestLevel at their colour are left out. With a reach, each is shrunk, about its
// centre and keeping its texels where they were, to the part of its texture that adds
// light at its colour (never larger than the sprite asked for). Returns the sprites kept.
size_t BuildSpriteQuads(const TMatrix4& toClip, const TGlowReach* reach, const TSprite* sprites, size_t count,
                        std::vector<TSpriteVertex>& out);
