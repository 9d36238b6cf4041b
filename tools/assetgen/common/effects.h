// Layer effects built on coverage masks: outlines, glows and the neon text style shared by
// logos, labels and panels.
#pragma once

#include <functional>
#include <string>

#include "common/draw.h"
#include "common/text.h"

namespace ag {

// Grow a mask's coverage by `radius` pixels (round brush), anti-aliased.
Image Dilate(const Image& mask, float radius);

// A blurred, tinted copy of a mask: the soft light around neon shapes.
Image GlowOf(const Image& mask, const Rgba& colour, float sigma, float strength = 1.0f);

// Make `img` larger by `pad` transparent pixels on every side.
Image Pad(const Image& img, int pad);

// The neon text look: a wide coloured glow, a dark outline, a gradient fill from `top` to
// `bottom` and a thin light line along the upper edge of the letters.
struct NeonStyle {
  Rgba top, bottom;      // fill gradient
  Rgba glow;             // outer light
  Rgba outline = {0.01f, 0.02f, 0.07f, 1.0f};
  float outlineWidth = 3;   // pixels
  float glowSigma = 10;     // pixels
  float glowStrength = 1.2f;
};
// Paints `mask` (a Render/RenderFit result) centred at (cx, cy) onto `dst`.
void DrawNeonText(Image& dst, const Image& mask, float cx, float cy, const NeonStyle& style);

// Add soft glow to everything already in `img`: a blurred copy added on top.
void Bloom(Image& img, float sigma, float strength, bool wrap = false);

}  // namespace ag
