// Landscapes: a mountain lake at sunset, a moonlit sea with a lighthouse, an aurora over
// snowy peaks, and desert dunes under the Milky Way.
#include <cmath>

#include "common/noise.h"
#include "pictures/picture_art.h"
#include "pictures/scene_kit.h"

namespace ag::art {

using namespace scene;

Image SunsetLake() {
  Image img(kWidth, kHeight);
  constexpr float horizon = 0.62f;
  FillVertical(img, {{0.0f, Hex(0x120d38)}, {0.22f, Hex(0x3b2370)}, {0.4f, Hex(0xb0407a)}, {0.52f, Hex(0xff7d4a)},
                     {0.6f, Hex(0xffc27a)}});
  Rng rng(101);
  Stars(img, rng, 1.2f, 0.22f, 0.7f);
  // Long clouds lit from below by the low sun.
  Shade(img, [&](float u, float v) {
    const float n = Fbm(u * 3.0f, v * 22.0f, 7u, 5) * 0.5f + 0.5f;
    const float band = Smoothstep(0.08f, 0.2f, v) * (1 - Smoothstep(0.36f, 0.48f, v));
    const float k = Smoothstep(0.52f, 0.72f, n) * band;
    const Rgba lit = Mix(Hex(0xff9ab0), Hex(0xffd2a0), Clamp01((v - 0.2f) * 4));
    return WithAlpha(Mix(Hex(0x5a2c6e), lit, Clamp01((v - 0.12f) * 3.5f)), k * 0.85f);
  });
  const float sx = 0.6f * kWidth, sy = 0.43f * kHeight;
  Orb(img, sx, sy, 44, Hex(0xfff6d0), Hex(0xff9a50), 6.0f);
  // Three ranges, far to near; the far one hazy and lit by the sun on its crest.
  Ridge(img, [](float u) { return 0.5f - 0.13f * Ridged(u * 2.5f, 1.3f, 21u, 5) * Smoothstep(0.05f, 0.3f, std::abs(u - 0.6f)) + 0.02f * std::sin(u * 9); },
        Hex(0x9a5a8e), Hex(0xc46a78), WithAlpha(Hex(0xffc090), 0.7f), 2.5f);
  Ridge(img, [](float u) { return 0.54f - 0.12f * Ridged(u * 3.2f + 4, 2.7f, 33u, 5) * Smoothstep(0.0f, 0.4f, std::abs(u - 0.6f)); },
        Hex(0x5a2e6a), Hex(0x3a1e4e), WithAlpha(Hex(0xff9060), 0.35f), 2);
  Ridge(img, [](float u) { return 0.6f - 0.05f * Ridged(u * 5.0f + 9, 0.3f, 45u, 4); }, Hex(0x2a1640), Hex(0x1a0d2a));
  Mist(img, 0.585f, 40, WithAlpha(Hex(0xff9a8a), 0.35f), 5u);
  Reflect(img, static_cast<int>(horizon * kHeight), 3.0f, Hex(0x1a1036), 0.8f, 17u);
  // The sun's glitter path on the water.
  Shade(img, [&](float u, float v) {
    if (v < horizon) return Rgba{0, 0, 0, 0};
    const float d = (v - horizon) / (1 - horizon);
    const float spread = 0.02f + 0.1f * d;
    const float col = std::exp(-std::pow((u - 0.6f) / spread, 2.0f));
    const float streak = Smoothstep(0.55f, 0.9f, Noise(u * 60, v * 300, 99u) * 0.5f + 0.5f);
    return WithAlpha(Hex(0xffd2a0), col * streak * (1 - d * 0.6f));
  }, Blend::Add);
  // Dark shore and firs framing the view.
  Ridge(img, [](float u) { return 0.9f + 0.06f * std::pow(std::abs(u - 0.5f) * 2, 3.0f) - 0.02f * Fbm(u * 8, 0, 3u, 3); },
        Hex(0x0c0618), Hex(0x040208));
  for (int i = 0; i < 9; ++i) {
    const float x = (i < 5 ? i * 34.0f + rng.Range(-8, 8) : kWidth - (i - 5) * 38.0f - rng.Range(0, 10));
    Pine(img, x, kHeight * (0.93f + rng.Range(-0.01f, 0.02f)), rng.Range(180, 320), Hex(0x06030e), 200u + i);
  }
  Finish(img, 0.45f, 0.35f);
  return img;
}

Image MoonlitSea() {
  Image img(kWidth, kHeight);
  constexpr float horizon = 0.64f;
  FillVertical(img, {{0.0f, Hex(0x02040f)}, {0.35f, Hex(0x081a44)}, {0.6f, Hex(0x1c3a78)}, {0.64f, Hex(0x2d5290)}});
  Rng rng(202);
  Stars(img, rng, 2.5f, 0.55f, 0.9f);
  const float mx = 0.3f * kWidth, my = 0.24f * kHeight, mr = 66;
  Glow(img, mx, my, mr * 6, WithAlpha(Hex(0x5b8cff), 0.35f));
  // The moon with soft maria.
  FillShadedShape(img, mx - mr, my - mr, mx + mr, my + mr, [&](float x, float y) { return SdCircle(x, y, mx, my, mr); },
                  [&](float x, float y) {
                    const float n = Fbm(x / 40, y / 40, 61u, 4) * 0.5f + 0.5f;
                    const float limb = std::hypot(x - mx, y - my) / mr;
                    Rgba c = Mix(Hex(0xf4f7ff), Hex(0xa9b8d8), Smoothstep(0.45f, 0.75f, n) * 0.7f);
                    return Scale(c, 1 - 0.25f * limb * limb);
                  });
  // Thin clouds with silver edges near the moon.
  Shade(img, [&](float u, float v) {
    const float n = Fbm(u * 2.5f + 1, v * 10.0f, 13u, 5) * 0.5f + 0.5f;
    const float k = Smoothstep(0.55f, 0.75f, n) * Smoothstep(0.1f, 0.2f, v) * (1 - Smoothstep(0.5f, 0.6f, v));
    const float near = std::exp(-std::hypot((u - 0.3f) * kWidth, (v - 0.24f) * kHeight) / 260.0f);
    return WithAlpha(Mix(Hex(0x1a2a58), Hex(0xc8d8ff), near), k * 0.8f);
  });
  // Islands and a lighthouse on the horizon.
  Ridge(img, [](float u) {
    const float a = std::max(0.0f, 1 - std::abs(u - 0.78f) / 0.14f), b = std::max(0.0f, 1 - std::abs(u - 0.93f) / 0.09f);
    return horizon - 0.001f - 0.06f * std::pow(a, 0.7f) * (0.8f + 0.2f * Fbm(u * 30, 0, 8u, 3)) - 0.035f * std::pow(b, 0.8f);
  }, Hex(0x07102a), Hex(0x050b1e));
  const float lx = 0.8f * kWidth, ly = (horizon - 0.058f) * kHeight;
  FillPolygon(img, {{lx - 9, ly}, {lx + 9, ly}, {lx + 5, ly - 70}, {lx - 5, ly - 70}}, Hex(0xd8dce8));
  for (int s = 0; s < 3; ++s) FillRoundRect(img, lx - 8, ly - 20 - s * 18.0f, lx + 8, ly - 12 - s * 18.0f, 0, Hex(0xb02a3a));
  FillRoundRect(img, lx - 7, ly - 84, lx + 7, ly - 70, 2, Hex(0xfff2b0));
  FillPolygon(img, {{lx - 9, ly - 84}, {lx + 9, ly - 84}, {lx, ly - 96}}, Hex(0x202838));
  // Its beam sweeps to the left.
  Shade(img, [&](float u, float v) {
    const float x = u * kWidth - lx, y = v * kHeight - (ly - 77);
    if (x > 0) return Rgba{0, 0, 0, 0};
    const float ang = std::atan2(y, -x) + 0.04f;
    const float k = std::exp(-ang * ang / 0.0025f) * std::exp(x / 700.0f);
    return WithAlpha(Hex(0xfff0c0), k * 0.55f);
  }, Blend::Add);
  Glow(img, lx, ly - 77, 40, Hex(0xfff0c0), 0.3f);
  Reflect(img, static_cast<int>(horizon * kHeight), 4.0f, Hex(0x030a1e), 0.55f, 29u);
  // Moonlight on the waves.
  Shade(img, [&](float u, float v) {
    if (v < horizon) return Rgba{0, 0, 0, 0};
    const float d = (v - horizon) / (1 - horizon);
    const float waves = Fbm(u * 14, v * 160, 41u, 3) * 0.5f + 0.5f;
    const float path = std::exp(-std::pow((u - 0.3f) / (0.03f + 0.12f * d), 2.0f));
    const float glint = Smoothstep(0.6f, 0.85f, waves);
    return WithAlpha(Hex(0xd8e6ff), glint * (0.08f + 0.9f * path) * (0.4f + 0.6f * d));
  }, Blend::Add);
  Finish(img, 0.45f, 0.4f);
  return img;
}

Image AuroraPeaks() {
  Image img(kWidth, kHeight);
  FillVertical(img, {{0.0f, Hex(0x010309)}, {0.4f, Hex(0x041328)}, {0.62f, Hex(0x0b2a48)}});
  Rng rng(303);
  Stars(img, rng, 3.0f, 0.65f, 1.0f);
  // Curtains of light: a bright lower hem that wavers, with rays rising from it.
  Image aurora(kWidth, kHeight);
  Shade(aurora, [&](float u, float v) {
    Rgba sum{0, 0, 0, 0};
    for (int k = 0; k < 3; ++k) {
      const float hem = 0.42f - 0.1f * k + 0.07f * std::sin(u * 5.5f + k * 2.1f) + 0.04f * Fbm(u * 3 + k, 0.5f, 70u + k, 3);
      const float above = hem - v;
      if (above < -0.03f) continue;
      const float rays = Smoothstep(0.2f, 0.9f, Fbm(u * 40 + k * 7, v * 1.5f, 80u + k, 3) * 0.5f + 0.5f);
      const float hemGlow = std::exp(-above * above / 0.0006f);
      const float body = above > 0 ? std::exp(-above / (0.16f - 0.03f * k)) * (0.35f + 0.65f * rays) : 0;
      const float k2 = (hemGlow * 0.9f + body) * (0.8f - 0.2f * k) * Smoothstep(0.0f, 0.25f, u + 0.1f);
      const Rgba c = Mix(Hex(0x3dffa0), Mix(Hex(0x25d4ff), Hex(0xb04aff), Clamp01(above / 0.25f)), Clamp01(above / 0.08f));
      sum = {sum.r + c.r * k2, sum.g + c.g * k2, sum.b + c.b * k2, 1};
    }
    return WithAlpha(sum, std::min(1.0f, std::max({sum.r, sum.g, sum.b})) > 0 ? 1.0f : 0.0f);
  }, Blend::Add);
  Blur(aurora, 1.5f);
  Composite(img, aurora, 0, 0, Blend::Add, 0.8f);
  // Snowy peaks: bright faces where the slope catches the aurora light.
  auto peaks = [](float u) { return 0.56f - 0.2f * Ridged(u * 2.2f + 0.3f, 5.1f, 91u, 6); };
  const int w = kWidth, h = kHeight;
  for (int x = 0; x < w; ++x) {
    const float u = (x + 0.5f) / w;
    const float crest = peaks(u) * h;
    // Light follows the broad shape of the range, not every small crest.
    auto broad = [](float uu) { return -0.2f * Ridged(uu * 2.2f + 0.3f, 5.1f, 91u, 2); };
    const float slope = (broad(u + 0.01f) - broad(u - 0.01f)) / 0.02f;
    for (int y = std::max(0, static_cast<int>(crest)); y < h; ++y) {
      const float depth = (y - crest) / h;
      // Snow thins out downhill; faces turned to the left catch the light, with a soft
      // noise so the slopes read as rock and drifts, not stripes.
      const float drift = Ridged(x / 60.0f + y / 150.0f, y / 40.0f, 92u, 4);
      const float snow = Smoothstep(0.2f, 0.0f, depth + 0.05f * (drift - 0.5f));
      const float face = Smoothstep(-0.4f, 0.8f, -slope + (drift - 0.5f) * 1.2f);
      Rgba c = Mix(Hex(0x0a1a34), Mix(Hex(0x5a7aa8), Hex(0xe0f0ff), face), snow * (0.6f + 0.4f * drift));
      c = Mix(c, Hex(0x3dffa0), 0.1f * snow * face);
      Plot(img.At(x, y), c, Clamp01(y + 1 - crest), Blend::Over);
    }
  }
  Ridge(img, [](float u) { return 0.66f - 0.05f * Ridged(u * 4 + 2, 1.1f, 93u, 4); }, Hex(0x06122a), Hex(0x040b1c));
  Mist(img, 0.67f, 30, WithAlpha(Hex(0x2a6a8a), 0.35f), 94u);
  Reflect(img, static_cast<int>(0.7f * kHeight), 2.5f, Hex(0x020814), 0.7f, 95u);
  for (int i = 0; i < 12; ++i) {
    const float x = i < 6 ? i * 30.0f + rng.Range(-6, 6) : kWidth - (i - 6) * 32.0f;
    Pine(img, x, kHeight * 0.99f, rng.Range(160, 300), Hex(0x010308), 400u + i);
  }
  Finish(img, 0.5f, 0.35f);
  return img;
}

Image DesertNight() {
  Image img(kWidth, kHeight);
  FillVertical(img, {{0.0f, Hex(0x03020c)}, {0.45f, Hex(0x150f38)}, {0.62f, Hex(0x4a2a60)}, {0.66f, Hex(0x7a4a6a)}});
  Rng rng(404);
  // The Milky Way: a tilted band of dust and dense stars, split by dark lanes.
  Shade(img, [&](float u, float v) {
    const float d = (v - 0.15f - 0.55f * u) * 0.85f;
    const float band = std::exp(-d * d / 0.012f);
    const float dust = Fbm(u * 5, v * 5, 501u, 6) * 0.5f + 0.5f;
    const float lane = Smoothstep(0.48f, 0.62f, Fbm(u * 9 + 3, v * 9, 502u, 5) * 0.5f + 0.5f) * std::exp(-d * d / 0.002f);
    const float k = band * (0.25f + 0.75f * dust) * (1 - 0.8f * lane) * (1 - Smoothstep(0.45f, 0.65f, v));
    return WithAlpha(Mix(Hex(0x8a7ad8), Hex(0xffe0c0), dust * band), k * 0.55f);
  }, Blend::Add);
  Stars(img, rng, 4.0f, 0.62f, 1.0f);
  for (int i = 0; i < 900; ++i) {
    // Extra fine stars packed along the band.
    const float u = rng.Uniform(), d = (rng.Uniform() - 0.5f) * 0.2f;
    const float v = 0.15f + 0.55f * u + d / 0.85f;
    if (v > 0.6f) continue;
    Glow(img, u * kWidth, v * kHeight, rng.Range(1.0f, 2.2f), Scale(Hex(0xf0f0ff), rng.Range(0.3f, 0.9f)), 0.3f);
  }
  // A thin crescent moon.
  const float mx = 0.8f * kWidth, my = 0.16f * kHeight, mr = 34;
  Glow(img, mx, my, mr * 5, WithAlpha(Hex(0x8fb0ff), 0.3f));
  FillShape(img, mx - mr, my - mr, mx + mr, my + mr,
            [&](float x, float y) { return std::max(SdCircle(x, y, mx, my, mr), -SdCircle(x, y, mx + 14, my - 8, mr * 0.92f)); },
            Hex(0xfff6e0));
  // Dunes, far to near: the side facing the moon lit, the other in blue shadow.
  struct Dune {
    float base, amp, freq, phase;
    unsigned lit, shadow;
  };
  const Dune dunes[] = {{0.64f, 0.035f, 3.0f, 0.4f, 0x6a4a70, 0x3a2a58},
                        {0.72f, 0.06f, 2.2f, 2.0f, 0x8a5a6a, 0x2a1e48},
                        {0.84f, 0.09f, 1.6f, 4.1f, 0xa8706a, 0x1e163a}};
  for (const Dune& d : dunes) {
    auto crestAt = [&](float u) {
      const float s = std::sin(u * d.freq * 6.2832f + d.phase);
      return d.base - d.amp * (0.6f + 0.4f * s) - 0.01f * Fbm(u * 8, d.base * 10, 503u, 3);
    };
    for (int x = 0; x < kWidth; ++x) {
      const float u = (x + 0.5f) / kWidth;
      const float crest = crestAt(u) * kHeight;
      for (int y = std::max(0, static_cast<int>(crest)); y < kHeight; ++y) {
        const float depth = (y - crest) / kHeight;
        // A sharp ridge runs down and to the right from every crest: the flank right of it
        // faces the moon and is lit, fading towards the next hollow; left of it is shadow.
        const float period = 1.0f / d.freq;
        const float peak0 = (0.25f - d.phase / 6.2832f) * period;
        const float wobble = 0.01f * Fbm(u * 6, depth * 6, 504u, 3);
        const float t = std::fmod((u - peak0 - 0.7f * depth - wobble) / period + 100.0f, 1.0f);
        const float face = (1 - Smoothstep(0.0f, 0.6f, t)) * Smoothstep(0.0f, 0.012f, t) * std::exp(-depth * 4);
        const float ripple = 0.05f * std::sin(y * 0.9f + std::sin(x * 0.02f) * 12) * std::exp(-depth * 6);
        Rgba c = Mix(Hex(d.shadow), Hex(d.lit), Clamp01(face + ripple));
        c = Mix(c, Hex(0x0a0818), Clamp01(depth * 2.5f));
        Plot(img.At(x, y), c, Clamp01(y + 1 - crest), Blend::Over);
      }
    }
  }
  Finish(img, 0.35f, 0.4f);
  return img;
}

}  // namespace ag::art
