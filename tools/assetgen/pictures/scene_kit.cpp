/*
 * Shared painting helpers for the pictures. They write straight into an opaque Image in place.
 * Stars, Orb, Pine and Ridge add shapes. Shade, Mist and Reflect run per-pixel passes, and Reflect
 * copies the image first, so it only mirrors what was drawn before it. Finish is meant as a
 * painter's last call: bloom, then Vignette, then a soft tone curve that sets alpha to 1. Stars
 * draws from the caller's Rng, so the painter's call order decides its layout.
 */
#include "pictures/scene_kit.h"

#include <cmath>

#include "common/effects.h"
#include "common/noise.h"

namespace ag::scene {

void Stars(Image& img, Rng& rng, float density, float maxV, float brightness) {
  // Stars are counted only over the rows above maxV. For example, 912 x 880 with maxV 0.6 and
  // density 2 gives about 96 stars.
  const int count = static_cast<int>(img.Width() * img.Height() * maxV * density / 10000.0f);
  for (int i = 0; i < count; ++i) {
    const float x = rng.Range(0, static_cast<float>(img.Width()));
    const float y = rng.Range(0, img.Height() * maxV);
    // Most stars are faint; a few are bright. Colours from warm to icy.
    const float m = std::pow(rng.Uniform(), 6.0f);
    const float t = rng.Uniform();
    // 20% warm, 40% white and 40% blue.
    const Rgba c = t < 0.2f ? Hex(0xffd9b0) : (t < 0.6f ? Hex(0xeaf2ff) : Hex(0xb0ccff));
    // Stars in the lowest 30% of the band dim to as little as 20% towards maxV.
    const float b = (0.25f + 0.9f * m) * brightness * (1 - Smoothstep(maxV * 0.7f, maxV, y / img.Height()) * 0.8f);
    if (m > 0.55f && rng.Chance(0.5f)) {
      Sparkle(img, x, y, 6 + 14 * m, Scale(c, b));
    } else {
      Glow(img, x, y, 1.2f + 2.5f * m, Scale(c, b), 0.35f);
    }
  }
}

void Orb(Image& img, float cx, float cy, float r, const Rgba& core, const Rgba& halo, float haloScale) {
  Glow(img, cx, cy, r * haloScale, WithAlpha(halo, 0.55f));
  Glow(img, cx, cy, r * haloScale * 0.45f, WithAlpha(halo, 0.5f));
  FillCircle(img, cx, cy, r, core);
}

void Ridge(Image& img, const std::function<float(float)>& outline, const Rgba& top, const Rgba& bottom,
           const Rgba& rim, float rimWidth) {
  const int w = img.Width(), h = img.Height();
  for (int x = 0; x < w; ++x) {
    const float crest = outline((x + 0.5f) / w) * h;
    const int y0 = std::max(0, static_cast<int>(std::floor(crest)));
    for (int y = y0; y < h; ++y) {
      // Partial cover for the crest row. For example, crest 100.3 gives row 100 a coverage of 0.7.
      const float cov = Clamp01(y + 1 - crest);  // partial first row
      // The colour position runs from 0 at the crest to 1 at the bottom edge. The divisor is at
      // least 1, so a crest at the bottom cannot divide by zero.
      const float t = Clamp01((y - crest) / std::max(1.0f, h - crest));
      Rgba c = Mix(top, bottom, std::sqrt(t));
      // The rim fades exponentially below the crest. With rimWidth 2 it is down to about 37% two
      // rows below.
      if (rim.a > 0) c = Mix(c, rim, rim.a * std::exp(-(y - crest) / rimWidth));
      Plot(img.At(x, y), WithAlpha(c, 1), cov, Blend::Over);
    }
  }
}

void Reflect(Image& img, int horizon, float ripple, const Rgba& tint, float strength, std::uint32_t seed) {
  const int w = img.Width(), h = img.Height();
  // The copy keeps every read independent of rows already written.
  const Image src = img;
  for (int y = horizon; y < h; ++y) {
    const float depth = static_cast<float>(y - horizon) / std::max(1, h - horizon);
    // Ripples grow towards the viewer.
    const float wave = Noise(y * 0.09f, 0.5f, seed) * ripple * (0.3f + 2.0f * depth);
    // Row y mirrors row horizon - (y - horizon) - 1, so the first water row shows the row just
    // above the horizon. The sample is kept at or below 0.5 from the top.
    const float srcY = horizon - (y - horizon) * 1.0f - 1;
    for (int x = 0; x < w; ++x) {
      const float wob = Noise(x * 0.01f, y * 0.25f, seed + 1) * ripple * (0.5f + depth);
      const Px s = src.Sample(x + 0.5f + wave + wob, std::max(0.5f, srcY + 0.5f));
      // The reflection's share falls from strength at the horizon to 0.45 strength at the bottom.
      const float k = strength * (1 - 0.55f * depth);
      Px& d = img.At(x, y);
      // Water keeps the reflected colours, a little darker, over its own tint.
      d = {tint.r * (1 - k) + s.r * k * 0.85f, tint.g * (1 - k) + s.g * k * 0.85f, tint.b * (1 - k) + s.b * k * 0.85f, 1};
    }
  }
}

void Mist(Image& img, float v, float height, const Rgba& c, std::uint32_t seed) {
  const int w = img.Width(), h = img.Height();
  for (int y = 0; y < h; ++y) {
    // dv is ±1 at half the band height. Rows beyond 1.5 are skipped, where exp(-2 dv^2) is already
    // about 0.011.
    const float dv = (y - v * h) / (height * 0.5f);
    if (std::abs(dv) > 1.5f) continue;
    for (int x = 0; x < w; ++x) {
      const float n = Fbm(x / 220.0f, y / 60.0f, seed, 4) * 0.5f + 0.5f;
      const float k = std::exp(-dv * dv * 2) * Smoothstep(0.25f, 0.8f, n);
      Plot(img.At(x, y), c, k * c.a, Blend::Over);
    }
  }
}

void Pine(Image& img, float x, float base, float height, const Rgba& c, std::uint32_t seed) {
  // Tiers of drooping branches, narrowing to the tip, with a ragged edge.
  std::vector<Vec2> left, right;
  const int tiers = 7;
  const float trunk = height * 0.06f;
  left.push_back({x - trunk * 0.5f, base});
  for (int i = 0; i < tiers; ++i) {
    const float t0 = static_cast<float>(i) / tiers, t1 = static_cast<float>(i + 1) / tiers;
    // Tier widths shrink to 15% of the bottom width near the top, each scaled by a per-tier hash
    // so that trees with different seeds differ.
    const float w = height * 0.27f * (1 - t0 * 0.85f) * (0.85f + 0.3f * Hash01(seed, static_cast<std::uint32_t>(i)));
    // The tiers start 8% of the height above the base, leaving room for the trunk, and climb to
    // the tip.
    const float yb = base - height * (0.08f + t0 * 0.92f), yt = base - height * (0.08f + t1 * 0.92f);
    left.push_back({x - w, yb});
    // The inner point at 35% of the width, lower in the tier, gives each tier its drooping notch.
    left.push_back({x - w * 0.35f, yt + (yb - yt) * 0.35f});
    right.push_back({x + w * (0.9f + 0.2f * Hash01(seed, static_cast<std::uint32_t>(i), 3u)), yb});
    right.push_back({x + w * 0.35f, yt + (yb - yt) * 0.35f});
  }
  // The outline runs up the left side from the trunk, over the tip, then down the reversed right
  // side to the other trunk corner.
  std::vector<Vec2> poly = left;
  poly.push_back({x, base - height});
  for (auto it = right.rbegin(); it != right.rend(); ++it) poly.push_back(*it);
  poly.push_back({x + trunk * 0.5f, base});
  FillPolygon(img, poly, c);
}

void Vignette(Image& img, float strength) {
  const float cx = img.Width() * 0.5f, cy = img.Height() * 0.5f;
  // norm scales distances so that a corner lies at 1.
  const float norm = 1.0f / std::hypot(cx, cy);
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x) {
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) * norm;
      // Darkening starts at 0.45 of the corner distance. Its end at 1.05 is past the corners, so
      // the corners get just under the full strength.
      const float k = 1 - strength * Smoothstep(0.45f, 1.05f, d);
      Px& p = img.At(x, y);
      p.r *= k;
      p.g *= k;
      p.b *= k;
    }
}

void Finish(Image& img, float bloom, float vignette) {
  if (bloom > 0) {
    // Only light above a threshold blooms, so the night stays dark.
    Image bright = img;
    for (Px& p : bright.Pixels()) {
      // Only light whose brightest channel is above 0.55 takes part, reaching full weight at 1.1.
      const float l = std::max({p.r, p.g, p.b});
      const float k = Smoothstep(0.55f, 1.1f, l);
      p = {p.r * k, p.g * k, p.b * k, 1};
    }
    // The blur radius follows the width: 912 / 90 is about 10 pixels.
    Blur(bright, img.Width() / 90.0f);
    for (size_t i = 0; i < img.Pixels().size(); ++i) {
      Px& p = img.Pixels()[i];
      const Px& b = bright.Pixels()[i];
      p.r += b.r * bloom;
      p.g += b.g * bloom;
      p.b += b.b * bloom;
    }
  }
  if (vignette > 0) Vignette(img, vignette);
  // Soft shoulder instead of hard clipping for over-bright light.
  for (Px& p : img.Pixels()) {
    // Values up to 0.8 pass through unchanged. Above that they approach 1, so 1.0 maps to about
    // 0.93.
    auto tone = [](float c) { return c <= 0.8f ? c : 0.8f + 0.2f * (1 - std::exp(-(c - 0.8f) * 5)); };
    p = {tone(p.r), tone(p.g), tone(p.b), 1};
  }
}

void Shade(Image& img, const std::function<Rgba(float, float)>& colour, Blend mode) {
  // u and v are taken at pixel centres.
  const float iw = 1.0f / img.Width(), ih = 1.0f / img.Height();
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x) Plot(img.At(x, y), colour((x + 0.5f) * iw, (y + 0.5f) * ih), 1, mode);
}

}  // namespace ag::scene
