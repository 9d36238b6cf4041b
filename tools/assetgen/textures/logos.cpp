// xlogo: the game's title, drawn 45 x 18 units at the top of every menu. orblogo and
// finlogo: the two marks on the credits screen (13.333 x 20 units each), beside the names:
// the Bramblefold team's mark and the mark of the tools that made the sounds and pictures.
// loading: the "LOADING..." strip in the middle of the black loading screen (10 x 2.5 units).
// Pixel sizes follow the shown aspect on a 4:3 window.
#include <cmath>
#include <numbers>

#include "common/draw.h"
#include "common/effects.h"
#include "common/noise.h"
#include "common/palette.h"
#include "common/rng.h"
#include "textures/textures.h"

namespace ag {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A glossy berry: dark violet sphere with a cyan rim light and a white glint.
void Berry(Image& img, float cx, float cy, float r) {
  FillShadedShape(
      img, cx - r, cy - r, cx + r, cy + r, [&](float x, float y) { return SdCircle(x, y, cx, cy, r); },
      [&](float x, float y) {
        const float dx = (x - cx) / r, dy = (y - cy) / r;
        const float shade = Clamp01(0.55f - 0.45f * (dx * 0.5f + dy * 0.8f));
        const float rim = Smoothstep(0.6f, 1.0f, std::hypot(dx, dy)) * Clamp01(dx * 0.7f + dy * 0.7f);
        Rgba c = Mix(Hex(0x1a0638), Hex(0x8a2be2), shade);
        return Mix(c, pal::kTitleCyan, rim * 0.8f);
      });
  FillCircle(img, cx - r * 0.35f, cy - r * 0.4f, r * 0.22f, WithAlpha(pal::kIce, 0.9f));
}

Image MakeTitleLogo(const TextRenderer& text) {
  constexpr int kW = 960, kH = 288;
  Image img(kW, kH);
  // The vine first, so the letters sit on it.
  Image vine(kW, kH);
  const float y0 = 236;
  auto vineY = [&](float x) { return y0 + 10 * std::sin(x / 70.0f) + 5 * std::sin(x / 23.0f + 1.3f); };
  for (float x = 80; x < 880; x += 1.5f) {
    const float t = (x - 80) / 800;
    const float w = 2.0f + 4.5f * std::sin(t * kPi);  // thickest in the middle
    FillCircle(vine, x, vineY(x), w * 0.5f, WithAlpha(pal::kButtonAmber, 0.95f));
  }
  Rng rng(5);
  for (float x = 120; x < 850; x += rng.Range(26, 44)) {
    // Thorns alternate above and below the stem, leaning along it.
    const float side = (static_cast<int>(x) / 7) % 2 == 0 ? -1.0f : 1.0f;
    const float y = vineY(x);
    FillPolygon(vine, {{x - 5, y}, {x + 5, y}, {x + 9, y + side * 13}}, WithAlpha(pal::kButtonAmber, 0.95f));
  }
  Image vineGlow = vine;
  Blur(vineGlow, 7);
  Composite(img, vineGlow, 0, 0, Blend::Over, 0.9f);
  Composite(img, vine, 0, 0);
  // Berries hanging from the stem at both ends.
  Berry(img, 104, vineY(104) + 14, 12);
  Berry(img, 126, vineY(126) + 22, 9);
  Berry(img, 838, vineY(838) + 16, 12);
  Berry(img, 860, vineY(860) + 8, 9);

  const Image title = text.RenderFit("Bramblefold", FontStyle::SansBold, 870, 185, 0.02f);
  DrawNeonText(img, title, kW * 0.5f, 124,
               {.top = Hex(0xf2fdff), .bottom = Hex(0x0a8dff), .glow = WithAlpha(pal::kTitleCyan, 0.9f),
                .outlineWidth = 5, .glowSigma = 14, .glowStrength = 1.6f});
  // A spark where the dot of the electric cursor would sit, over the "i"-less word: on the
  // upper right of the final letter.
  Sparkle(img, 905, 30, 34, WithAlpha(pal::kIce, 1.0f));
  return img;
}

// The team: a lit orb with a tilted orbit ring, over "BRAMBLEFOLD TEAM".
Image MakeTeamMark(const TextRenderer& text) {
  constexpr int kW = 256, kH = 288;
  Image img(kW, kH);
  const float cx = 128, cy = 104, r = 62;
  auto ring = [&](bool front) {
    // The orbit: an ellipse tilted by 20 degrees; back half first, front half after the orb.
    for (int i = 0; i < 720; ++i) {
      const float a = i * 2 * kPi / 720;
      const bool isFront = std::sin(a) > 0;
      if (isFront != front) continue;
      const float ex = std::cos(a) * 104, ey = std::sin(a) * 26;
      const float t = -20 * kPi / 180;
      const float x = cx + ex * std::cos(t) - ey * std::sin(t), y = cy + ex * std::sin(t) + ey * std::cos(t);
      FillCircle(img, x, y, 2.6f, WithAlpha(pal::kButtonAmber, front ? 1.0f : 0.55f));
    }
  };
  Glow(img, cx, cy, r * 1.9f, WithAlpha(Hex(0x1f6dff), 0.55f));
  ring(false);
  FillShadedShape(
      img, cx - r, cy - r, cx + r, cy + r, [&](float x, float y) { return SdCircle(x, y, cx, cy, r); },
      [&](float x, float y) {
        const float dx = (x - cx) / r, dy = (y - cy) / r;
        const float nz = std::sqrt(std::max(0.0f, 1 - dx * dx - dy * dy));
        const float light = Clamp01(-0.45f * dx - 0.55f * dy + 0.7f * nz);
        Rgba c = Mix(Hex(0x04113a), Hex(0x1aa6ff), light);
        c = Mix(c, Hex(0xe9fbff), std::pow(light, 14.0f));
        const float rim = std::pow(1 - nz, 3.0f) * Clamp01(dx * 0.6f + dy * 0.8f + 0.3f);
        return Mix(c, pal::kTitleCyan, rim);
      });
  ring(true);
  Sparkle(img, cx + 70, cy - 58, 22, pal::kIce);
  const Image name = text.RenderFit("BRAMBLEFOLD", FontStyle::SansBold, 226, 34, 0.04f);
  DrawNeonText(img, name, kW * 0.5f, 212,
               {.top = Hex(0xffffff), .bottom = Hex(0x6fd3ff), .glow = WithAlpha(pal::kTitleCyan, 0.6f),
                .outlineWidth = 2.5f, .glowSigma = 6, .glowStrength = 1.0f});
  const Image team = text.RenderFit("T E A M", FontStyle::Sans, 150, 18);
  DrawNeonText(img, team, kW * 0.5f, 252,
               {.top = pal::kButtonAmber, .bottom = Hex(0xff9a00), .glow = WithAlpha(pal::kButtonAmber, 0.35f),
                .outlineWidth = 2, .glowSigma = 4, .glowStrength = 0.8f});
  return img;
}

// The tools (assetgen's synth and painter): an amber blade cutting through cyan sound waves
// inside a hexagon badge, over "ASSETGEN TOOLS".
Image MakeToolsMark(const TextRenderer& text) {
  constexpr int kW = 256, kH = 288;
  Image img(kW, kH);
  const float cx = 128, cy = 102, R = 84;
  std::vector<Vec2> hex;
  for (int i = 0; i < 6; ++i) {
    const float a = i * kPi / 3 + kPi / 6;
    hex.push_back({cx + std::cos(a) * R, cy + std::sin(a) * R});
  }
  Glow(img, cx, cy, R * 1.6f, WithAlpha(Hex(0xff9a00), 0.35f));
  FillShadedShape(
      img, cx - R, cy - R, cx + R, cy + R, [&](float x, float y) { return SdPolygon(x, y, hex) + 6; },
      [&](float, float y) { return Mix(Hex(0x0c1a44), Hex(0x030816), (y - cy + R) / (2 * R)); });
  FillShape(img, cx - R, cy - R, cx + R, cy + R, [&](float x, float y) { return std::abs(SdPolygon(x, y, hex) + 6) - 2.5f; },
            pal::kButtonAmber);
  // Waves: three sine strokes clipped to the badge.
  for (int k = 0; k < 3; ++k) {
    const float wy = cy + 24 + k * 14;
    FillShape(
        img, cx - R, wy - 10, cx + R, wy + 10,
        [&](float x, float y) {
          const float d = std::abs(y - (wy + 5 * std::sin((x - cx) / 11 + k * 1.7f))) - (2.2f - k * 0.5f);
          return std::max(d, SdPolygon(x, y, hex) + 14);
        },
        WithAlpha(pal::kTitleCyan, 1.0f - k * 0.25f));
  }
  // The fin: a curved blade rising out of the water.
  std::vector<Vec2> fin;
  for (int i = 0; i <= 24; ++i) {
    const float t = i / 24.0f;  // front edge, bottom to tip
    fin.push_back({cx - 38 + 58 * t + 14 * std::sin(t * kPi), cy + 24 - 86 * t + 10 * t * t});
  }
  for (int i = 0; i <= 16; ++i) {
    const float t = i / 16.0f;  // back edge, tip down to the water
    fin.push_back({cx + 20 + 14 * t - 8 * std::sin(t * kPi), cy - 52 + 76 * t});
  }
  FillShadedShape(
      img, cx - 50, cy - 70, cx + 50, cy + 30, [&](float x, float y) { return SdPolygon(x, y, fin); },
      [&](float x, float y) {
        const float t = Clamp01((y - (cy - 66)) / 92);
        return Mix(Mix(Hex(0xfff1b0), pal::kButtonAmber, t), Hex(0xff7a00), Clamp01((x - cx) / 40) * t);
      });
  const Image name = text.RenderFit("ASSETGEN", FontStyle::SansBold, 200, 34, 0.06f);
  DrawNeonText(img, name, kW * 0.5f, 214,
               {.top = Hex(0xffffff), .bottom = Hex(0xffc84a), .glow = WithAlpha(pal::kButtonAmber, 0.55f),
                .outlineWidth = 2.5f, .glowSigma = 6, .glowStrength = 1.0f});
  const Image tools = text.RenderFit("T O O L S", FontStyle::Sans, 130, 18);
  DrawNeonText(img, tools, kW * 0.5f, 252,
               {.top = pal::kTitleCyan, .bottom = Hex(0x3f8cff), .glow = WithAlpha(pal::kTitleCyan, 0.35f),
                .outlineWidth = 2, .glowSigma = 4, .glowStrength = 0.8f});
  return img;
}

Image MakeLoading(const TextRenderer& text) {
  constexpr int kW = 512, kH = 96;
  Image img(kW, kH);
  const Image label = text.RenderFit("LOADING...", FontStyle::SansBold, 420, 50, 0.08f);
  DrawNeonText(img, label, kW * 0.5f, kH * 0.5f,
               {.top = Hex(0xeafcff), .bottom = pal::kTitleCyan, .glow = WithAlpha(pal::kTitleCyan, 0.8f),
                .outlineWidth = 3, .glowSigma = 8, .glowStrength = 1.3f});
  return img;
}

}  // namespace

bool GenerateLogos(AssetSink& sink, const TextRenderer& text) {
  bool ok = sink.Write("texs/xlogo.tga", MakeTitleLogo(text), {.format = Format::Tga32Rle}, 45, 18);
  ok = sink.Write("texs/orblogo.tga", MakeTeamMark(text), {.format = Format::Tga32}, 13.333f, 20) && ok;
  ok = sink.Write("texs/finlogo.tga", MakeToolsMark(text), {.format = Format::Tga32Rle}, 13.333f, 20) && ok;
  ok = sink.Write("texs/loading.tga", MakeLoading(text), {.format = Format::Tga32}, 10, 2.5f) && ok;
  return ok;
}

}  // namespace ag
