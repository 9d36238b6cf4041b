// Cities: a skyline with a river and a bridge at night, and a neon horizon with a striped
// sun over a glowing grid.
#include <cmath>

#include "common/noise.h"
#include "common/palette.h"
#include "pictures/picture_art.h"
#include "pictures/scene_kit.h"

namespace ag::art {

using namespace scene;

namespace {

// One row of buildings standing on `base` (pixels); windows lit at random.
void Skyline(Image& img, Rng& rng, float base, float minH, float maxH, const Rgba& body, float lit, float windowScale,
             bool signs) {
  // Every random draw in this loop comes from the caller's shared rng, in order, so adding,
  // removing or reordering a Chance or Range call shifts every later building and window. The
  // first building starts 0 to 40 px left of the image edge, and the loop stops only once x passes
  // kWidth, so the last one may overhang the right edge.
  float x = -rng.Range(0, 40);
  while (x < kWidth) {
    const float bw = rng.Range(40, 110) * windowScale;
    // One building in about seven is 1.4 times as tall, so heights can pass maxH: with maxH 420 a
    // building can reach about 588 px.
    const float bh = rng.Range(minH, maxH) * (rng.Chance(0.15f) ? 1.4f : 1.0f);
    const float top = base - bh;
    const bool stepped = rng.Chance(0.35f);
    FillRoundRect(img, x, top, x + bw, base + 2, 0, body);
    // A stepped roof adds a block over the middle 60% of the width, 12% of the height tall,
    // overlapping the roof by 1 px.
    if (stepped) FillRoundRect(img, x + bw * 0.2f, top - bh * 0.12f, x + bw * 0.8f, top + 1, 0, body);
    if (rng.Chance(0.3f)) {
      // An antenna with a red light.
      const float ax = x + bw * rng.Range(0.3f, 0.7f), atop = top - (stepped ? bh * 0.12f : 0) - rng.Range(20, 60);
      DrawLine(img, {ax, atop}, {ax, top}, 2, body);
      Glow(img, ax, atop, 9, Hex(0xff3030), 0.3f);
    }
    // Windows on a grid; whole floors tend to be lit together.
    const float ww = 5 * windowScale, wh = 7 * windowScale, gx = 11 * windowScale, gy = 14 * windowScale;
    const Rgba warm = Hex(0xffd27a), cool = Hex(0x9fe0ff);
    const bool coolBuilding = rng.Chance(0.3f);
    for (float wy = top + 10; wy < base - 8; wy += gy) {
      // Each floor is lit with chance `lit`; a lit floor turns on 80% of its windows and a dark
      // floor 12%.
      const bool floorLit = rng.Chance(lit);
      // Columns start 6 px in and must end 4 px short of the right side, so a building no wider
      // than ww + 10 px gets no windows.
      for (float wx = x + 6; wx + ww < x + bw - 4; wx += gx) {
        if (!(floorLit ? rng.Chance(0.8f) : rng.Chance(0.12f))) continue;
        const Rgba c = Scale(coolBuilding ? cool : warm, rng.Range(0.5f, 1.0f));
        FillRoundRect(img, wx, wy, wx + ww, wy + wh, 0, c);
      }
    }
    if (signs && rng.Chance(0.25f)) {
      // A neon sign on the roof edge.
      const Rgba c = rng.Chance(0.5f) ? pal::kMagenta : pal::kTitleCyan;
      const float sx0 = x + bw * 0.15f, sx1 = x + bw * 0.85f, sy = top + 14;
      FillRoundRect(img, sx0, sy, sx1, sy + 12, 4, c);
      Glow(img, (sx0 + sx1) * 0.5f, sy + 6, bw * 0.7f, WithAlpha(c, 0.4f));
    }
    // The next building starts between 6 px back and 10 px past this one's right side, so
    // neighbours may overlap.
    x += bw + rng.Range(-6, 10);
  }
}

}  // namespace

// The scene is layered back to front: the sky, the stars and the moon, the low far row, mist, the
// tall near row with signs, the bridge, the reflection, and then the light streaks on the water.
Image NightCity() {
  Image img(kWidth, kHeight);
  const float water = 0.76f;
  FillVertical(img, {{0.0f, Hex(0x03051a)}, {0.4f, Hex(0x101a44)}, {0.62f, Hex(0x3a2458)}, {0.74f, Hex(0x8a3a6a)}});
  Rng rng(505);
  Stars(img, rng, 1.2f, 0.4f, 0.7f);
  Orb(img, 0.78f * kWidth, 0.14f * kHeight, 36, Hex(0xfff4e0), Hex(0x7a8cff), 5.0f);
  // The 76% line serves as both the foot of each building and the reflection's start row.
  const float base = water * kHeight;
  Skyline(img, rng, base, 120, 260, Hex(0x1c1c4a), 0.25f, 0.8f, false);
  Mist(img, 0.6f, 70, WithAlpha(Hex(0x6a3a7a), 0.3f), 8u);
  Skyline(img, rng, base, 170, 420, Hex(0x0a0c22), 0.45f, 1.0f, true);
  // The bridge: deck, two towers and hanging cables with lamps.
  const float deck = base - 34;
  FillRoundRect(img, 0, deck, kWidth, deck + 9, 0, Hex(0x05060f));
  const float t1 = 0.25f * kWidth, t2 = 0.72f * kWidth, ttop = deck - 170;
  for (float tx : {t1, t2}) {
    FillRoundRect(img, tx - 9, ttop, tx + 9, base, 0, Hex(0x05060f));
    Glow(img, tx, ttop, 10, Hex(0xff4040), 0.3f);
  }
  // The cable is drawn as 60 segments; sag * 4t(1 - t) is a parabola peaking at sag when t = 0.5,
  // so the middle span hangs 150 px below its straight line. A lamp sits on every sixth point, ten
  // per cable.
  auto cable = [&](float xa, float xb, float ya, float yb, float sag) {
    Vec2 prev{xa, ya};
    for (int i = 1; i <= 60; ++i) {
      const float t = i / 60.0f;
      const Vec2 p{xa + (xb - xa) * t, ya + (yb - ya) * t + sag * 4 * t * (1 - t)};
      DrawLine(img, prev, p, 2.2f, Hex(0x0a0d1e));
      if (i % 6 == 0) Glow(img, p.x, p.y, 7, Hex(0xffe0a0), 0.4f);
      prev = p;
    }
  };
  // The outer cables start and end 40 px beyond the image edges, so they enter from off the
  // picture.
  cable(-40, t1, deck - 20, ttop + 4, 30);
  cable(t1, t2, ttop + 4, ttop + 4, 150);
  cable(t2, kWidth + 40.0f, ttop + 4, deck - 20, 30);
  for (float lx = 10; lx < kWidth; lx += 36) Glow(img, lx, deck - 2, 6, Hex(0xffd27a), 0.5f);
  Reflect(img, static_cast<int>(base), 5.0f, Hex(0x05061a), 0.75f, 9u);
  // Long vertical streaks of light on the river under the brightest windows.
  Image streaks(kWidth, kHeight);
  for (int x = 0; x < kWidth; ++x) {
    // Colour is sampled 4 px below the base; only columns whose brightest channel reaches 0.35 get
    // a streak.
    const Px& src = img.At(x, static_cast<int>(base) + 4);
    const float l = std::max({src.r, src.g, src.b});
    if (l < 0.35f) continue;
    for (int y = static_cast<int>(base); y < kHeight; ++y) {
      // Strength falls by a factor of e every 220 px: l = 0.8, 220 px down, gives 0.2 * 0.37 ≈
      // 0.074 before the noise term.
      const float k = l * 0.25f * std::exp(-(y - base) / 220.0f) * (0.5f + 0.5f * Noise(x * 0.3f, y * 0.08f, 10u));
      Plot(streaks.At(x, y), Straight(src), k, Blend::Add);
    }
  }
  // The streaks live on their own layer, so the blur softens only them before the additive
  // composite.
  Blur(streaks, 1.5f);
  Composite(img, streaks, 0, 0, Blend::Add);
  Finish(img, 0.5f, 0.35f);
  return img;
}

Image NeonHorizon() {
  Image img(kWidth, kHeight);
  constexpr float horizon = 0.6f;
  FillVertical(img, {{0.0f, Hex(0x070220)}, {0.3f, Hex(0x1e0845)}, {0.5f, Hex(0x6a1268)}, {0.6f, Hex(0xff3a7a)}});
  Rng rng(606);
  Stars(img, rng, 2.0f, 0.35f, 0.8f);
  // The sun: warm gradient, cut by stripes that widen downwards.
  const float sx = 0.5f * kWidth, sy = 0.44f * kHeight, sr = 190;
  Glow(img, sx, sy, sr * 2.2f, WithAlpha(Hex(0xff4a8a), 0.5f));
  FillShadedShape(img, sx - sr, sy - sr, sx + sr, sy + sr,
                  [&](float x, float y) {
                    const float d = SdCircle(x, y, sx, sy, sr);
                    // t is the depth below the sun's centre in radii; above t = 0.05 the disc is
                    // solid.
                    const float t = (y - sy) / sr;
                    if (t < 0.05f) return d;
                    // Stripes repeat every 34 px, and the gap widens from 3 px to 19 px at the
                    // bottom (t = 1).
                    const float period = 34, gap = 3 + 16 * t;
                    // std::fmod keeps its first argument's sign, so adding 1000 periods keeps m in
                    // [0, period) for every row of the disc.
                    const float m = std::fmod(y - sy + 1000 * period, period);
                    return std::max(d, gap * 0.5f - std::abs(m - period * 0.5f));
                  },
                  [&](float, float y) { return Ramp({{0, Hex(0xfff27a)}, {0.5f, Hex(0xffa040)}, {1, Hex(0xff2a8a)}}, (y - sy + sr) / (2 * sr)); });
  // Mountains in silhouette with a cyan wire edge.
  Ridge(img, [](float u) { return horizon - 0.16f * Ridged(u * 2.4f + 1.7f, 0.7f, 611u, 4) * Smoothstep(0.05f, 0.35f, std::abs(u - 0.5f)); },
        Hex(0x1a0636), Hex(0x12042a), WithAlpha(pal::kTitleCyan, 1.0f), 2.0f);
  // The floor: a dark plane with a perspective grid of glowing lines.
  Image grid(kWidth, kHeight);
  const float hy = horizon * kHeight;
  for (int y = static_cast<int>(hy); y < kHeight; ++y) {
    // Rows map to distance: 1 px below the horizon gives z = 60, and 60 px below gives z = 1. The
    // max keeps z finite on the horizon row.
    const float z = 60.0f / std::max(1.0f, y - hy);  // distance into the floor
    for (int x = 0; x < kWidth; ++x) {
      const float wx = (x - sx) * z / 60.0f;
      const float gz = std::abs(std::remainder(z * 4.0f, 1.0f)) / (z * 4.0f) * (y - hy);
      const float gxl = std::abs(std::remainder(wx, 1.0f)) * (y - hy) / z / 4.0f;
      const float line = std::max(Clamp01(1.3f - gz * 6), Clamp01(1.3f - gxl * 14));
      // The lines fade in over the first 60 px below the horizon, where they would crowd into
      // noise.
      const float fade = Smoothstep(0.0f, 60.0f, y - hy);
      Plot(img.At(x, y), Mix(Hex(0x14042c), Hex(0x07010f), Clamp01((y - hy) / 300)), 1, Blend::Over);
      Plot(grid.At(x, y), Mix(pal::kMagenta, pal::kTitleCyan, Clamp01((y - hy) / 360)), line * fade, Blend::Over);
    }
  }
  // A blurred copy of the grid is added at 1.2 strength for the glow, then the sharp lines are
  // added on top.
  Image glow = grid;
  Blur(glow, 4);
  Composite(img, glow, 0, 0, Blend::Add, 1.2f);
  Composite(img, grid, 0, 0, Blend::Add);
  // Haze where the floor meets the sky.
  Shade(img, [&](float, float v) { return WithAlpha(Hex(0xff4a9a), std::exp(-std::pow((v - horizon) / 0.025f, 2.0f)) * 0.6f); },
        Blend::Add);
  Finish(img, 0.5f, 0.3f);
  return img;
}

}  // namespace ag::art
