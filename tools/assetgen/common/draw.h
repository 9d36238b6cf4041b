// Drawing primitives for the content generator. Shapes are signed distance functions in
// pixel units (negative inside); a pixel's coverage is how far its centre lies inside the
// edge, which gives clean anti-aliased outlines at any size. Colours are straight RGBA.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/image.h"

namespace ag {

enum class Blend {
  Over,   // ordinary "paint on top"
  Add,    // light: adds colour and alpha (glows, sparks)
  Erase,  // cuts alpha (and colour with it) by the coverage
};

struct Vec2 {
  float x = 0, y = 0;
};

// Composite one straight colour with the given coverage (0..1) onto a pixel.
inline void Plot(Px& d, const Rgba& c, float cov, Blend mode) {
  if (cov <= 0) return;
  const float a = c.a * cov;
  switch (mode) {
    case Blend::Over: {
      const float k = 1 - a;
      d.r = c.r * a + d.r * k;
      d.g = c.g * a + d.g * k;
      d.b = c.b * a + d.b * k;
      d.a = a + d.a * k;
      break;
    }
    case Blend::Add:
      d.r += c.r * a;
      d.g += c.g * a;
      d.b += c.b * a;
      d.a = std::min(1.0f, d.a + a);
      break;
    case Blend::Erase: {
      const float k = 1 - a;
      d.r *= k;
      d.g *= k;
      d.b *= k;
      d.a *= k;
      break;
    }
  }
}

// --- signed distance functions (pixels) -------------------------------------------------
inline float SdCircle(float x, float y, float cx, float cy, float r) {
  return std::hypot(x - cx, y - cy) - r;
}
inline float SdBox(float x, float y, float x0, float y0, float x1, float y1, float radius) {
  const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
  const float hx = (x1 - x0) * 0.5f - radius, hy = (y1 - y0) * 0.5f - radius;
  const float qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}
inline float SdSegment(float x, float y, Vec2 a, Vec2 b, float halfWidth) {
  const float px = x - a.x, py = y - a.y, bx = b.x - a.x, by = b.y - a.y;
  const float len2 = bx * bx + by * by;
  const float h = len2 > 0 ? std::clamp((px * bx + py * by) / len2, 0.0f, 1.0f) : 0.0f;
  return std::hypot(px - bx * h, py - by * h) - halfWidth;
}
float SdPolygon(float x, float y, const std::vector<Vec2>& poly);

// Fill every pixel of the rectangle [x0, x1) x [y0, y1) (clipped) by the shape `sd`, with
// colour `colour(x, y)` (straight) for pixel centre (x, y). `feather` widens the edge ramp.
template <typename Sd, typename ColourFn>
void FillShadedShape(Image& img, float bx0, float by0, float bx1, float by1, Sd&& sd, ColourFn&& colour,
                     Blend mode = Blend::Over, float feather = 1.0f) {
  const int x0 = std::max(0, static_cast<int>(std::floor(bx0 - feather)));
  const int y0 = std::max(0, static_cast<int>(std::floor(by0 - feather)));
  const int x1 = std::min(img.Width(), static_cast<int>(std::ceil(bx1 + feather)) + 1);
  const int y1 = std::min(img.Height(), static_cast<int>(std::ceil(by1 + feather)) + 1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      const float cov = std::clamp(0.5f - sd(px, py) / feather, 0.0f, 1.0f);
      if (cov > 0) Plot(img.At(x, y), colour(px, py), cov, mode);
    }
  }
}
template <typename Sd>
void FillShape(Image& img, float bx0, float by0, float bx1, float by1, Sd&& sd, const Rgba& c,
               Blend mode = Blend::Over, float feather = 1.0f) {
  FillShadedShape(img, bx0, by0, bx1, by1, sd, [&](float, float) { return c; }, mode, feather);
}

// --- ready-made shapes -------------------------------------------------------------------
void FillCircle(Image& img, float cx, float cy, float r, const Rgba& c, Blend mode = Blend::Over);
void StrokeCircle(Image& img, float cx, float cy, float r, float width, const Rgba& c,
                  Blend mode = Blend::Over);
void DrawLine(Image& img, Vec2 a, Vec2 b, float width, const Rgba& c, Blend mode = Blend::Over);
void FillRoundRect(Image& img, float x0, float y0, float x1, float y1, float radius, const Rgba& c,
                   Blend mode = Blend::Over);
void StrokeRoundRect(Image& img, float x0, float y0, float x1, float y1, float radius, float width,
                     const Rgba& c, Blend mode = Blend::Over);
void FillPolygon(Image& img, const std::vector<Vec2>& poly, const Rgba& c, Blend mode = Blend::Over);
// Soft light: colour * falloff(distance / radius), additive, (1 - d^2)^2 shaped, with a
// brighter core of relative size `core`.
void Glow(Image& img, float cx, float cy, float radius, const Rgba& c, float core = 0.0f);
// A light sparkle: glow plus thin four-pointed rays.
void Sparkle(Image& img, float cx, float cy, float size, const Rgba& c);

// --- whole-image operations --------------------------------------------------------------
// Vertical gradient through colour stops (t = 0 at the top row, 1 at the bottom).
struct Stop {
  float t;
  Rgba c;
};
Rgba Ramp(const std::vector<Stop>& stops, float t);
void FillVertical(Image& img, const std::vector<Stop>& stops);
// Paint `src` onto `dst` with its top-left at (x, y): Over or Add.
void Composite(Image& dst, const Image& src, int x, int y, Blend mode = Blend::Over, float opacity = 1.0f);
// Approximate Gaussian blur (three box passes); `wrap` treats the image as a tile.
void Blur(Image& img, float sigma, bool wrap = false);
// Multiply every pixel (colour and alpha) by k.
void Fade(Image& img, float k);

}  // namespace ag
