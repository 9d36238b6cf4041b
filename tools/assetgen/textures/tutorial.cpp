// The tutorial pictures, each sized to the shown aspect of its place on the page:
//  p1  30 x 30  the field with bouncing balls                 (JPG)
//  p21 25 x 30  the electric-dot cursor on the field          (TGA, rounded corners)
//  p22 25 x 30  the mouse and what its two buttons do         (TGA)
//  p31 50 x 32  a line splits the field, one part is revealed (JPG)
//  p41 17 x 14  the lives panel                               (TGA, opaque)
//  p42 17 x 15  the time panel                                (TGA, 24-bit)
//  p43 30 x 32  a ball touches a growing line                 (BMP)
#include <cmath>

#include "common/draw.h"
#include "common/effects.h"
#include "common/noise.h"
#include "common/palette.h"
#include "textures/field_art.h"
#include "textures/panel_art.h"
#include "textures/textures.h"

namespace ag {

namespace {

const Rgba kBallColours[4] = {pal::kBallRed, pal::kBallBlue, pal::kBallCyan, pal::kBallYellow};

// Opaque pictures sit on a night backdrop with a thin rim, like a framed screenshot.
Image Backdrop(int w, int h) {
  Image img(w, h);
  FillVertical(img, {{0, Hex(0x0a1538)}, {1, Hex(0x03071a)}});
  StrokeRoundRect(img, 1.5f, 1.5f, w - 1.5f, h - 1.5f, 0, 2, WithAlpha(pal::kNeonBlue, 0.8f));
  return img;
}

// Clip an image to a rounded rectangle (transparent corners) and give it a rim.
void RoundCorners(Image& img, float radius, const Rgba& rim) {
  const float w = static_cast<float>(img.Width()), h = static_cast<float>(img.Height());
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x) {
      const float d = SdBox(x + 0.5f, y + 0.5f, 1, 1, w - 1, h - 1, radius);
      const float k = Clamp01(0.5f - d);
      Px& p = img.At(x, y);
      p = {p.r * k, p.g * k, p.b * k, p.a * k};
    }
  StrokeRoundRect(img, 2, 2, w - 2, h - 2, radius - 1, 2, rim);
}

Image MakeFieldWithBalls() {
  constexpr int kW = 512, kH = 384;
  Image img = Backdrop(kW, kH);
  DrawMiniField(img, 18, 18, kW - 18.0f, kH - 18.0f, 6);
  struct Ball {
    Vec2 bounce, now;
    float r;
    int colour;
    Vec2 from;
  };
  // Each ball came from somewhere, bounced off a wall and flies on.
  const Ball balls[] = {
      {{150, 21}, {212, 120}, 22, 0, {60, 150}},  {{491, 170}, {390, 250}, 18, 1, {420, 40}},
      {{120, 363}, {70, 250}, 20, 2, {250, 300}}, {{330, 363}, {420, 300}, 16, 3, {240, 220}},
      {{24, 90}, {130, 170}, 14, 1, {110, 30}},
  };
  for (const Ball& b : balls) {
    DrawTrail(img, b.from, b.bounce, b.r * 0.8f, kBallColours[b.colour]);
    DrawTrail(img, b.bounce, b.now, b.r, kBallColours[b.colour]);
    Glow(img, b.bounce.x, b.bounce.y, b.r * 1.2f, WithAlpha(pal::kIce, 0.5f));
  }
  for (const Ball& b : balls) DrawBall(img, b.now.x, b.now.y, b.r, kBallColours[b.colour]);
  return img;
}

Image MakeCursorOnField() {
  constexpr int kW = 400, kH = 360;
  Image img(kW, kH);
  DrawMiniField(img, 0, 0, kW, kH, 0);
  // The field's corner walls at the left and bottom.
  DrawNeonLine(img, {30, -10}, {30, kH - 30.0f}, 6);
  DrawNeonLine(img, {30, kH - 30.0f}, {kW + 10.0f, kH - 30.0f}, 6);
  const float cx = 225, cy = 160;
  // Dotted guides: the two ways a line can grow from the dot.
  for (float y = 10; y < kH - 40; y += 14)
    if (std::abs(y - cy) > 30) FillCircle(img, cx, y, 2.0f, WithAlpha(pal::kTitleCyan, 0.45f));
  for (float x = 45; x < kW - 8; x += 14)
    if (std::abs(x - cx) > 30) FillCircle(img, x, cy, 2.0f, WithAlpha(pal::kButtonAmber, 0.45f));
  DrawElectricDot(img, cx, cy, 34, 21u);
  DrawBall(img, 95, 255, 20, pal::kBallYellow);
  DrawBall(img, 330, 70, 15, pal::kBallRed);
  RoundCorners(img, 22, WithAlpha(pal::kNeonBlue, 0.9f));
  return img;
}

Image MakeMouse(const TextRenderer& text) {
  constexpr int kW = 400, kH = 360;
  Image img(kW, kH);
  const float cx = 200, top = 120, bottom = 345, hw = 78;
  // Body: a rounded egg, darker towards the bottom.
  auto body = [&](float x, float y) {
    const float t = Clamp01((y - top) / (bottom - top));
    const float w = hw * (0.86f + 0.14f * std::sin(t * 3.1416f * 0.9f + 0.2f));
    return SdBox(x, y, cx - w, top, cx + w, bottom, 62);
  };
  Glow(img, cx, 235, 170, WithAlpha(Hex(0x1f4fb0), 0.35f));
  FillShadedShape(img, cx - hw - 4, top - 4, cx + hw + 4, bottom + 4, body, [&](float x, float y) {
    const float u = (x - cx) / hw, v = (y - top) / (bottom - top);
    Rgba c = Mix(Hex(0x2a3558), Hex(0x0b0f22), v);
    return Mix(c, Hex(0x5a6a9a), Clamp01(0.4f - u * 0.6f - v * 0.5f));
  });
  // The two buttons: the left one lit cyan, the right one lit amber.
  const float split = 205;
  auto button = [&](bool left) {
    return [=](float x, float y) {
      const float b = body(x, y) + 5;
      const float side = left ? (x - (cx - 3)) : ((cx + 3) - x);
      return std::max({b, side, y - split});
    };
  };
  const Rgba lc = pal::kTitleCyan, rc = pal::kButtonAmber;
  FillShadedShape(img, cx - hw, top, cx, split, button(true),
                  [&](float, float y) { return Mix(Mix(lc, Hex(0xffffff), 0.35f), Scale(lc, 0.55f), (y - top) / (split - top)); });
  FillShadedShape(img, cx, top, cx + hw, split, button(false),
                  [&](float, float y) { return Mix(Mix(rc, Hex(0xffffff), 0.35f), Scale(rc, 0.55f), (y - top) / (split - top)); });
  // Grooves between the buttons and the body.
  FillShape(img, cx - hw, split - 3, cx + hw, split + 3, [&](float x, float y) { return std::max(body(x, y) + 4, std::abs(y - split) - 2.0f); },
            Hex(0x05081a));
  DrawLine(img, {cx, top + 2}, {cx, split}, 4, Hex(0x05081a));
  FillRoundRect(img, cx - 7, 150, cx + 7, 185, 7, Hex(0x101530));
  FillRoundRect(img, cx - 4, 155, cx + 4, 172, 4, Hex(0x8fa0d0));
  // Symbols on the buttons: a vertical and a horizontal double arrow.
  const Rgba ink = Hex(0x06102c);
  DrawLine(img, {cx - 40, 140}, {cx - 40, 190}, 4, ink);
  DrawArrowHead(img, {cx - 40, 160}, {cx - 40, 134}, 11, ink);
  DrawArrowHead(img, {cx - 40, 170}, {cx - 40, 196}, 11, ink);
  DrawLine(img, {cx + 18, 165}, {cx + 62, 165}, 4, ink);
  DrawArrowHead(img, {cx + 40, 165}, {cx + 12, 165}, 11, ink);
  DrawArrowHead(img, {cx + 40, 165}, {cx + 68, 165}, 11, ink);
  // Labels above, with leader lines to their buttons.
  const Image left = text.RenderFit("LEFT", FontStyle::SansBold, 120, 30, 0.05f);
  const Image right = text.RenderFit("RIGHT", FontStyle::SansBold, 120, 30, 0.05f);
  const Image vert = text.RenderFit("VERTICAL", FontStyle::SansBold, 140, 18, 0.04f);
  const Image horz = text.RenderFit("HORIZONTAL", FontStyle::SansBold, 150, 18, 0.04f);
  DrawNeonText(img, left, 80, 30, {.top = Hex(0xffffff), .bottom = lc, .glow = WithAlpha(lc, 0.6f), .outlineWidth = 2, .glowSigma = 5});
  DrawNeonText(img, vert, 80, 62, {.top = lc, .bottom = lc, .glow = WithAlpha(lc, 0.3f), .outlineWidth = 2, .glowSigma = 3});
  DrawNeonText(img, right, 320, 30, {.top = Hex(0xffffff), .bottom = rc, .glow = WithAlpha(rc, 0.6f), .outlineWidth = 2, .glowSigma = 5});
  DrawNeonText(img, horz, 320, 62, {.top = rc, .bottom = rc, .glow = WithAlpha(rc, 0.3f), .outlineWidth = 2, .glowSigma = 3});
  DrawLine(img, {80, 78}, {cx - 52, 128}, 2, WithAlpha(lc, 0.8f));
  DrawLine(img, {320, 78}, {cx + 52, 128}, 2, WithAlpha(rc, 0.8f));
  return img;
}

Image MakeSplitAndReveal() {
  constexpr int kW = 640, kH = 307;
  Image img = Backdrop(kW, kH);
  const float fy0 = 20, fy1 = kH - 20.0f, fw = 262;
  const float lx0 = 22, lx1 = lx0 + fw, rx0 = kW - 22 - fw, rx1 = kW - 22.0f;
  const float split = 0.66f;
  // Before: the line grows up and down from the dot.
  DrawMiniField(img, lx0, fy0, lx1, fy1, 5);
  const float sx = lx0 + fw * split, dotY = 150;
  DrawElectricLine(img, {sx, dotY}, {sx, fy0 + 40}, 6, 3u);
  DrawElectricLine(img, {sx, dotY}, {sx, fy1 - 50}, 6, 4u);
  DrawArrowHead(img, {sx, fy0 + 60}, {sx, fy0 + 22}, 14, pal::kIce);
  DrawArrowHead(img, {sx, fy1 - 70}, {sx, fy1 - 24}, 14, pal::kIce);
  DrawElectricDot(img, sx, dotY, 16, 8u);
  const Vec2 leftBalls[] = {{70, 80}, {140, 200}, {95, 240}};
  for (int i = 0; i < 3; ++i) DrawBall(img, leftBalls[i].x, leftBalls[i].y, 13, kBallColours[i]);
  DrawBall(img, lx0 + fw * 0.84f, 95, 12, pal::kBallYellow);
  // The arrow between the two stages.
  const float mx = kW * 0.5f;
  DrawLine(img, {mx - 34, kH * 0.5f}, {mx + 20, kH * 0.5f}, 8, pal::kButtonAmber);
  DrawArrowHead(img, {mx, kH * 0.5f}, {mx + 38, kH * 0.5f}, 26, pal::kButtonAmber);
  // After: the right part is revealed and its one ball bursts.
  DrawMiniField(img, rx0, fy0, rx1, fy1, 5);
  const float rsx = rx0 + fw * split;
  DrawRevealedScene(img, rsx, fy0, rx1, fy1);
  DrawNeonLine(img, {rx1, fy0}, {rx1, fy1}, 5);
  DrawNeonLine(img, {rsx, fy0}, {rsx, fy1}, 5);
  DrawNeonLine(img, {rsx, fy0}, {rx1, fy0}, 5);
  DrawNeonLine(img, {rsx, fy1}, {rx1, fy1}, 5);
  for (int i = 0; i < 3; ++i) DrawBall(img, leftBalls[i].x - lx0 + rx0, leftBalls[i].y, 13, kBallColours[i]);
  const float bx = rx0 + fw * 0.84f, by = 95;
  DrawSplash(img, bx, by, 34, pal::kIce, 26, 12u);
  Sparkle(img, bx, by, 26, Hex(0xffffff));
  return img;
}

// The info-window panels as they look in the game: header with its label, the figure.
Image MakeInfoPanel(const TextRenderer& text, int w, int h, const std::string& label, const std::string& figure,
                    bool lives) {
  Image img = Backdrop(w, h);
  PanelStyle s;
  s.radius = 14;
  Composite(img, GlassPanel(w - 8, h - 34, s), 4, 30);
  const Image bar = HeaderBar(w - 28, 58);
  Composite(img, bar, 14, 4);
  const Image lab = text.RenderFit(label, FontStyle::SansBold, w * 0.5f, 30, 0.06f);
  DrawNeonText(img, lab, w * 0.5f, 31,
               {.top = Hex(0xffffff), .bottom = Hex(0xbdeeff), .glow = WithAlpha(pal::kTitleCyan, 0.9f), .outlineWidth = 2,
                .glowSigma = 3});
  const Image fig = text.RenderFit(figure, FontStyle::SansBold, w * 0.4f, h * 0.34f, 0.02f);
  const float fx = lives ? w * 0.3f : w * 0.58f, fy = 30 + (h - 30) * 0.52f;
  DrawNeonText(img, fig, fx, fy,
               {.top = Hex(0xffe38a), .bottom = pal::kButtonAmber, .glow = WithAlpha(pal::kButtonAmber, 0.5f),
                .outlineWidth = 2.5f, .glowSigma = 5});
  if (lives) {
    // One small ball for every life left.
    const Rgba c[3] = {pal::kBallRed, pal::kBallCyan, pal::kBallYellow};
    for (int i = 0; i < 3; ++i) DrawBall(img, w * 0.56f + i * w * 0.13f, fy, h * 0.075f, c[i]);
  } else {
    // A clock face to the left of the time.
    const float cx = w * 0.2f, r = h * 0.16f;
    StrokeCircle(img, cx, fy, r, 4, pal::kTitleCyan);
    DrawLine(img, {cx, fy}, {cx, fy - r * 0.7f}, 4, pal::kIce);
    DrawLine(img, {cx, fy}, {cx + r * 0.5f, fy + r * 0.1f}, 4, pal::kIce);
    for (int i = 0; i < 12; ++i) {
      const float a = i * 3.1416f / 6;
      FillCircle(img, cx + std::cos(a) * r * 0.8f, fy + std::sin(a) * r * 0.8f, 1.6f, WithAlpha(pal::kIce, 0.8f));
    }
  }
  return img;
}

Image MakeBallHitsLine(const TextRenderer& text) {
  // 398 pixels: rows of 1194 bytes, so the BMP's row padding is exercised too.
  constexpr int kW = 398, kH = 318;
  Image img = Backdrop(kW, kH);
  DrawMiniField(img, 16, 16, kW - 16.0f, kH - 16.0f, 5);
  const float lx = 210, dotY = 170;
  DrawElectricLine(img, {lx, dotY}, {lx, 62}, 6, 41u);
  DrawElectricLine(img, {lx, dotY}, {lx, 262}, 6, 42u);
  DrawElectricDot(img, lx, 62, 9, 43u);
  DrawElectricDot(img, lx, 262, 9, 44u);
  // The ball reaches the line: red splash and sparks where they touch.
  const float bx = lx + 24, by = 118;
  DrawTrail(img, {370, 40}, {bx, by}, 18, pal::kBallRed);
  DrawSplash(img, lx + 4, by, 46, pal::kBallRed, 40, 45u);
  DrawBall(img, bx, by, 20, pal::kBallRed);
  Sparkle(img, lx + 2, by, 40, Hex(0xffd0c0));
  DrawBall(img, 90, 230, 16, pal::kBallCyan);
  DrawBall(img, 320, 250, 14, pal::kBallBlue);
  const Image minus = text.RenderFit("-1 LIFE", FontStyle::SansBold, 150, 34, 0.04f);
  DrawNeonText(img, minus, 300, 180,
               {.top = Hex(0xffd0c8), .bottom = Hex(0xff2a2a), .glow = WithAlpha(Hex(0xff2020), 0.8f), .outlineWidth = 2.5f,
                .glowSigma = 5});
  const Image points = text.RenderFit("-500", FontStyle::SansBold, 100, 26, 0.04f);
  DrawNeonText(img, points, 300, 214,
               {.top = Hex(0xffd0c8), .bottom = Hex(0xff4a3a), .glow = WithAlpha(Hex(0xff2020), 0.6f), .outlineWidth = 2,
                .glowSigma = 4});
  return img;
}

}  // namespace

bool GenerateTutorial(AssetSink& sink, const TextRenderer& text) {
  const WriteOptions jpg{.format = Format::Jpg, .jpegQuality = 92};
  bool ok = sink.Write("texs/p1.jpg", MakeFieldWithBalls(), jpg, 30, 30);
  ok = sink.Write("texs/p21.tga", MakeCursorOnField(), {.format = Format::Tga32Rle}, 25, 30) && ok;
  ok = sink.Write("texs/p22.tga", MakeMouse(text), {.format = Format::Tga32}, 25, 30) && ok;
  ok = sink.Write("texs/p31.jpg", MakeSplitAndReveal(), jpg, 50, 32) && ok;
  ok = sink.Write("texs/p41.tga", MakeInfoPanel(text, 324, 200, "LIVES", "3", true), {.format = Format::Tga32Rle}, 17, 14) && ok;
  ok = sink.Write("texs/p42.tga", MakeInfoPanel(text, 302, 200, "TIME", "1:05", false), {.format = Format::Tga24Rle}, 17, 15) && ok;
  ok = sink.Write("texs/p43.bmp", MakeBallHitsLine(text), {.format = Format::Bmp24}, 30, 32) && ok;
  return ok;
}

}  // namespace ag
