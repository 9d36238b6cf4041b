// Panels and frames drawn with normal alpha blending: the info window's body and header
// (mbody 22.5 x 15, also stretched to 22.5 x 21; mbg 22.5 x 5) and its labels, the pause
// panel (pbg 45 x 30), the game-over panel behind the top-10 table (gopbg 70.4 x 50), the
// "GAME OVER" title (gover 22.92 x 4), the place frame (place 11.34 x 7) and the volume
// frame (vbord 20 x 3). All are glassy night-blue with a neon rim.
#include <cmath>

#include "common/draw.h"
#include "common/effects.h"
#include "common/noise.h"
#include "common/palette.h"
#include "textures/panel_art.h"
#include "textures/textures.h"

namespace ag {

Image GlassPanel(int w, int h, const PanelStyle& s) {
  Image img(w, h);
  const float x0 = s.margin, y0 = s.margin, x1 = w - s.margin, y1 = h - s.margin;
  auto inside = [&](float x, float y) { return SdBox(x, y, x0, y0, x1, y1, s.radius); };
  FillShadedShape(img, x0, y0, x1, y1, inside, [&](float x, float y) {
    Rgba c = Mix(s.top, s.bottom, (y - y0) / (y1 - y0));
    // A faint woven texture inside the glass.
    const float d = std::abs(std::remainder(x + y, 22.0f));
    const float n = Fbm(x / 90, y / 90, 77u, 3) * 0.5f + 0.5f;
    c = Mix(c, WithAlpha(Hex(0x1d3c8c), c.a), Clamp01(1.2f - d) * 0.18f * n);
    return c;
  });
  // Highlight along the upper inside edge.
  DrawLine(img, {x0 + s.radius, y0 + 4}, {x1 - s.radius, y0 + 4}, 1.5f, WithAlpha(pal::kIce, 0.28f));
  // The neon rim and its light.
  Image rim(w, h);
  FillShape(rim, x0, y0, x1, y1, [&](float x, float y) { return std::abs(inside(x, y)) - s.border * 0.5f; }, s.rim);
  Image glow = rim;
  Blur(glow, s.margin * 0.45f);
  Composite(img, glow, 0, 0, Blend::Over, 0.9f);
  Composite(img, rim, 0, 0);
  if (s.brackets) {
    // Short amber brackets on the corners, set just inside the rim.
    const float k = std::min(w, h) * 0.16f, in = s.margin + 5, t = 2.2f;
    const Rgba amber = pal::kButtonAmber;
    for (int cy = 0; cy < 2; ++cy)
      for (int cx = 0; cx < 2; ++cx) {
        const float px = cx ? w - in : in, py = cy ? h - in : in;
        const float sx = cx ? -1.0f : 1.0f, sy = cy ? -1.0f : 1.0f;
        const float r = s.radius * 0.6f;
        DrawLine(img, {px + sx * r, py}, {px + sx * (r + k), py}, t, amber);
        DrawLine(img, {px, py + sy * r}, {px, py + sy * (r + k)}, t, amber);
      }
  }
  return img;
}

Image HeaderBar(int w, int h) {
  Image img(w, h);
  const float m = 6, r = (h - 2 * m) * 0.5f;
  auto shape = [&](float x, float y) { return SdBox(x, y, m, m, w - m, h - m, r); };
  FillShadedShape(img, m, m, w - m, h - m, shape, [&](float, float y) {
    const float t = (y - m) / (h - 2 * m);
    Rgba c = Mix(Hex(0x1f6ae0), Hex(0x0a2a7a), t);
    if (t < 0.45f) c = Mix(c, Hex(0x4c9cff), (0.45f - t) * 0.9f);  // glassy upper half
    return WithAlpha(c, 0.95f);
  });
  Image rim(w, h);
  FillShape(rim, 0, 0, static_cast<float>(w), static_cast<float>(h), [&](float x, float y) { return std::abs(shape(x, y)) - 1.2f; },
            pal::kTitleCyan);
  Image glow = rim;
  Blur(glow, 2.5f);
  Composite(img, glow, 0, 0);
  Composite(img, rim, 0, 0);
  return img;
}

namespace {

// A label: white letters with a cyan glow and dark outline, centred in w x h. All labels
// share one capital height so they look like one set.
Image Label(const TextRenderer& text, const std::string& word, int w, int h, float cap, const Rgba& glow) {
  Image img(w, h);
  const Image mask = text.Render(word, FontStyle::SansBold, cap, cap * 0.06f);
  DrawNeonText(img, mask, w * 0.5f, h * 0.5f,
               {.top = Hex(0xffffff), .bottom = Hex(0xbdeeff), .glow = glow, .outlineWidth = 2.5f, .glowSigma = 4,
                .glowStrength = 1.0f});
  return img;
}

Image MakePausePanel() {
  PanelStyle s;
  s.radius = 26;
  Image img = GlassPanel(512, 256, s);
  // A brighter title band across the top, where "PAUSE" is printed.
  FillShape(img, 8, 8, 504, 48, [&](float x, float y) { return std::max(SdBox(x, y, 8, 8, 504, 300, 26), y - 44); },
            WithAlpha(Hex(0x2a6cff), 0.22f));
  DrawLine(img, {40, 46}, {472, 46}, 1.5f, WithAlpha(pal::kTitleCyan, 0.6f));
  return img;
}

Image MakeGameOverPanel() {
  constexpr int kW = 600, kH = 320;
  PanelStyle s;
  s.radius = 22;
  Image img = GlassPanel(kW, kH, s);
  // Title band at the top; the table title is printed there.
  FillShape(img, 8, 8, kW - 8.0f, 38, [&](float x, float y) { return std::max(SdBox(x, y, 8, 8, kW - 8.0f, 400, 22), y - 34); },
            WithAlpha(Hex(0x2a6cff), 0.25f));
  DrawLine(img, {40, 36}, {kW - 40.0f, 36}, 1.5f, WithAlpha(pal::kTitleCyan, 0.6f));
  // Ten faint row stripes where the table rows are printed (every 4 units from 7.5 units
  // below the top of the panel), the first three marked gold, silver and bronze.
  const Rgba marks[3] = {Hex(0xffd23a), Hex(0xcfd8e6), Hex(0xd98a4a)};
  for (int i = 0; i < 10; ++i) {
    const float top = kH * (0.15f + 0.08f * i) - 2, bottom = top + kH * 0.074f;
    if (i % 2 == 0) FillRoundRect(img, 20, top, kW - 20.0f, bottom, 6, WithAlpha(Hex(0x3a74ff), 0.10f));
    if (i < 3) FillRoundRect(img, 14, top + 3, 19, bottom - 3, 2, marks[i]);
  }
  return img;
}

Image MakeGameOverTitle(const TextRenderer& text) {
  constexpr int kW = 512, kH = 67;
  Image img(kW, kH);
  const Image mask = text.RenderFit("GAME OVER", FontStyle::SansBold, 420, 40, 0.10f);
  DrawNeonText(img, mask, kW * 0.5f, kH * 0.5f,
               {.top = Hex(0xfff3c4), .bottom = Hex(0xff5a1f), .glow = WithAlpha(Hex(0xff3b2f), 0.9f),
                .outlineWidth = 3, .glowSigma = 6, .glowStrength = 1.4f});
  return img;
}

Image MakePlaceFrame(const TextRenderer& text) {
  constexpr int kW = 324, kH = 150;
  PanelStyle s;
  s.radius = 20;
  s.brackets = false;
  Image img = GlassPanel(kW, kH, s);
  // The game prints the place figure just above this plaque, a little left of its middle, so
  // the plaque is a label under the figure: an amber notch on the top edge points up at it.
  const float notch = kW * 0.36f;
  Image rim(kW, kH);
  StrokeRoundRect(rim, notch - 26, 6, notch + 26, 16, 5, 3.0f, pal::kButtonAmber);
  Image glow = rim;
  Blur(glow, 4);
  Composite(img, glow, 0, 0);
  Composite(img, rim, 0, 0);
  const Image mask = text.RenderFit("PLACE", FontStyle::SansBold, 220, 60, 0.08f);
  DrawNeonText(img, mask, kW * 0.5f, kH * 0.56f,
               {.top = Hex(0xffffff), .bottom = Hex(0x9fe6ff), .glow = WithAlpha(pal::kTitleCyan, 0.8f),
                .outlineWidth = 2.5f, .glowSigma = 4, .glowStrength = 1.0f});
  return img;
}

Image MakeVolumeFrame() {
  constexpr int kW = 480, kH = 54;
  Image img(kW, kH);
  const float m = 5, r = 12;
  auto shape = [&](float x, float y) { return SdBox(x, y, m, m, kW - m, kH - m, r); };
  // A dark track, the neon rim, and tick marks every tenth of the bar's travel (the bar
  // runs from 5 % to 95 % of the frame's width).
  FillShape(img, m, m, kW - m, kH - m, shape, WithAlpha(Hex(0x020818), 0.75f));
  Image rim(kW, kH);
  FillShape(rim, 0, 0, kW, kH, [&](float x, float y) { return std::abs(shape(x, y)) - 1.3f; }, pal::kTitleCyan);
  for (int i = 0; i <= 10; ++i) {
    const float x = kW * (0.05f + 0.09f * i);
    const float len = (i % 5 == 0) ? 9.0f : 5.0f;
    DrawLine(rim, {x, kH - m - 1}, {x, kH - m - 1 - len}, 1.4f, WithAlpha(pal::kIce, 0.7f));
    DrawLine(rim, {x, m + 1}, {x, m + 1 + len}, 1.4f, WithAlpha(pal::kIce, 0.7f));
  }
  Image glow = rim;
  Blur(glow, 2.5f);
  Composite(img, glow, 0, 0);
  Composite(img, rim, 0, 0);
  return img;
}

}  // namespace

bool GeneratePanels(AssetSink& sink, const TextRenderer& text) {
  bool ok = true;
  auto put = [&](const char* path, const Image& img, Format f, float w, float h) {
    ok = sink.Write(path, img, {.format = f}, w, h) && ok;
  };
  put("texs/mbody.tga", GlassPanel(512, 256, PanelStyle{}), Format::Tga32Rle, 22.5f, 15);
  put("texs/mbg.tga", HeaderBar(384, 64), Format::Tga32, 22.5f, 5);
  put("texs/pbg.tga", MakePausePanel(), Format::Tga32Rle, 45, 30);
  put("texs/gopbg.tga", MakeGameOverPanel(), Format::Tga32, 70.4f, 50);
  put("texs/gover.tga", MakeGameOverTitle(text), Format::Tga32Rle, 22.92f, 4);
  put("texs/place.tga", MakePlaceFrame(text), Format::Tga32, 15.12f * 0.75f, 7);
  put("texs/vbord.tga", MakeVolumeFrame(), Format::Tga32Rle, 20, 3);
  // Info-window labels: boxes in the shown aspect, one capital height for all five.
  const Rgba glow = WithAlpha(pal::kTitleCyan, 0.9f);
  constexpr float kCap = 44;
  put("texs/points.tga", Label(text, "POINTS", 384, 76, kCap, glow), Format::Tga32, 10.166f, 2.7f);
  put("texs/round.tga", Label(text, "ROUND", 368, 76, kCap, glow), Format::Tga32Rle, 9.798f, 2.7f);
  put("texs/lives.tga", Label(text, "LIVES", 276, 76, kCap, glow), Format::Tga32, 7.383f, 2.7f);
  put("texs/time.tga", Label(text, "TIME", 276, 76, kCap, glow), Format::Tga32Rle, 7.383f, 2.7f);
  put("texs/fill.tga", Label(text, "FILL", 276, 76, kCap, glow), Format::Tga32, 7.383f, 2.7f);
  return ok;
}

}  // namespace ag
