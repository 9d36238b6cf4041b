// Nature: a lotus on a night pond, a misty pine forest, a coral reef, and the fallback
// picture: bramble branches with berries against a big moon.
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

// Out-of-focus lights.
void Bokeh(Image& img, Rng& rng, int count, float maxV, const std::vector<Rgba>& colours) {
  // Each light takes its position, radius, colour and alpha from rng, so the number of calls made
  // before this one fixes where the lights land. maxV limits the centres to the top part of the
  // picture: 0.55 keeps them above row 484 of 880.
  for (int i = 0; i < count; ++i) {
    const float x = rng.Uniform() * kWidth, y = rng.Uniform() * kHeight * maxV, r = rng.Range(10, 42);
    // colours must not be empty, because the index is drawn from rng.Int over its size.
    const Rgba c = colours[static_cast<size_t>(rng.Int(static_cast<int>(colours.size())))];
    // Additive blending makes overlapping lights brighten each other instead of covering one
    // another; the faint circle stroked at r - 1 adds a rim like a lens highlight.
    FillCircle(img, x, y, r, WithAlpha(c, rng.Range(0.05f, 0.16f)), Blend::Add);
    StrokeCircle(img, x, y, r - 1, 1.5f, WithAlpha(c, 0.08f), Blend::Add);
  }
}

// One petal: a pointed leaf shape from the flower centre along angle a.
std::vector<Vec2> Petal(float cx, float cy, float a, float length, float width) {
  // Builds a closed outline from 42 points: 21 out from the centre to the tip on one side, then 21
  // back on the other side. Both ends have zero width, so the outline meets itself at the centre
  // and at the tip.
  std::vector<Vec2> p;
  const float ca = std::cos(a), sa = std::sin(a);
  for (int i = 0; i <= 20; ++i) {
    const float t = i / 20.0f;
    // sin(t * pi) is zero at the base and the tip. The factor 1 - 0.3t makes the petal wider
    // nearer the base. At the middle, t = 0.5, the half-width is 0.85 * width.
    const float w = width * std::sin(t * kPi) * (1 - 0.3f * t);
    // (-sa, ca) is perpendicular to the petal direction (ca, sa), so w moves the point sideways
    // from the axis.
    p.push_back({cx + ca * length * t - sa * w, cy + sa * length * t + ca * w});
  }
  // The second side runs from tip back to base so the polygon does not cross itself.
  for (int i = 20; i >= 0; --i) {
    const float t = i / 20.0f;
    const float w = width * std::sin(t * kPi) * (1 - 0.3f * t);
    p.push_back({cx + ca * length * t + sa * w, cy + sa * length * t - ca * w});
  }
  return p;
}

void FireFlies(Image& img, Rng& rng, int count, float minV, const Rgba& c) {
  for (int i = 0; i < count; ++i) {
    // Fireflies fill the band from minV of the height down to the bottom edge.
    const float x = rng.Uniform() * kWidth, y = kHeight * rng.Range(minV, 1.0f);
    Glow(img, x, y, rng.Range(6, 16), WithAlpha(c, rng.Range(0.5f, 1.0f)), 0.25f);
  }
}

}  // namespace

// Paints from back to front: gradient sky, bokeh, water, lily pads, a pink glow, three rows of
// petals, the heart, fireflies and then Finish. One rng with a fixed seed feeds every random step
// in this order, so adding a draw anywhere moves everything drawn after it.
Image LotusPond() {
  Image img(kWidth, kHeight);
  FillVertical(img, {{0.0f, Hex(0x050a1e)}, {0.5f, Hex(0x0a1a34)}, {1.0f, Hex(0x020612)}});
  Rng rng(1212);
  Bokeh(img, rng, 60, 0.55f, {Hex(0x4ad8ff), Hex(0xff6ab0), Hex(0xffd27a), Hex(0x8a7aff)});
  // Water: faint ripples and concentric rings around the flower.
  const float fx = 0.5f * kWidth, fy = 0.58f * kHeight;
  Shade(img, [&](float u, float v) {
    // Rows above v = 0.45 stay untouched. The Smoothstep on the returned alpha then fades the
    // water in between 0.45 and 0.55.
    if (v < 0.45f) return Rgba{0, 0, 0, 0};
    // Stretching the vertical distance by 3.2 turns the rings into flat ellipses, like water seen
    // at a low angle: a point 10 rows below the flower counts as 32 pixels away.
    const float x = u * kWidth - fx, y = (v * kHeight - fy) * 3.2f;
    const float d = std::hypot(x, y);
    // sin(d / 14) repeats about every 88 pixels. Raising 0.5 + 0.5 sin to the 8th power keeps only
    // thin crests. exp(-d / 500) fades them, to about 0.37 at d = 500.
    const float rings = std::pow(0.5f + 0.5f * std::sin(d / 14.0f), 8.0f) * std::exp(-d / 500.0f);
    // The noise is sampled 8 times more densely along v than along u, which stretches it into long
    // horizontal streaks.
    const float waves = Smoothstep(0.6f, 0.9f, Fbm(u * 10, v * 80, 1213u, 3) * 0.5f + 0.5f);
    return WithAlpha(Hex(0x5ab0ff), (rings * 0.35f + waves * 0.08f) * Smoothstep(0.45f, 0.55f, v));
  }, Blend::Add);
  // Lily pads.
  for (int i = 0; i < 9; ++i) {
    const float x = rng.Uniform() * kWidth, y = kHeight * rng.Range(0.62f, 0.96f);
    // The factor 0.6 + (y / kHeight - 0.6) is just y / kHeight, so pads lower in the picture are
    // drawn larger, as if nearer the viewer.
    const float r = rng.Range(40, 90) * (0.6f + (y / kHeight - 0.6f));
    // Skips a pad whose centre falls in a 300 by 160 box around the flower, so fewer than nine
    // pads may appear. The skip happens before notch is drawn, so it also shifts every later
    // random value.
    if (std::abs(x - fx) < 150 && std::abs(y - fy) < 80) continue;
    const float notch = rng.Range(0, 2 * kPi);
    // The box is the pad's ellipse: r wide on each side but only 0.35 r above and below.
    FillShadedShape(img, x - r, y - r * 0.35f, x + r, y + r * 0.35f,
                    [&](float px, float py) {
                      // Dividing by 0.35 undoes the flattening. The test is then a circle of
                      // radius r in stretched space, which shows on screen as a flat ellipse.
                      const float dy = (py - y) / 0.35f;
                      const float a = std::atan2(dy, px - x);
                      // Points whose angle is within 0.25 rad of notch get 1e3 added to their
                      // distance, which puts them outside the shape and cuts a wedge out of the
                      // pad. std::remainder keeps the angle difference within [-pi, pi], so the
                      // wedge survives the wrap around ±pi.
                      const float cut = std::abs(std::remainder(a - notch, 2 * kPi)) < 0.25f ? 1e3f : 0;
                      return SdCircle(px, y + dy, x, y, r) + cut;
                    },
                    [&](float px, float py) {
                      const float n = Fbm(px / 30, py / 30, 1214u, 3) * 0.5f + 0.5f;
                      // The noise picks the shade. (x - px) / r rises towards the pad's left edge,
                      // so the left side is lighter.
                      return Mix(Hex(0x0a3a2a), Hex(0x2a7a4a), n * 0.6f + 0.2f * Clamp01((x - px) / r));
                    });
  }
  // The lotus: a wide back row of petals, then narrower lit ones in front.
  Glow(img, fx, fy - 60, 360, WithAlpha(Hex(0xff5aa0), 0.35f));
  // Draws a fan of n petals, symmetric about straight up (-pi/2). Neighbouring petals are spread
  // radians apart, phase turns the whole fan, and lift raises the shared base above fy.
  auto drawRow = [&](int n, float length, float width, float spread, float lift, const Rgba& tip, const Rgba& base, float phase) {
    for (int i = 0; i < n; ++i) {
      // For example, n = 7 and spread = 0.42 give offsets from -3 to 3, so the petals span ±1.26
      // rad around straight up.
      const float a = -kPi / 2 + (i - (n - 1) * 0.5f) * spread + phase;
      const auto p = Petal(fx, fy - lift, a, length, width);
      // The box reaches a full length left, right and above the base, but only 0.3 of a length
      // below it.
      FillShadedShape(img, fx - length - 5, fy - lift - length - 5, fx + length + 5, fy - lift + length * 0.3f + 5,
                      [&](float x, float y) { return SdPolygon(x, y, p); },
                      [&](float x, float y) {
                        // The colour runs from base at the flower centre to tip at one petal
                        // length away. The 0.8 exponent moves the change slightly towards the
                        // base.
                        const float t = Clamp01(std::hypot(x - fx, y - (fy - lift)) / length);
                        return Mix(base, tip, std::pow(t, 0.8f));
                      });
      // A faint vein runs along the petal's axis, from 15% to 85% of its length.
      const float ca = std::cos(a), sa = std::sin(a);
      DrawLine(img, {fx + ca * length * 0.15f, fy - lift + sa * length * 0.15f}, {fx + ca * length * 0.85f, fy - lift + sa * length * 0.85f},
               1.2f, WithAlpha(Hex(0xffffff), 0.25f));
    }
  };
  // The widest and darkest row goes first, so the later, lighter rows cover its middle.
  drawRow(7, 230, 62, 0.42f, 0, Hex(0xffd0e8), Hex(0xb0206a), 0);
  drawRow(6, 200, 56, 0.36f, 10, Hex(0xfff0f8), Hex(0xe0408a), 0.05f);
  drawRow(3, 170, 58, 0.45f, 18, Hex(0xffffff), Hex(0xff70a8), 0);
  // The heart of the flower.
  FillShadedShape(img, fx - 40, fy - 70, fx + 40, fy - 10, [&](float x, float y) { return SdCircle(x, (y - fy + 40) * 1.6f + fy - 40, fx, fy - 40, 34); },
                  [&](float, float y) { return Mix(Hex(0xfff27a), Hex(0xd89a20), Clamp01((y - fy + 70) / 60)); });
  // Small glows scattered over the heart, within ±26 pixels across and ±10 up and down.
  for (int i = 0; i < 14; ++i) Glow(img, fx + rng.Range(-26, 26), fy - 48 + rng.Range(-10, 10), 5, Hex(0xfff8d0), 0.3f);
  FireFlies(img, rng, 30, 0.1f, Hex(0xd8ff8a));
  // Finish runs last so its bloom sees every bright part drawn above.
  Finish(img, 0.5f, 0.4f);
  return img;
}

// Draws far to near: sky, moon, light rays, then each row of firs with its ground ridge and mist,
// then fireflies and Finish. Each later row covers the mist of the rows behind it.
Image MistyForest() {
  Image img(kWidth, kHeight);
  FillVertical(img, {{0.0f, Hex(0x0a1a30)}, {0.45f, Hex(0x1e4a60)}, {0.75f, Hex(0x3a7a80)}, {1.0f, Hex(0x0a1a20)}});
  Rng rng(1313);
  // The moon behind the trees and rays through the mist.
  const float mx = 0.62f * kWidth, my = 0.22f * kHeight;
  Orb(img, mx, my, 48, Hex(0xf0fff8), Hex(0x8adcd0), 6.0f);
  Shade(img, [&](float u, float v) {
    // The angle of each pixel around the moon.
    const float a = std::atan2(v * kHeight - my, u * kWidth - mx);
    // Noise is read along that angle only, with the second coordinate fixed. Brightness therefore
    // depends on direction alone, which gives straight rays from the moon.
    const float rays = Smoothstep(0.55f, 0.9f, Noise(a * 9, 0.5f, 1314u) * 0.5f + 0.5f);
    const float d = std::hypot(u * kWidth - mx, v * kHeight - my);
    // Smoothstep(40, 120, d) keeps rays off the moon's radius-48 disc and fades them in by 120
    // pixels. exp(-d / 500) dims them with distance.
    return WithAlpha(Hex(0xcff8f0), rays * 0.2f * std::exp(-d / 500.0f) * Smoothstep(40, 120, d));
  }, Blend::Add);
  // Rows of firs from far to near, each darker and less misty.
  const struct {
    // base is the v of the tree feet; minH and maxH bound the tree heights in pixels.
    float base, minH, maxH;
    // A hex colour, passed through Hex when drawing.
    unsigned colour;
    int count;
    // Alpha of the mist band drawn over the row; 0 skips it.
    float mist;
  } rows[] = {{0.62f, 140, 230, 0x3a6a78, 26, 0.5f}, {0.7f, 200, 320, 0x24505e, 20, 0.45f},
              {0.8f, 260, 420, 0x123440, 14, 0.35f}, {0.95f, 380, 620, 0x050f16, 8, 0.0f}};
  // Counts every tree in all rows, so each Pine call gets its own seed.
  int seed = 0;
  for (const auto& row : rows) {
    for (int i = 0; i < row.count; ++i) {
      // Spreads the trees evenly from x = 0 to kWidth, each shifted by up to 0.4 of a gap. With 26
      // trees the gap is 912 / 25, about 36.5 pixels.
      const float x = (i + rng.Range(-0.4f, 0.4f)) * kWidth / (row.count - 1);
      Pine(img, x, kHeight * (row.base + rng.Range(-0.01f, 0.02f)), rng.Range(row.minH, row.maxH), Hex(row.colour),
           1400u + static_cast<unsigned>(seed++));
    }
    // The ground under the row starts near base and varies by only 0.01 of the height times the
    // noise, so it covers the tree feet with a nearly level edge.
    Ridge(img, [&](float u) { return row.base + 0.01f * Fbm(u * 6, row.base * 10, 1315u, 3); }, Hex(row.colour),
          Mix(Hex(row.colour), Hex(0x020608), 0.5f));
    // The band sits just above the row's feet. It is drawn after that row's trees, so it veils
    // them and everything behind, while the next row is painted over it.
    if (row.mist > 0) Mist(img, row.base - 0.02f, 90, WithAlpha(Hex(0x9ad8d0), row.mist), 1316u + seed);
  }
  FireFlies(img, rng, 45, 0.55f, Hex(0xe8ff7a));
  Finish(img, 0.45f, 0.4f);
  return img;
}

Image Reef() {
  Image img(kWidth, kHeight);
  FillVertical(img, {{0.0f, Hex(0x2ab0d8)}, {0.25f, Hex(0x0a6a9a)}, {0.6f, Hex(0x053058)}, {1.0f, Hex(0x020c1e)}});
  Rng rng(1515);
  // Light dancing at the surface and rays reaching down.
  Shade(img, [&](float u, float v) {
    // 1 - |noise| peaks where the noise crosses zero, giving thin bright lines.
    const float c1 = 1 - std::abs(Noise(u * 14, v * 30, 1516u));
    const float c2 = 1 - std::abs(Noise(u * 14 + 3, v * 30 + 7, 1517u));
    // Multiplying two such layers and raising the result to the 6th power leaves a fine net of
    // caustics. They appear only in the top 18% of the picture.
    const float caustic = std::pow(c1 * c2, 6.0f) * (1 - Smoothstep(0.0f, 0.18f, v));
    // Offsetting u by v * 0.25 makes the rays lean with depth. They fade out between v = 0.1 and
    // 0.85.
    const float ray = Smoothstep(0.55f, 0.95f, Noise((u - v * 0.25f) * 7, 0.3f, 1518u) * 0.5f + 0.5f) * (1 - Smoothstep(0.1f, 0.85f, v));
    return WithAlpha(Hex(0xd8fbff), caustic * 0.7f + ray * 0.22f);
  }, Blend::Add);
  // A school of fish in silhouette, swimming left.
  for (int i = 0; i < 24; ++i) {
    // The school stays within 0.55 to 0.85 of the width and 0.25 to 0.43 of the height.
    const float x = kWidth * (0.55f + 0.3f * rng.Uniform()), y = kHeight * (0.25f + 0.18f * rng.Uniform()), s = rng.Range(9, 16);
    const Rgba c = WithAlpha(Hex(0x03243a), 0.85f);
    // The body is a circle of radius 1.3 s squashed vertically by 2.2.
    FillShape(img, x - s * 2, y - s, x + s * 2, y + s, [&](float px, float py) { return SdCircle(px, (py - y) * 2.2f + y, x, y, s * 1.3f); }, c);
    // The tail triangle sits on the right of the body, so the fish face left.
    FillPolygon(img, {{x + s * 1.0f, y}, {x + s * 2.1f, y - s * 0.7f}, {x + s * 2.1f, y + s * 0.7f}}, c);
  }
  // Kelp swaying up from the floor.
  for (int k = 0; k < 9; ++k) {
    // One kelp stalk per ninth of the width, shifted up to 0.8 of its slot.
    const float x0 = kWidth * (k + rng.Range(0.0f, 0.8f)) / 9, h = kHeight * rng.Range(0.35f, 0.7f);
    const float phase = rng.Range(0, 6.28f), w = rng.Range(10, 18);
    Vec2 prev{x0, static_cast<float>(kHeight)};
    for (int i = 1; i <= 40; ++i) {
      const float t = i / 40.0f;
      // The sway grows with t, so the foot stays fixed at x0 and the tip swings up to 30 pixels.
      const Vec2 p{x0 + 30 * std::sin(t * 4 + phase) * t, kHeight - h * t};
      // The stalk tapers to 40% of its width at the top and turns slightly lighter.
      DrawLine(img, prev, p, w * (1 - 0.6f * t), Mix(Hex(0x0a3a2a), Hex(0x1a6a3a), t * 0.5f));
      prev = p;
    }
  }
  // Coral and rocks on the floor, some lit in warm colours.
  Ridge(img, [](float u) { return 0.88f - 0.05f * Fbm(u * 7, 0.2f, 1519u, 4) - 0.03f * std::sin(u * 11); }, Hex(0x0a2438), Hex(0x020a14));
  const Rgba coral[] = {Hex(0xff5a7a), Hex(0xff9a4a), Hex(0xc84aff), Hex(0xffd24a)};
  for (int i = 0; i < 30; ++i) {
    const float x = rng.Uniform() * kWidth, y = kHeight * rng.Range(0.86f, 0.98f), r = rng.Range(14, 40);
    // rng.Int(4) indexes the four entries of coral.
    const Rgba c = coral[rng.Int(4)];
    // Branching coral: a fan of short strokes with round tips.
    for (int b = 0; b < 7; ++b) {
      // Seven strokes fan out ±0.96 rad around straight up, each jittered by up to 0.1 rad.
      const float a = -kPi / 2 + (b - 3) * 0.32f + rng.Range(-0.1f, 0.1f);
      const Vec2 tip{x + std::cos(a) * r * 1.6f, y + std::sin(a) * r * 1.6f};
      DrawLine(img, {x, y}, tip, r * 0.22f, Scale(c, 0.7f));
      FillCircle(img, tip.x, tip.y, r * 0.16f, Mix(c, Hex(0xffffff), 0.25f));
    }
  }
  // Bubbles rising.
  for (int i = 0; i < 70; ++i) {
    // i % 2 alternates between two columns of bubbles, 0.15 to 0.35 and 0.65 to 0.85 of the width.
    const float x = kWidth * (0.15f + 0.2f * rng.Uniform() + (i % 2) * 0.5f), y = kHeight * rng.Range(0.05f, 0.85f), r = rng.Range(2, 9);
    StrokeCircle(img, x, y, r, 1.3f, WithAlpha(Hex(0xd8fbff), 0.6f));
    // The highlight is offset towards the upper left of each bubble.
    FillCircle(img, x - r * 0.35f, y - r * 0.35f, r * 0.25f, WithAlpha(Hex(0xffffff), 0.8f));
  }
  // Drifting specks.
  for (int i = 0; i < 300; ++i) Glow(img, rng.Uniform() * kWidth, rng.Uniform() * kHeight, rng.Range(1, 2.5f), WithAlpha(Hex(0xbfefff), 0.35f));
  Finish(img, 0.35f, 0.45f);
  return img;
}

// Sky, stars, a large textured moon, eleven arching canes with thorns, leaves and berries,
// fireflies and Finish. The canes all share one dark colour, so they merge into a single
// silhouette.
Image BrambleMoon() {
  Image img(kWidth, kHeight);
  FillVertical(img, {{0.0f, Hex(0x060826)}, {0.5f, Hex(0x2a1a5a)}, {0.85f, Hex(0x6a2a6a)}, {1.0f, Hex(0x2a0a2a)}});
  Rng rng(1616);
  // Stars fill only the top 60% of the picture.
  Stars(img, rng, 2.0f, 0.6f, 0.8f);
  const float mx = 0.55f * kWidth, my = 0.4f * kHeight;
  Orb(img, mx, my, 190, Hex(0xffe8d0), Hex(0xff8ab0), 2.2f);
  // Mottles only the moon's disc: pixels further than 190 from its centre, the radius passed to
  // Orb, stay untouched.
  Shade(img, [&](float u, float v) {
    const float d = std::hypot(u * kWidth - mx, v * kHeight - my);
    if (d > 190) return Rgba{0, 0, 0, 0};
    const float n = Fbm(u * 8, v * 8, 1617u, 4) * 0.5f + 0.5f;
    return WithAlpha(Hex(0xc88a9a), Smoothstep(0.5f, 0.7f, n) * 0.35f);
  });
  // Arching bramble canes in silhouette with thorns, leaves and berries.
  const Rgba dark = Hex(0x0a0414);
  for (int c = 0; c < 11; ++c) {
    // A cane may start up to 100 pixels beyond either edge. The random sign of span decides which
    // way it arches.
    const float x0 = rng.Range(-100, kWidth + 100.0f), span = rng.Range(300, 600) * (rng.Chance(0.5f) ? 1 : -1);
    const float h = rng.Range(250, 520), y0 = kHeight + 10.0f;
    Vec2 prev{x0, y0};
    for (int i = 1; i <= 60; ++i) {
      const float t = i / 60.0f;
      // sin(t * pi * 0.85) peaks near t = 0.59 and ends at about 0.45, so with the extra 40t the
      // tip droops but finishes above the start.
      const Vec2 p{x0 + span * t, y0 - h * std::sin(t * kPi * 0.85f) - 40 * t};
      // The stroke tapers from 18 pixels to 5.4 at the tip.
      const float w = 18 * (1 - 0.7f * t);
      DrawLine(img, prev, p, w, dark);
      // Every fourth step, 15 times per cane, gets a thorn and may get a leaf or berries.
      if (i % 4 == 0) {
        // A thorn, and now and then a leaf or a cluster of berries.
        const float side = (i / 4) % 2 ? 1.0f : -1.0f;
        // The thorn reaches w + 8 above the cane, so thorns are longer where the cane is thicker.
        FillPolygon(img, {{p.x - 4, p.y}, {p.x + 4, p.y}, {p.x + side * 6, p.y - w - 8}}, dark);
        if (rng.Chance(0.35f)) {
          const float a = rng.Range(0, 2 * kPi), l = rng.Range(30, 55);
          const Vec2 tip{p.x + std::cos(a) * l, p.y + std::sin(a) * l};
          std::vector<Vec2> leaf;
          for (int k = 0; k <= 16; ++k) {
            // Built like Petal, but k % 2 widens every other point by 12%, which gives the leaf a
            // toothed edge.
            const float s = k / 16.0f, ww = l * 0.32f * std::sin(s * kPi) * (1 + 0.12f * (k % 2));
            leaf.push_back({p.x + (tip.x - p.x) * s - std::sin(a) * ww, p.y + (tip.y - p.y) * s + std::cos(a) * ww});
          }
          for (int k = 16; k >= 0; --k) {
            const float s = k / 16.0f, ww = l * 0.32f * std::sin(s * kPi) * (1 + 0.12f * (k % 2));
            leaf.push_back({p.x + (tip.x - p.x) * s + std::sin(a) * ww, p.y + (tip.y - p.y) * s - std::cos(a) * ww});
          }
          FillPolygon(img, leaf, dark);
        }
        if (rng.Chance(0.2f)) {
          for (int b = 0; b < 3; ++b) {
            // Berries hang below the cane point, 8 to 30 pixels down.
            const float bx = p.x + rng.Range(-18, 18), by = p.y + rng.Range(8, 30), br = rng.Range(9, 14);
            FillCircle(img, bx, by, br, Hex(0x1a0628));
            // Each berry is a cluster of glossy drupelets with a rim of moonlight.
            for (int d = 0; d < 7; ++d) {
              // Seven drupelets are spaced evenly on a ring at half the berry radius, each with a
              // small highlight shifted up and left by 1.5 pixels.
              const float a = d * 2 * kPi / 7;
              FillCircle(img, bx + std::cos(a) * br * 0.5f, by + std::sin(a) * br * 0.5f, br * 0.42f, Hex(0x2a0a40));
              FillCircle(img, bx + std::cos(a) * br * 0.5f - 1.5f, by + std::sin(a) * br * 0.5f - 1.5f, br * 0.12f,
                         WithAlpha(Hex(0xffb0d0), 0.7f));
            }
          }
        }
      }
      prev = p;
    }
  }
  FireFlies(img, rng, 25, 0.3f, Hex(0xffe08a));
  Finish(img, 0.4f, 0.35f);
  return img;
}

}  // namespace ag::art
