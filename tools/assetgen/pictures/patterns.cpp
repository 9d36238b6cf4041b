// Abstract pictures: a neon kaleidoscope and a crystal mosaic of lit triangles.
#include <cmath>
#include <numbers>
#include <vector>

#include "common/noise.h"
#include "pictures/picture_art.h"
#include "pictures/scene_kit.h"

namespace ag::art {

using namespace scene;

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
}

// Everything is computed per pixel in one Shade pass: the angle is folded into a mirrored wedge,
// the pattern is built from noise, and a bright core is added. Rings of bead glows and Finish
// follow.
Image Kaleidoscope() {
  Image img(kWidth, kHeight);
  const float cx = kWidth * 0.5f, cy = kHeight * 0.5f;
  const int folds = 8;
  Shade(img, [&](float u, float v) {
    const float x = u * kWidth - cx, y = v * kHeight - cy;
    // r is normalised so that 1 means 440 pixels from the centre, half the picture height.
    const float r = std::hypot(x, y) / 440.0f;
    float a = std::atan2(y, x);
    // Fold the angle into one mirrored wedge.
    const float wedge = 2 * kPi / folds;
    // Adding 2 * pi makes the atan2 result non-negative before fmod, which reduces it into one
    // wedge of pi / 4.
    a = std::fmod(a + 2 * kPi, wedge);
    // Mirrors the second half of the wedge, so neighbouring wedges reflect each other. For
    // example, a = 0.6 exceeds 0.39 and becomes 0.785 - 0.6 = 0.185.
    if (a > wedge * 0.5f) a = wedge - a;
    // The point is rebuilt from the folded angle, so every wedge samples the same noise.
    const float px = std::cos(a) * r, py = std::sin(a) * r;
    const float f = Fbm(px * 3.2f, py * 3.2f, 1001u, 4);
    const float g = std::sin(r * 26 - f * 5) * std::cos(a * 9 + f * 3);
    // Bright iso-lines of the pattern over deep fills.
    const float lines = std::exp(-std::pow(g * 5.0f, 2.0f));
    const float petals = Smoothstep(-0.2f, 0.6f, g);
    const float hue = 0.55f + 0.35f * r + 0.12f * f;
    Rgba fill = Hsv(hue, 0.85f, 0.18f + 0.45f * petals * (1 - r * 0.5f));
    fill = Mix(fill, Hsv(hue + 0.15f, 0.5f, 1.0f), lines * 0.85f);
    // The core weight is about 0.37 at r = 0.1, which is 44 pixels from the centre.
    const float core = std::exp(-r * r / 0.01f);
    return Mix(fill, Hex(0xfff4e0), core * 0.9f);
  });
  // Rings of light beads at fixed radii.
  for (int ring = 1; ring <= 4; ++ring) {
    const float rr = ring * 95.0f;
    // Rings 1 to 4 carry 16, 24, 32 and 40 beads.
    const int n = folds * (ring + 1);
    for (int i = 0; i < n; ++i) {
      // Odd rings are shifted by half a step so their beads sit between those of the even rings.
      const float a = (i + 0.5f * (ring % 2)) * 2 * kPi / n;
      Glow(img, cx + std::cos(a) * rr, cy + std::sin(a) * rr, 7.0f + ring, Hsv(0.5f + ring * 0.1f, 0.4f, 1.0f), 0.3f);
    }
  }
  Finish(img, 0.5f, 0.45f);
  return img;
}

Image CrystalMosaic() {
  Image img(kWidth, kHeight, Hex(0x02030a));
  Rng rng(1111);
  constexpr int kCols = 15, kRows = 15;
  // Cells are 912 / 15 = 60.8 pixels wide and about 58.7 tall.
  const float cw = static_cast<float>(kWidth) / kCols, ch = static_cast<float>(kHeight) / kRows;
  std::vector<Vec2> pts((kCols + 1) * (kRows + 1));
  for (int j = 0; j <= kRows; ++j)
    for (int i = 0; i <= kCols; ++i) {
      // Border vertices are not jittered, so the mesh reaches the frame edges exactly. Inner
      // vertices move by up to 0.35 of a cell.
      const bool edge = i == 0 || j == 0 || i == kCols || j == kRows;
      pts[j * (kCols + 1) + i] = {i * cw + (edge ? 0 : rng.Range(-0.35f, 0.35f) * cw),
                                  j * ch + (edge ? 0 : rng.Range(-0.35f, 0.35f) * ch)};
    }
  // The colour field: a diagonal sweep from violet through blue to teal, with a warm sun.
  auto field = [&](float x, float y) {
    const float u = x / kWidth, v = y / kHeight;
    // A diagonal parameter, clamped to [0, 1], picks the colour from the ramp.
    Rgba c = Ramp({{0, Hex(0x2a0a5a)}, {0.35f, Hex(0x1a3aa8)}, {0.65f, Hex(0x0a8ab0)}, {1, Hex(0x10c8a0)}}, Clamp01(u * 0.6f + v * 0.6f - 0.1f));
    const float sun = std::hypot(u - 0.68f, v - 0.3f);
    // A warm sun centred at (0.68, 0.3). Its weight is full within 0.06 of the centre and falls to
    // zero at 0.26.
    c = Mix(c, Mix(Hex(0xff6a4a), Hex(0xffd27a), Clamp01(1 - sun / 0.12f)), Clamp01(1.3f - sun / 0.2f));
    return c;
  };
  Image edges(kWidth, kHeight);
  for (int j = 0; j < kRows; ++j)
    for (int i = 0; i < kCols; ++i) {
      const Vec2 a = pts[j * (kCols + 1) + i], b = pts[j * (kCols + 1) + i + 1];
      const Vec2 c = pts[(j + 1) * (kCols + 1) + i], d = pts[(j + 1) * (kCols + 1) + i + 1];
      // Each cell is split into two triangles along a randomly chosen diagonal.
      const bool flip = rng.Chance(0.5f);
      const std::vector<std::vector<Vec2>> tris =
          flip ? std::vector<std::vector<Vec2>>{{a, b, d}, {a, d, c}} : std::vector<std::vector<Vec2>>{{a, b, c}, {b, d, c}};
      for (const auto& t : tris) {
        const float mx = (t[0].x + t[1].x + t[2].x) / 3, my = (t[0].y + t[1].y + t[2].y) / 3;
        // Each facet is lit as if tilted: a per-facet brightness and a gradient across it.
        const float lit = rng.Range(0.55f, 1.15f);
        // Per-facet gradient scaled by the cell size: moving one cell across changes the
        // brightness by at most 0.25.
        const float gx = rng.Range(-1, 1) / cw, gy = rng.Range(-1, 1) / ch;
        const Rgba base = field(mx, my);
        FillShadedShape(img, std::min({t[0].x, t[1].x, t[2].x}), std::min({t[0].y, t[1].y, t[2].y}),
                        std::max({t[0].x, t[1].x, t[2].x}), std::max({t[0].y, t[1].y, t[2].y}),
                        [&](float x, float y) { return SdPolygon(x, y, t) + 0.8f; },
                        [&](float x, float y) { return Scale(base, Clamp01(lit + 0.25f * ((x - mx) * gx + (y - my) * gy))); });
        // About 12% of facets get their outline drawn onto edges instead of img, so only those
        // edges glow later.
        if (rng.Chance(0.12f))
          for (int e = 0; e < 3; ++e) DrawLine(edges, t[e], t[(e + 1) % 3], 1.6f, Mix(field(mx, my), Hex(0xffffff), 0.6f));
      }
    }
  // A blurred copy of the edges is added first at 1.4 for the glow, then the sharp edges on top.
  Image glow = edges;
  Blur(glow, 4);
  Composite(img, glow, 0, 0, Blend::Add, 1.4f);
  Composite(img, edges, 0, 0, Blend::Add);
  Finish(img, 0.4f, 0.35f);
  return img;
}

}  // namespace ag::art
