// The window icon: a night tile with a neon splitting line and a glowing ball, in a rounded
// square. The platform layer loads it with SDL_LoadBMP and makes magenta transparent, so
// the edge is hard (no blend towards magenta, which would leave a pink fringe).
#include "icon/icon.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/draw.h"
#include "common/palette.h"
#include "common/writers.h"
#include "textures/field_art.h"

namespace ag {

namespace {

// The tile's art at size x size (up to 256), before any mask: drawn at 256 x 256, then
// shrunk, so the art inside is smooth at every size.
Image DrawIconArt(int size) {
  constexpr int kBig = 256;
  Image big(kBig, kBig);
  FillRoundRect(big, 0, 0, kBig, kBig, 44, Hex(0x0a1640));
  FillShadedShape(
      big, 0, 0, kBig, kBig, [&](float x, float y) { return SdBox(x, y, 0, 0, kBig, kBig, 44); },
      [&](float, float y) { return Mix(Hex(0x12245e), Hex(0x040a22), y / kBig); });
  DrawNeonLine(big, {150, 26}, {150, 230}, 14);
  DrawBall(big, 88, 100, 44, pal::kBallRed);
  DrawBall(big, 200, 176, 26, pal::kBallYellow);
  StrokeRoundRect(big, 6, 6, kBig - 6.0f, kBig - 6.0f, 40, 8, pal::kTitleCyan);
  return Resize(big, size, size);
}

// Inside the rounded square at pixel (x, y) of a size x size tile: 1 inside, 0 outside, a
// smooth step of one pixel at the edge when soft.
float IconCoverage(int x, int y, int size, bool soft) {
  const float radius = size * 11.0f / 64.0f;
  const float d = SdBox(x + 0.5f, y + 0.5f, 0, 0, static_cast<float>(size), static_cast<float>(size), radius);
  if (!soft) return d > 0 ? 0.0f : 1.0f;
  return std::clamp(0.5f - d, 0.0f, 1.0f);
}

}  // namespace

bool GenerateIcon(AssetSink& sink) {
  constexpr int kSize = 64;
  const Image small = DrawIconArt(kSize);
  // Hard-edged mask from the rounded square; everything outside is the magenta key.
  Image icon(kSize, kSize, Hex(0xff00ff));
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      if (IconCoverage(x, y, kSize, false) == 0) continue;
      const Rgba c = Straight(small.At(x, y));
      icon.At(x, y) = {c.r, c.g, c.b, 1};
    }
  return sink.Write("texs/icon.bmp", icon, {.format = Format::Bmp24}, 0.75f, 1);
}

bool GenerateDesktopIcons(const std::filesystem::path& dir, const std::string& name) {
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    const Image art = DrawIconArt(size);
    Image icon(size, size);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const Rgba c = Straight(art.At(x, y));
        const float a = IconCoverage(x, y, size, true);
        icon.At(x, y) = {c.r * a, c.g * a, c.b * a, a};
      }
    const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path folder = dir / sizeName / "apps";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!WritePngFile((folder / (name + ".png")).string(), ToBytes(icon, false), size, size, true))
      return false;
  }
  return true;
}

}  // namespace ag
