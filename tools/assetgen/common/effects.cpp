/*
 * Builds layer effects from coverage masks, which are images whose alpha holds the shape. Dilate
 * thickens a mask with a round, anti-aliased brush, GlowOf turns a mask into soft tinted light,
 * and Pad adds a transparent margin. DrawNeonText chains these: it pads the text mask so the blur
 * has room, then composites glow, outline and gradient fill in that order. Bloom instead works on
 * a finished image, adding a blurred copy of it onto itself.
 */
#include "common/effects.h"

#include <cmath>
#include <vector>

namespace ag {

Image Dilate(const Image& mask, float radius) {
  // Taps reach one pixel past ceil(radius) so that the outer end of the ramp is covered.
  const int r = static_cast<int>(std::ceil(radius)) + 1;
  struct Tap {
    int dx, dy;
    float w;
  };
  std::vector<Tap> taps;
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx) {
      // Tap weight is 1 out to radius-0.5 and falls to 0 at radius+0.5. For radius 3: distance 2.5
      // gives 1, distance 3 gives 0.5, and distance 3.5 gives no tap.
      const float w = std::clamp(radius + 0.5f - std::hypot(static_cast<float>(dx), static_cast<float>(dy)), 0.0f, 1.0f);
      if (w > 0) taps.push_back({dx, dy, w});
    }
  Image out(mask.Width(), mask.Height());
  for (int y = 0; y < mask.Height(); ++y)
    for (int x = 0; x < mask.Width(); ++x) {
      float m = 0;
      for (const Tap& t : taps) {
        const int sx = x + t.dx, sy = y + t.dy;
        if (sx < 0 || sy < 0 || sx >= mask.Width() || sy >= mask.Height()) continue;
        // Taking the maximum rather than the sum keeps the result within the mask's own alpha.
        // Once it reaches 1, no further tap can raise it, so the loop stops.
        m = std::max(m, mask.At(sx, sy).a * t.w);
        if (m >= 1) break;
      }
      out.At(x, y) = {m, m, m, m};
    }
  return out;
}

Image GlowOf(const Image& mask, const Rgba& colour, float sigma, float strength) {
  Image g = Tint(mask, colour);
  Blur(g, sigma);
  Fade(g, strength);
  for (Px& p : g.Pixels()) {
    // Keep alpha within range; colour may stay above for a hot core.
    p.a = std::min(p.a, 1.0f);
  }
  return g;
}

Image Pad(const Image& img, int pad) {
  Image out(img.Width() + 2 * pad, img.Height() + 2 * pad);
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x) out.At(x + pad, y + pad) = img.At(x, y);
  return out;
}

void DrawNeonText(Image& dst, const Image& maskIn, float cx, float cy, const NeonStyle& s) {
  // The margin holds the blur tail and the outline. With the default style it is 10*3+3+2 = 35
  // pixels on each side.
  const int pad = static_cast<int>(s.glowSigma * 3 + s.outlineWidth + 2);
  const Image mask = Pad(maskIn, pad);
  const int ox = static_cast<int>(std::lround(cx - mask.Width() * 0.5f));
  const int oy = static_cast<int>(std::lround(cy - mask.Height() * 0.5f));
  const Image thick = Dilate(mask, s.outlineWidth);
  Composite(dst, GlowOf(thick, s.glow, s.glowSigma, s.glowStrength), ox, oy, Blend::Over);
  Composite(dst, Tint(thick, s.outline), ox, oy, Blend::Over);
  // Gradient t is 0 at the first row of the unpadded mask and 1 at its last row. Padding rows
  // above and below clamp to the end colours.
  const float top = static_cast<float>(pad), height = static_cast<float>(maskIn.Height());
  Composite(dst,
            TintBy(mask, [&](float, float y) { return Mix(s.top, s.bottom, std::clamp((y - top) / height, 0.0f, 1.0f)); }),
            ox, oy, Blend::Over);
}

void Bloom(Image& img, float sigma, float strength, bool wrap) {
  Image b = img;
  Blur(b, sigma, wrap);
  for (size_t i = 0; i < img.Pixels().size(); ++i) {
    Px& p = img.Pixels()[i];
    const Px& q = b.Pixels()[i];
    p.r += q.r * strength;
    p.g += q.g * strength;
    p.b += q.b * strength;
    p.a = std::min(1.0f, p.a + q.a * strength);
  }
}

}  // namespace ag
