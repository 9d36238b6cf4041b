// gamebg: the quiet night tile behind every screen (6 x 6 tiles on menus, 9 x 11 in the
// game), so it must repeat without seams and stay dark. bgrot: the faint ornament that turns
// slowly over it on the menus (150 x 150 units, centred); it is square so that it keeps one
// shape while it turns, and mostly transparent so menu text stays readable.
#include <cmath>
#include <numbers>

#include "common/draw.h"
#include "common/effects.h"
#include "common/noise.h"
#include "common/palette.h"
#include "textures/textures.h"

namespace ag {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Image MakeGameBg() {
  constexpr int kSize = 256;
  Image img(kSize, kSize);
  // Soft cloudy variation, periodic over the tile.
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float u = x / static_cast<float>(kSize) * 4, v = y / static_cast<float>(kSize) * 4;
      const float n = Fbm(u, v, 11u, 5, 0.55f, 4, 4) * 0.5f + 0.5f;
      const float m = Fbm(u * 2 + 3.1f, v * 2, 23u, 3, 0.5f, 8, 8) * 0.5f + 0.5f;
      Rgba c = Mix(Hex(0x03050f), Hex(0x091029), Smoothstep(0.25f, 0.85f, n));
      c = Mix(c, Hex(0x0d0a2e), 0.35f * Smoothstep(0.55f, 0.9f, m));  // a hint of violet
      img.At(x, y) = {c.r, c.g, c.b, 1};
    }
  // A faint diagonal lattice: bramble stems woven across the night. Lines at x + y and
  // x - y multiples of 64 meet themselves across the tile borders.
  Image lattice(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      const float d1 = std::abs(std::remainder(px + py, 64.0f)) / std::numbers::sqrt2_v<float>;
      const float d2 = std::abs(std::remainder(px - py, 64.0f)) / std::numbers::sqrt2_v<float>;
      const float line = std::max(Clamp01(1.1f - d1), Clamp01(1.1f - d2));
      const float fade = Smoothstep(-0.2f, 0.6f, Fbm(px / 64.0f, py / 64.0f, 37u, 3, 0.5f, 4, 4));
      Plot(lattice.At(x, y), Hex(0x16306a), line * (0.1f + 0.25f * fade), Blend::Add);
    }
  // Small glints where the stems cross, some brighter than others.
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i)
      for (int k = 0; k < 2; ++k) {
        const float cx = i * 64.0f + k * 32.0f, cy = j * 64.0f + k * 32.0f;
        const float b = 0.1f + 0.35f * Hash01(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j), 91u + k);
        for (int oy = -1; oy <= 1; ++oy)
          for (int ox = -1; ox <= 1; ++ox) Glow(lattice, cx + ox * kSize, cy + oy * kSize, 5.0f, Scale(Hex(0x2f6bd8), b), 0.3f);
      }
  Blur(lattice, 0.6f, true);
  Composite(img, lattice, 0, 0, Blend::Add);
  for (Px& p : img.Pixels()) p.a = 1;
  return img;
}

Image MakeBgRot() {
  constexpr int kSize = 512;
  constexpr float c = kSize * 0.5f;
  Image lines(kSize, kSize);
  const Rgba cyan = pal::kTitleCyan, blue = pal::kNeonBlue, ice = pal::kIce;
  // Concentric rings of different weights.
  const float rings[][3] = {{0.97f, 1.6f, 0.55f}, {0.93f, 0.8f, 0.4f}, {0.78f, 2.2f, 0.5f}, {0.74f, 0.8f, 0.35f},
                            {0.52f, 1.4f, 0.45f}, {0.30f, 1.0f, 0.4f}, {0.12f, 1.6f, 0.6f}};
  for (const auto& r : rings) StrokeCircle(lines, c, c, r[0] * c, r[1], WithAlpha(cyan, r[2]));
  // Twenty-four spokes between the outer rings, and tick marks on the rim.
  for (int i = 0; i < 96; ++i) {
    const float a = i * 2 * kPi / 96;
    const float r0 = (i % 4 == 0) ? 0.78f : 0.93f;
    const float r1 = (i % 4 == 0) ? 0.93f : 0.96f;
    DrawLine(lines, {c + std::cos(a) * r0 * c, c + std::sin(a) * r0 * c}, {c + std::cos(a) * r1 * c, c + std::sin(a) * r1 * c},
             i % 4 == 0 ? 1.4f : 0.9f, WithAlpha(blue, 0.6f));
  }
  // Twelve interlaced petals (circle arcs) between 0.12 and 0.74: the bramble rose.
  for (int i = 0; i < 12; ++i) {
    const float a = i * 2 * kPi / 12;
    const float pr = 0.31f * c;
    StrokeCircle(lines, c + std::cos(a) * 0.43f * c, c + std::sin(a) * 0.43f * c, pr, 1.2f, WithAlpha(cyan, 0.45f));
  }
  // Thorn triangles pointing outwards on the 0.52 ring and small beads on the 0.78 ring.
  for (int i = 0; i < 24; ++i) {
    const float a = (i + 0.5f) * 2 * kPi / 24;
    const float ca = std::cos(a), sa = std::sin(a);
    const float r0 = 0.52f * c, r1 = 0.60f * c, w = 0.035f * c;
    FillPolygon(lines,
                {{c + ca * r0 - sa * w, c + sa * r0 + ca * w}, {c + ca * r1, c + sa * r1}, {c + ca * r0 + sa * w, c + sa * r0 - ca * w}},
                WithAlpha(blue, 0.45f));
    FillCircle(lines, c + ca * 0.78f * c, c + sa * 0.78f * c, 3.2f, WithAlpha(ice, 0.7f));
  }
  // Eight-pointed star at the heart.
  std::vector<Vec2> star;
  for (int i = 0; i < 16; ++i) {
    const float a = i * 2 * kPi / 16 - kPi / 2;
    const float r = (i % 2 == 0) ? 0.27f * c : 0.13f * c;
    star.push_back({c + std::cos(a) * r, c + std::sin(a) * r});
  }
  Image starLayer(kSize, kSize);
  FillPolygon(starLayer, star, WithAlpha(blue, 0.25f));
  Composite(lines, starLayer, 0, 0);
  // Light: a soft halo under the linework.
  Image img(kSize, kSize);
  Composite(img, lines, 0, 0);
  Bloom(img, 6.0f, 0.9f);
  // Overall faintness and a fade towards the rim (the corners of the quad are off screen
  // at most angles, so the ornament lives inside the circle).
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float r = std::hypot(x + 0.5f - c, y + 0.5f - c) / c;
      const float k = 0.26f * (1 - Smoothstep(0.96f, 1.0f, r));
      Px& p = img.At(x, y);
      p = {p.r * k, p.g * k, p.b * k, std::min(1.0f, p.a) * k};
    }
  return img;
}

}  // namespace

bool GenerateBackgrounds(AssetSink& sink) {
  bool ok = sink.Write("texs/gamebg.jpg", MakeGameBg(), {.format = Format::Jpg, .jpegQuality = 92}, 100.0f / 6, 100.0f / 6);
  ok = sink.Write("texs/bgrot.tga", MakeBgRot(), {.format = Format::Tga32Rle}, 150, 150) && ok;
  return ok;
}

}  // namespace ag
