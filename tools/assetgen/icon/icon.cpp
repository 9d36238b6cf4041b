// The window icon: a night tile with a neon splitting line and a glowing ball, in a rounded
// square. The platform layer loads it with SDL_LoadBMP and makes magenta transparent, so
// the edge is hard (no blend towards magenta, which would leave a pink fringe).
#include "icon/icon.h"

#include <cmath>

#include "common/draw.h"
#include "common/palette.h"
#include "textures/field_art.h"

namespace ag {

bool GenerateIcon(AssetSink& sink) {
  constexpr int kSize = 64;
  // Drawn at four times the size, then shrunk, so the art inside is smooth.
  constexpr int kBig = kSize * 4;
  Image big(kBig, kBig);
  FillRoundRect(big, 0, 0, kBig, kBig, 44, Hex(0x0a1640));
  FillShadedShape(big, 0, 0, kBig, kBig, [&](float x, float y) { return SdBox(x, y, 0, 0, kBig, kBig, 44); },
                  [&](float, float y) { return Mix(Hex(0x12245e), Hex(0x040a22), y / kBig); });
  DrawNeonLine(big, {150, 26}, {150, 230}, 14);
  DrawBall(big, 88, 100, 44, pal::kBallRed);
  DrawBall(big, 200, 176, 26, pal::kBallYellow);
  StrokeRoundRect(big, 6, 6, kBig - 6.0f, kBig - 6.0f, 40, 8, pal::kTitleCyan);
  const Image small = Resize(big, kSize, kSize);
  // Hard-edged mask from the rounded square; everything outside is the magenta key.
  Image icon(kSize, kSize, Hex(0xff00ff));
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      if (SdBox(x + 0.5f, y + 0.5f, 0, 0, kSize, kSize, 11) > 0) continue;
      const Rgba c = Straight(small.At(x, y));
      icon.At(x, y) = {c.r, c.g, c.b, 1};
    }
  return sink.Write("texs/icon.bmp", icon, {.format = Format::Bmp24}, 0.75f, 1);
}

}  // namespace ag
