// Space: a glowing nebula, a ringed planet over a moon's horizon, and a spiral galaxy.
#include <cmath>
#include <numbers>

#include "common/noise.h"
#include "pictures/picture_art.h"
#include "pictures/scene_kit.h"

namespace ag::art {

using namespace scene;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Domain-warped noise: the folded, filament look of gas clouds. About [0, 1].
float Gas(float x, float y, std::uint32_t seed) {
  // Two rounds of domain warping: q shifts the lookup for r, and r shifts the final lookup, each
  // by 3 times its value. The constant offsets keep the x and y layers apart.
  const float qx = Fbm(x, y, seed, 4), qy = Fbm(x + 5.2f, y + 1.3f, seed + 1, 4);
  const float rx = Fbm(x + 3 * qx + 1.7f, y + 3 * qy + 9.2f, seed + 2, 4);
  const float ry = Fbm(x + 3 * qx + 8.3f, y + 3 * qy + 2.8f, seed + 3, 4);
  // The final octave sum is moved towards [0, 1] and clamped there.
  return Clamp01(Fbm(x + 3 * rx, y + 3 * ry, seed + 4, 5) * 0.5f + 0.5f);
}

}  // namespace

Image Nebula() {
  Image img(kWidth, kHeight, Hex(0x01020a));
  Shade(img, [&](float u, float v) {
    // Two gas fields at different scales and seeds: g drives the glow and h drives the dark dust.
    const float g = Gas(u * 2.2f, v * 2.2f, 700u);
    const float h = Gas(u * 3.0f + 4, v * 3.0f, 720u);
    const float glow = Smoothstep(0.3f, 0.75f, g);
    const float dust = Smoothstep(0.5f, 0.75f, h);
    // Teal on one side, magenta and orange on the other.
    const float side = Smoothstep(0.2f, 0.8f, u * 0.7f + v * 0.5f + 0.2f * (g - 0.5f));
    Rgba c = Mix(Mix(Hex(0x0a3a6a), Hex(0x28d0d0), glow), Mix(Hex(0x5a0a4a), Hex(0xff6a8a), glow), side);
    c = Mix(c, Hex(0xffd0a0), Smoothstep(0.75f, 0.95f, g) * 0.8f);
    // Dust dims the glow by up to 85%, but less where the glow is strong.
    const float k = glow * (1 - 0.85f * dust * (1 - glow * 0.5f));
    // The colour is boosted by 1.25 and the coverage clamped, so thin gas stays partly
    // see-through.
    return WithAlpha(Scale(c, 1.25f), Clamp01(k * 1.1f));
  });
  Rng rng(707);
  Stars(img, rng, 5.0f, 1.0f, 1.0f);
  // A cluster of young blue stars lighting the gas.
  const float cx = 0.58f * kWidth, cy = 0.42f * kHeight;
  Glow(img, cx, cy, 260, WithAlpha(Hex(0x6ab0ff), 0.35f));
  for (int i = 0; i < 26; ++i) {
    // The 1.6 power pulls the sparkles towards the cluster centre, at most 120 pixels out.
    const float a = rng.Range(0, 2 * kPi), d = std::pow(rng.Uniform(), 1.6f) * 120;
    Sparkle(img, cx + std::cos(a) * d, cy + std::sin(a) * d, rng.Range(8, 26), Hex(0xd8ecff));
  }
  Sparkle(img, cx, cy, 70, Hex(0xffffff));
  Finish(img, 0.55f, 0.3f);
  return img;
}

Image RingedPlanet() {
  Image img(kWidth, kHeight, Hex(0x010208));
  Shade(img, [&](float u, float v) {
    const float g = Gas(u * 1.6f + 2, v * 1.6f, 740u);
    return WithAlpha(Mix(Hex(0x1a0f4a), Hex(0x3a6ad0), g), Smoothstep(0.4f, 0.9f, g) * 0.45f);
  });
  Rng rng(808);
  Stars(img, rng, 4.0f, 1.0f, 0.9f);
  const float px = 0.56f * kWidth, py = 0.38f * kHeight, pr = 205;
  // The ring radii are in planet radii. flat is the ring's apparent height relative to its width.
  const float tilt = -0.32f, ringIn = 1.32f, ringOut = 2.15f, flat = 0.24f;
  // The rings as a tilted, flattened disc; `front` selects the half that passes before the planet.
  auto ring = [&](bool front) {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const float dx = x + 0.5f - px, dy = y + 0.5f - py;
        // Rotates each pixel into the ring's frame by tilt.
        const float rx = dx * std::cos(tilt) + dy * std::sin(tilt), ry = -dx * std::sin(tilt) + dy * std::cos(tilt);
        // Each pass draws one half of the ring, chosen by the sign of ry. The back half is drawn
        // before the planet and the front half after it, so the planet sits between them.
        if ((ry > 0) != front) continue;
        // Dividing ry by flat undoes the squash, so r is the true ring radius in planet radii.
        const float r = std::hypot(rx, ry / flat) / pr;
        if (r < ringIn || r > ringOut) continue;
        // Back-half pixels inside the planet disc are skipped.
        if (!front && std::hypot(dx, dy) < pr) continue;  // hidden behind the planet
        const float t = (r - ringIn) / (ringOut - ringIn);
        const float bands = 0.55f + 0.45f * std::sin(t * 70) * std::sin(t * 23 + 1);
        // Dark gaps in the ring near t = 0.3 and t = 0.62.
        const float gap = Smoothstep(0.02f, 0.0f, std::abs(t - 0.62f)) + Smoothstep(0.015f, 0.0f, std::abs(t - 0.3f));
        const float edge = Smoothstep(0.0f, 0.03f, t) * Smoothstep(1.0f, 0.95f, t);
        // The planet's shadow falls on the far side of the ring.
        const float shadow = (!front && rx > 0 && std::abs(ry / flat) < pr * 1.05f) ? 0.25f : 1.0f;
        const Rgba c = Mix(Hex(0xe8c89a), Hex(0x9a7a6a), t);
        Plot(img.At(x, y), Scale(c, shadow), edge * bands * (1 - gap) * 0.85f, Blend::Over);
      }
  };
  ring(false);
  // The planet: banded clouds, lit from the upper left, with a blue rim of atmosphere.
  Glow(img, px, py, pr * 1.4f, WithAlpha(Hex(0x4a7aff), 0.35f));
  FillShadedShape(img, px - pr, py - pr, px + pr, py + pr, [&](float x, float y) { return SdCircle(x, y, px, py, pr); },
                  [&](float x, float y) {
                    const float dx = (x - px) / pr, dy = (y - py) / pr;
                    // nz is the sphere's surface depth at this pixel, 0 at the limb.
                    const float nz = std::sqrt(std::max(0.0f, 1 - dx * dx - dy * dy));
                    // Latitude is measured across the tilt, so the cloud bands run parallel to the
                    // rings.
                    const float lat = dy * std::cos(tilt) - dx * std::sin(tilt);
                    const float turb = Fbm(dx * 3, lat * 12, 750u, 5);
                    const float b = 0.5f + 0.5f * std::sin(lat * 22 + turb * 2.5f);
                    Rgba c = Ramp({{0, Hex(0x6a3a2a)}, {0.4f, Hex(0xc8844a)}, {0.7f, Hex(0xf0d0a0)}, {1, Hex(0xfff0d8)}}, b);
                    // Light comes from the upper left and front. Parts facing away drop to the
                    // 0.08 floor.
                    const float light = Clamp01(-0.55f * dx - 0.45f * dy + 0.7f * nz);
                    c = Scale(c, 0.08f + 1.0f * light);
                    // The atmosphere rim grows sharply towards the limb and mostly on the lit
                    // side.
                    const float rim = std::pow(1 - nz, 4.0f) * Clamp01(light * 2 + 0.2f);
                    return Mix(c, Hex(0x7ab0ff), rim * 0.8f);
                  });
  ring(true);
  // A small moon and the grey horizon of another in front.
  const float mx = 0.18f * kWidth, my = 0.2f * kHeight;
  FillShadedShape(img, mx - 30, my - 30, mx + 30, my + 30, [&](float x, float y) { return SdCircle(x, y, mx, my, 28); },
                  [&](float x, float y) { return Scale(Hex(0xc8ccd8), Clamp01(0.2f + 0.9f * (-(x - mx) - (y - my)) / 40 + 0.3f)); });
  // The horizon is a low half-ellipse bump centred at u = 0.45, roughened slightly by noise, with
  // a bright rim along the crest.
  Ridge(img, [](float u) { return 0.86f - 0.06f * std::sqrt(std::max(0.0f, 1 - std::pow((u - 0.45f) / 0.9f, 2.0f))) - 0.008f * Fbm(u * 20, 0, 760u, 3); },
        Hex(0x8a90a8), Hex(0x1a1c28), WithAlpha(Hex(0xd8e0ff), 0.8f), 3);
  for (int i = 0; i < 22; ++i) {
    const float cx = rng.Uniform() * kWidth, cy = kHeight * rng.Range(0.88f, 1.0f), r = rng.Range(6, 26);
    // Craters are circles flattened 2.5 times vertically, lighter on the right.
    FillShadedShape(img, cx - r, cy - r * 0.4f, cx + r, cy + r * 0.4f,
                    [&](float x, float y) { return SdCircle(x, cy + (y - cy) * 2.5f, cx, cy, r); },
                    [&](float x, float) { return WithAlpha(Mix(Hex(0x2a2c3a), Hex(0x9aa0b8), Clamp01((x - cx) / r + 0.5f)), 0.8f); });
  }
  Finish(img, 0.4f, 0.3f);
  return img;
}

Image SpiralGalaxy() {
  Image img(kWidth, kHeight, Hex(0x010109));
  Rng rng(909);
  Stars(img, rng, 3.5f, 1.0f, 0.8f);
  const float cx = 0.5f * kWidth, cy = 0.5f * kHeight, tilt = 0.5f, squash = 0.62f;
  Image gal(kWidth, kHeight);
  Shade(gal, [&](float u, float v) {
    const float dx = (u - 0.5f) * kWidth, dy = (v - 0.5f) * kHeight;
    // Rotates by tilt and undoes the squash so the galaxy can be computed as a round disc.
    const float rx = dx * std::cos(tilt) + dy * std::sin(tilt), ry = (-dx * std::sin(tilt) + dy * std::cos(tilt)) / squash;
    const float r = std::hypot(rx, ry) / 470.0f;
    const float a = std::atan2(ry, rx);
    // Two logarithmic arms with noisy edges, fading outwards.
    const float arm = std::pow(0.5f + 0.5f * std::cos(2 * (a - std::log(r + 0.05f) * 2.6f)), 3.0f);
    const float n = Fbm(rx / 60, ry / 60, 910u, 5) * 0.5f + 0.5f;
    const float dust = Smoothstep(0.55f, 0.7f, Fbm(rx / 35, ry / 35, 911u, 4) * 0.5f + 0.5f) * arm;
    // The disc fades as exp(-2.2 r). The core is a tight Gaussian, about 37% at r of about 0.077.
    const float disc = 1.8f * std::exp(-r * 2.2f);
    const float core = std::exp(-r * r / 0.006f);
    const float k = disc * (0.25f + 1.2f * arm * (0.4f + 0.6f * n)) * (1 - 0.7f * dust) + core * 1.4f;
    // The colour is warm near the centre and turns blue by r = 0.3.
    const Rgba c = Mix(Hex(0xfff0c8), Mix(Hex(0x8ab8ff), Hex(0xc8d8ff), n), Smoothstep(0.02f, 0.3f, r));
    return WithAlpha(Scale(c, k), 1);
  });
  // The galaxy is painted on its own layer and added, so the stars drawn earlier shine through.
  Composite(img, gal, 0, 0, Blend::Add);
  // Pink star-forming knots and bright blue stars strung along the arms.
  for (int i = 0; i < 260; ++i) {
    // Knot radii range from 0.12 to 0.92 of the galaxy scale.
    const float r = 0.12f + std::pow(rng.Uniform(), 0.8f) * 0.8f;
    // Uses the same spiral as the arm formula, plus pi for the second arm, so the knots fall along
    // the arms.
    const float a = std::log(r + 0.05f) * 2.6f + (rng.Chance(0.5f) ? 0 : kPi) + rng.Range(-0.25f, 0.25f);
    const float rx = std::cos(a) * r * 470, ry = std::sin(a) * r * 470 * squash;
    // Applies the inverse of the Shade transform, squash and then tilt, to find the pixel
    // position.
    const float x = cx + rx * std::cos(tilt) - ry * std::sin(tilt), y = cy + rx * std::sin(tilt) + ry * std::cos(tilt);
    if (rng.Chance(0.4f)) Glow(img, x, y, rng.Range(3, 8), WithAlpha(Hex(0xff7ab0), 0.7f), 0.3f);
    else Glow(img, x, y, rng.Range(1.5f, 3.5f), Hex(0xd8e8ff), 0.4f);
  }
  // Distant galaxies as small smudges.
  for (int i = 0; i < 7; ++i) {
    const float x = rng.Uniform() * kWidth, y = rng.Uniform() * kHeight;
    // Distant galaxies within 380 pixels of the centre are dropped, so they never sit on the main
    // galaxy.
    if (std::hypot(x - cx, y - cy) < 380) continue;
    Glow(img, x, y, rng.Range(8, 16), WithAlpha(Hex(0xffe0c0), 0.5f), 0.2f);
  }
  Finish(img, 0.5f, 0.35f);
  return img;
}

}  // namespace ag::art
