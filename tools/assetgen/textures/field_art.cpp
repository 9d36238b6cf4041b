/*
 * Paints pieces of a game-field miniature into the caller's Image, in its pixel coordinates.
 * Filled shapes go through FillShadedShape, with a distance lambda for the outline and a colour
 * lambda for each pixel. Glowing lines are drawn on a full-size layer; a blurred copy of that
 * layer is added first as the glow, then the crisp layer goes over it. Random placement comes from
 * Rng or Fbm driven by the caller's seed.
 */
#include "textures/field_art.h"

#include <cmath>

#include "common/effects.h"
#include "common/noise.h"
#include "common/palette.h"
#include "common/rng.h"

namespace ag {

void DrawMiniField(Image& img, float x0, float y0, float x1, float y1, float wall) {
  FillShadedShape(
      img, x0, y0, x1, y1, [&](float x, float y) { return SdBox(x, y, x0, y0, x1, y1, 0); },
      [&](float x, float y) {
        // Vertical gradient from the top edge (0) to the bottom edge (1), with cloudy noise mixed
        // in next.
        Rgba c = Mix(Hex(0x081230), Hex(0x03061a), (y - y0) / (y1 - y0));
        const float n = Fbm(x / 60, y / 60, 5u, 3) * 0.5f + 0.5f;
        c = Mix(c, Hex(0x0e1c4a), n * 0.35f);
        // std::remainder gives the distance to the nearest multiple of 24 from the field's corner,
        // so grid lines fall every 24 px: an offset of 24.5 gives 0.5 and a weight of 0.4, while
        // 25.5 gives 1.5 and no line.
        const float gx = std::abs(std::remainder(x - x0, 24.0f)), gy = std::abs(std::remainder(y - y0, 24.0f));
        const float grid = std::max(Clamp01(0.9f - gx), Clamp01(0.9f - gy));
        return Mix(c, Hex(0x16306e), grid * 0.35f);
      });
  // The walls come after the fill so their glow lies over the interior.
  DrawNeonLine(img, {x0, y0}, {x1, y0}, wall);
  DrawNeonLine(img, {x0, y1}, {x1, y1}, wall);
  DrawNeonLine(img, {x0, y0}, {x0, y1}, wall);
  DrawNeonLine(img, {x1, y0}, {x1, y1}, wall);
}

void DrawBall(Image& img, float cx, float cy, float r, const Rgba& tint) {
  // The halo goes down first so the opaque ball covers its centre.
  Glow(img, cx, cy, r * 2.0f, WithAlpha(tint, 0.25f));
  // Light from the upper left towards the viewer; its length is about 1 (0.998), so it is used
  // unnormalised.
  const float lx = -0.45f, ly = -0.6f, lz = 0.66f;
  FillShadedShape(
      img, cx - r, cy - r, cx + r, cy + r, [&](float x, float y) { return SdCircle(x, y, cx, cy, r); },
      [&](float x, float y) {
        const float dx = (x - cx) / r, dy = (y - cy) / r;
        const float nz = std::sqrt(std::max(0.0f, 1 - dx * dx - dy * dy));
        const float diffuse = std::max(0.0f, dx * lx + dy * ly + nz * lz);
        // Half vector between the light and the view direction (0, 0, 1); the exponent 60 keeps
        // the highlight small.
        const float hz = lz + 1, hl = std::sqrt(lx * lx + ly * ly + hz * hz);
        const float specular = std::pow(std::max(0.0f, (dx * lx + dy * ly + nz * hz) / hl), 60.0f);
        // Bounce light grows towards the lower-right rim, where nz falls to 0.
        const float bounce = std::max(0.0f, dx * 0.5f + dy * 0.6f) * (1 - nz) * 0.45f;
        // 0.28 is the floor for unlit parts; the sum is capped at 1.
        const float v = std::min(1.0f, 0.28f + 0.62f * diffuse + bounce + specular * 0.9f);
        return Rgba{tint.r * v, tint.g * v, tint.b * v, 1};
      },
      Blend::Over, 1.2f);
}

void DrawTrail(Image& img, Vec2 from, Vec2 to, float r, const Rgba& tint) {
  const float len = std::hypot(to.x - from.x, to.y - from.y);
  // Dots about 0.9 r apart, at least two: len 90 with r 10 gives 10 dots.
  const int dots = std::max(2, static_cast<int>(len / (r * 0.9f)));
  for (int i = 0; i < dots; ++i) {
    // t runs from 0 to (dots - 1) / dots, so the last dot stops short of `to`, where the ball
    // sits; dots grow from 0.2 r towards 0.55 r and brighten.
    const float t = static_cast<float>(i) / dots;
    const float x = from.x + (to.x - from.x) * t, y = from.y + (to.y - from.y) * t;
    FillCircle(img, x, y, r * (0.2f + 0.35f * t), WithAlpha(tint, 0.12f + 0.4f * t), Blend::Add);
  }
}

void DrawNeonLine(Image& img, Vec2 a, Vec2 b, float width) {
  // A blank layer as large as the image holds the line so its blurred copy can become the glow.
  // After the glow and the line, a white core is drawn at 35 % of the width, at least 1 px.
  Image layer(img.Width(), img.Height());
  DrawLine(layer, a, b, width, pal::kTitleCyan);
  Image glow = layer;
  Blur(glow, width * 0.9f);
  Composite(img, glow, 0, 0, Blend::Add, 0.9f);
  Composite(img, layer, 0, 0);
  DrawLine(img, a, b, std::max(1.0f, width * 0.35f), Hex(0xf0fdff));
}

void DrawElectricLine(Image& img, Vec2 a, Vec2 b, float width, std::uint32_t seed) {
  Image layer(img.Width(), img.Height());
  const float len = std::hypot(b.x - a.x, b.y - a.y);
  // Lines shorter than a pixel draw nothing; this also keeps len off zero for the normal's
  // division.
  if (len < 1) return;
  const float nx = -(b.y - a.y) / len, ny = (b.x - a.x) / len;
  // About one segment per 6 px, at least 4: len 60 gives 10.
  const int steps = std::max(4, static_cast<int>(len / 6));
  for (int strand = 0; strand < 2; ++strand) {
    Vec2 prev = a;
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / steps;
      // The last point has no offset, so both strands end on b. The second strand uses another
      // seed and swings wider (1.6 against 0.9 widths) but is drawn thinner.
      const float off = (i == steps) ? 0 : Fbm(t * len / 18, 0.3f, seed + strand * 17u, 3) * width * (strand ? 1.6f : 0.9f);
      const Vec2 p{a.x + (b.x - a.x) * t + nx * off, a.y + (b.y - a.y) * t + ny * off};
      DrawLine(layer, prev, p, strand ? width * 0.25f : width * 0.45f, strand ? Hex(0xb7a4ff) : pal::kIce);
      prev = p;
    }
  }
  // A faint straight blue line in the same layer, so it glows with the strands.
  DrawLine(layer, a, b, width, WithAlpha(Hex(0x3a7bff), 0.45f));
  Image glow = layer;
  Blur(glow, width * 1.2f);
  Composite(img, glow, 0, 0, Blend::Add, 1.3f);
  Composite(img, layer, 0, 0, Blend::Add);
}

void DrawElectricDot(Image& img, float cx, float cy, float size, std::uint32_t seed) {
  Glow(img, cx, cy, size * 2.2f, WithAlpha(Hex(0x3a7bff), 0.6f));
  Sparkle(img, cx, cy, size * 1.4f, pal::kIce);
  Glow(img, cx, cy, size * 0.45f, Hex(0xffffff), 0.4f);
  Rng rng(seed);
  for (int i = 0; i < 14; ++i) {
    const float a = rng.Range(0, 6.2832f), d = rng.Range(0.5f, 1.8f) * size;
    const float x = cx + std::cos(a) * d, y = cy + std::sin(a) * d;
    const float s = rng.Range(0.08f, 0.22f) * size;
    Glow(img, x, y, s * 2, WithAlpha(Hex(0xa9d8ff), 0.8f), 0.3f);
    // Each spark's streak points back towards the centre, 1.6 times the spark's size long.
    DrawLine(img, {x, y}, {x - std::cos(a) * s * 1.6f, y - std::sin(a) * s * 1.6f}, std::max(1.0f, s * 0.25f),
             WithAlpha(pal::kIce, 0.7f), Blend::Add);
  }
}

void DrawSplash(Image& img, float cx, float cy, float radius, const Rgba& tint, int count, std::uint32_t seed) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    // The square root of the uniform value spreads particles evenly over the disc's area instead
    // of crowding the centre.
    const float a = rng.Range(0, 6.2832f), d = std::sqrt(rng.Uniform()) * radius;
    const float s = rng.Range(0.05f, 0.14f) * radius;
    Glow(img, cx + std::cos(a) * d, cy + std::sin(a) * d, s * 2.5f, Mix(tint, Hex(0xffffff), 0.3f), 0.3f);
  }
}

void DrawArrowHead(Image& img, Vec2 from, Vec2 tip, float size, const Rgba& c) {
  const float len = std::hypot(tip.x - from.x, tip.y - from.y);
  if (len < 1e-3f) return;
  // The base sits `size` behind the tip, its corners 0.6 size to each side along the normal (uy,
  // -ux).
  const float ux = (tip.x - from.x) / len, uy = (tip.y - from.y) / len;
  FillPolygon(img,
              {tip, {tip.x - ux * size + uy * size * 0.6f, tip.y - uy * size - ux * size * 0.6f},
               {tip.x - ux * size - uy * size * 0.6f, tip.y - uy * size + ux * size * 0.6f}},
              c);
}

void DrawRevealedScene(Image& img, float x0, float y0, float x1, float y1) {
  const float w = x1 - x0, h = y1 - y0;
  FillShadedShape(
      img, x0, y0, x1, y1, [&](float x, float y) { return SdBox(x, y, x0, y0, x1, y1, 0); },
      [&](float x, float y) {
        const float u = (x - x0) / w, v = (y - y0) / h;
        // Sky from violet to orange, a sun, two ridges and a lake.
        Rgba c = Ramp({{0.0f, Hex(0x2a1a6e)}, {0.35f, Hex(0xc2417a)}, {0.55f, Hex(0xffa14a)}}, v);
        // Pixel distance from the sun centre (u 0.6, v 0.5) over 0.12 w. Pixels within 0.036 w are
        // fully sun-coloured, and the sun fades out at 0.156 w, where this value reaches 1.3.
        const float sun = std::hypot((u - 0.6f) * w, (v - 0.5f) * h) / (0.12f * w);
        c = Mix(c, Hex(0xfff2b0), Clamp01(1.3f - sun));
        const float ridge1 = 0.55f - 0.12f * std::abs(std::sin(u * 5.0f + 0.5f)) - 0.05f * Fbm(u * 6, 0, 9u, 3);
        const float ridge2 = 0.65f - 0.07f * std::abs(std::sin(u * 8.0f + 2.0f)) - 0.03f * Fbm(u * 9, 1, 3u, 3);
        // Each later test overwrites the colour: far ridge, then the nearer dark ridge, then the
        // lake below v 0.72, so their order sets what covers what.
        if (v > ridge1) c = Mix(Hex(0x5a2b6e), Hex(0x3a1d5a), Clamp01((v - ridge1) * 6));
        if (v > ridge2) c = Hex(0x1b0f33);
        if (v > 0.72f) {
          c = Mix(Hex(0x40265e), Hex(0x120a26), (v - 0.72f) / 0.28f);
          // Reflected sunlight in a column within 1/9 of the width of u 0.6, striped along v.
          const float glint = Clamp01(1 - std::abs(u - 0.6f) * 9) * (0.5f + 0.5f * std::sin(v * 160));
          c = Mix(c, Hex(0xffc07a), glint * 0.6f);
        }
        return c;
      });
}

}  // namespace ag
