// Sprites of the field and the particles.
//  ball      white shiny sphere, soft alpha edge; the game tints it red, blue, cyan or yellow.
//  line      the finished line: a vertical strip (bright core, soft edges) stretched along
//            the line; horizontal lines use it turned a quarter. Not tinted.
//  line2     the growing line: an electric bolt. The game maps it upright for both
//            directions (the length runs along t when vertical and along s when
//            horizontal), so it carries a bolt along each axis.
//  sparticle/detpart/rdp  glow dots for ADDITIVE blending (GL_ONE, GL_ONE): colour stored
//            premultiplied so it fades to black at the rim; alpha 0 outside the dot, where
//            the alpha test discards the texels.
//  stex      the volume and loading bar fill, stretched and tinted; symmetric top to
//            bottom because the loading screen shows it upside down.
#include <cmath>

#include "common/draw.h"
#include "common/effects.h"
#include "common/noise.h"
#include "common/palette.h"
#include "textures/textures.h"

namespace ag {

namespace {

Image MakeBall() {
  constexpr int kSize = 128;
  constexpr float c = kSize * 0.5f, r = kSize * 0.5f - 3;
  Image img(kSize, kSize);
  // Light from the upper left, towards the viewer.
  const float lx = -0.45f, ly = -0.6f, lz = 0.66f;
  FillShadedShape(
      img, 0, 0, kSize, kSize, [&](float x, float y) { return SdCircle(x, y, c, c, r); },
      [&](float x, float y) {
        const float dx = (x - c) / r, dy = (y - c) / r;
        const float nz = std::sqrt(std::max(0.0f, 1 - dx * dx - dy * dy));
        const float diffuse = std::max(0.0f, dx * lx + dy * ly + nz * lz);
        // Blinn specular with the half vector between light and view.
        const float hx = lx, hy = ly, hz = lz + 1, hl = std::sqrt(hx * hx + hy * hy + hz * hz);
        const float specular = std::pow(std::max(0.0f, (dx * hx + dy * hy + nz * hz) / hl), 60.0f);
        // Light bounced from below-right keeps the shadow side from going flat.
        const float bounce = std::max(0.0f, dx * 0.5f + dy * 0.6f) * (1 - nz) * 0.45f;
        const float v = std::min(1.0f, 0.28f + 0.62f * diffuse + bounce + specular * 0.9f);
        return Rgba{v, v, v, 1};
      },
      Blend::Over, 2.5f);
  return img;
}

Image MakeLine() {
  constexpr int kW = 32, kH = 64;
  Image img(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const float d = std::abs((x + 0.5f) / kW - 0.5f) * 2;  // 0 centre, 1 edge
      const float core = 1 - Smoothstep(0.0f, 0.38f, d);
      const float body = 1 - Smoothstep(0.25f, 0.95f, d);
      Rgba c = Mix(Hex(0x1565ff), pal::kTitleCyan, body);
      c = Mix(c, Hex(0xf0fdff), core);
      const float a = std::max(body, core) * (1 - Smoothstep(0.9f, 1.0f, d));
      img.At(x, y) = {c.r * a, c.g * a, c.b * a, a};
    }
  return img;
}

Image MakeGrowingLine() {
  constexpr int kSize = 64;
  Image img(kSize, kSize);
  Image bolt(kSize, kSize);
  // A jagged bolt along each axis, with a fainter second strand.
  for (int axis = 0; axis < 2; ++axis)
    for (int strand = 0; strand < 2; ++strand) {
      const std::uint32_t seed = 300u + axis * 10u + strand;
      std::vector<Vec2> pts;
      for (int i = 0; i <= 32; ++i) {
        const float t = i / 32.0f * kSize;
        const float off = kSize * 0.5f + kSize * (strand ? 0.16f : 0.09f) * Fbm(t / 9.0f, 0.5f, seed, 3);
        pts.push_back(axis == 0 ? Vec2{off, t} : Vec2{t, off});
      }
      for (size_t i = 1; i < pts.size(); ++i)
        DrawLine(bolt, pts[i - 1], pts[i], strand ? 1.2f : 2.2f, strand ? WithAlpha(Hex(0xb7a4ff), 0.7f) : pal::kIce);
    }
  // A steady light band along each axis so the line reads as solid at any stretch.
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = std::abs((x + 0.5f) / kSize - 0.5f) * 2, dy = std::abs((y + 0.5f) / kSize - 0.5f) * 2;
      const float band = std::max(1 - Smoothstep(0.0f, 0.9f, dx), 1 - Smoothstep(0.0f, 0.9f, dy));
      Plot(img.At(x, y), Hex(0x3a7bff), band * 0.75f, Blend::Over);
    }
  Image glow = bolt;
  Blur(glow, 3.0f, true);
  Composite(img, glow, 0, 0, Blend::Add, 1.2f);
  Composite(img, bolt, 0, 0, Blend::Add);
  for (Px& p : img.Pixels()) {
    p.r = std::min(p.r, p.a);
    p.g = std::min(p.g, p.a);
    p.b = std::min(p.b, p.a);
  }
  return img;
}

// A glow dot for additive drawing: premultiplied light in RGB, alpha marks where it lies.
template <typename Fn>
Image LightDot(int size, Fn&& intensity) {
  Image img(size, size);
  const float c = size * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = (x + 0.5f - c) / c, dy = (y + 0.5f - c) / c;
      const float d = std::hypot(dx, dy);
      if (d >= 1) continue;
      const Rgba l = intensity(dx, dy, d);
      const float fade = 1 - Smoothstep(0.8f, 1.0f, d);  // exactly black at the rim
      img.At(x, y) = {std::min(1.0f, l.r * fade), std::min(1.0f, l.g * fade), std::min(1.0f, l.b * fade), 1};
    }
  return img;
}

Image MakeSplashParticle() {
  return LightDot(64, [](float, float, float d) {
    // A small bright heart and a faint halo: hundreds of these add up along the border of a
    // won round, so the halo stays dim enough that the sum does not burn out to white.
    const float k = std::exp(-d * d * 14.0f) * 0.32f + std::exp(-d * d * 45.0f) * 0.7f;
    return Rgba{k, k, k, 1};
  });
}

Image MakeSpark() {
  return LightDot(64, [](float dx, float dy, float d) {
    const float core = std::exp(-d * d * 30.0f) * 1.2f;
    const float halo = std::exp(-d * d * 6.0f) * 0.45f;
    const float rays = (std::exp(-dx * dx * 900) + std::exp(-dy * dy * 900)) * (1 - d) * 0.7f;
    // White heart, pale electric-blue halo.
    return Rgba{core + rays + halo * 0.55f, core + rays + halo * 0.8f, core + rays + halo, 1};
  });
}

Image MakeSwirlDot() {
  return LightDot(64, [](float, float, float d) {
    const float k = std::exp(-d * d * 7.0f) * 0.8f + std::exp(-d * d * 60.0f) * 0.5f;
    return Rgba{k * 0.65f, k * 0.9f, k, 1};
  });
}

Image MakeBarFill() {
  constexpr int kW = 256, kH = 32;
  Image img(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const float v = std::abs((y + 0.5f) / kH - 0.5f) * 2;  // 0 middle, 1 edges
      // Bright glassy middle, darker edges; faint diagonal sheen strokes.
      float k = 0.55f + 0.45f * (1 - v * v);
      k += 0.06f * std::sin((x + y * 0.6f) * 0.35f) * (1 - v);
      k = std::min(1.0f, k + 0.25f * std::exp(-v * v * 30.0f));
      img.At(x, y) = {k, k, k, 1};
    }
  return img;
}

}  // namespace

bool GenerateSprites(AssetSink& sink) {
  bool ok = sink.Write("texs/ball.tga", MakeBall(), {.format = Format::Tga32Rle}, 6 * 0.75f, 6);
  ok = sink.Write("texs/line.tga", MakeLine(), {.format = Format::Tga32}, 1.5f, 6) && ok;
  ok = sink.Write("texs/line2.tga", MakeGrowingLine(), {.format = Format::Tga32Rle}, 1.5f, 6) && ok;
  const WriteOptions light{.format = Format::Tga32, .premultiplied = true};
  ok = sink.Write("texs/sparticle.tga", MakeSplashParticle(), light, 7, 7, true) && ok;
  ok = sink.Write("texs/detpart.tga", MakeSpark(), {.format = Format::Tga32Rle, .premultiplied = true}, 5, 5, true) && ok;
  ok = sink.Write("texs/rdp.tga", MakeSwirlDot(), light, 4, 4, true) && ok;
  ok = sink.Write("texs/stex.tga", MakeBarFill(), {.format = Format::Tga24}, 18, 1.5f) && ok;
  return ok;
}

}  // namespace ag
