/*
 * Implements the Image pieces that are not inline: HSV conversion, a premultiplying fill
 * constructor, bilinear sampling, resizing and recovery of straight colour. Sample and Resize both
 * treat pixel centres as lying at +0.5. Resize uses Sample when enlarging and its own area average
 * when shrinking, so both paths read the same premultiplied data.
 */
#include "common/image.h"

#include <cmath>

namespace ag {

Rgba Hsv(float h, float s, float v, float a) {
  // Wraps hue into [0, 1). For example, 1.0 becomes 0 and -0.25 becomes 0.75.
  h = h - std::floor(h);
  const float k = h * 6.0f;
  // The % 6 maps a k rounded up to exactly 6 back to sector 0. Example: h=0.25 gives k=1.5, i=1,
  // f=0.5; with s=v=1 the result is (0.5, 1, 0).
  const int i = static_cast<int>(k) % 6;
  const float f = k - std::floor(k);
  const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0: return {v, t, p, a};
    case 1: return {q, v, p, a};
    case 2: return {p, v, t, a};
    case 3: return {p, q, v, a};
    case 4: return {t, p, v, a};
    default: return {v, p, q, a};
  }
}

Image::Image(int width, int height, const Rgba& fill) : Image(width, height) {
  // The fill colour is premultiplied once, because pixels are stored premultiplied.
  const Px p{fill.r * fill.a, fill.g * fill.a, fill.b * fill.a, fill.a};
  std::fill(px_.begin(), px_.end(), p);
}

Px Image::Sample(float x, float y) const {
  // Shifting by half a pixel puts pixel centres on integer coordinates. Sampling at x=10.5 gives
  // fx=0 and returns pixel 10 unblended.
  x -= 0.5f;
  y -= 0.5f;
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - x0, fy = y - y0;
  // Clamped neighbours repeat the edge pixels past the border, so sampling there never reads
  // outside the image.
  const Px& a = Clamped(x0, y0);
  const Px& b = Clamped(x0 + 1, y0);
  const Px& c = Clamped(x0, y0 + 1);
  const Px& d = Clamped(x0 + 1, y0 + 1);
  auto lerp2 = [&](float pa, float pb, float pc, float pd) {
    return (pa * (1 - fx) + pb * fx) * (1 - fy) + (pc * (1 - fx) + pd * fx) * fy;
  };
  return {lerp2(a.r, b.r, c.r, d.r), lerp2(a.g, b.g, c.g, d.g), lerp2(a.b, b.b, c.b, d.b),
          lerp2(a.a, b.a, c.a, d.a)};
}

Image Resize(const Image& src, int width, int height) {
  Image out(width, height);
  const float sx = static_cast<float>(src.Width()) / width;
  const float sy = static_cast<float>(src.Height()) / height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Bilinear sampling is used only when neither axis shrinks. A shrink on either axis takes
      // the area path.
      if (sx <= 1.0f && sy <= 1.0f) {
        out.At(x, y) = src.Sample((x + 0.5f) * sx, (y + 0.5f) * sy);
        continue;
      }
      // Average every source pixel the target pixel covers, weighted by overlap.
      const float x0 = x * sx, x1 = (x + 1) * sx, y0 = y * sy, y1 = (y + 1) * sy;
      Px acc;
      float wsum = 0;
      for (int yy = static_cast<int>(y0); yy < static_cast<int>(std::ceil(y1)) && yy < src.Height(); ++yy) {
        // Overlap weight is the part of source row yy inside [y0, y1). With sy=2 and target y=1,
        // rows 2 and 3 each get weight 1.
        const float wy = std::min(y1, yy + 1.0f) - std::max(y0, static_cast<float>(yy));
        for (int xx = static_cast<int>(x0); xx < static_cast<int>(std::ceil(x1)) && xx < src.Width(); ++xx) {
          const float w = wy * (std::min(x1, xx + 1.0f) - std::max(x0, static_cast<float>(xx)));
          const Px& p = src.At(xx, yy);
          acc.r += p.r * w;
          acc.g += p.g * w;
          acc.b += p.b * w;
          acc.a += p.a * w;
          wsum += w;
        }
      }
      // Division by the total overlap turns the sum into a mean. wsum stays 0 only when no source
      // pixel is covered, and then the pixel stays transparent.
      if (wsum > 0) acc = {acc.r / wsum, acc.g / wsum, acc.b / wsum, acc.a / wsum};
      out.At(x, y) = acc;
    }
  }
  return out;
}

Rgba Straight(const Px& p) {
  // Near-zero alpha returns transparent black instead of dividing by almost nothing.
  if (p.a <= 1e-6f) return {0, 0, 0, 0};
  return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

}  // namespace ag
