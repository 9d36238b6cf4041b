/*
 * Rasterises shapes by signed distance. Each fill or stroke function builds a distance lambda and
 * a bounding box and passes both to FillShape. A stroke is |distance| minus half its width. Glow
 * and Sparkle add soft light directly with additive plotting. Ramp and FillVertical make
 * gradients. Composite, Blur and Fade work on whole images of premultiplied pixels, where colour
 * is already multiplied by alpha.
 */
#include "common/draw.h"

namespace ag {

// Walks every edge once. It keeps the smallest squared distance to any edge segment, and flips
// `inside` for each edge that a ray from the point to the right crosses.
float SdPolygon(float x, float y, const std::vector<Vec2>& v) {
  // Exact distance to the outline, signed by the even-odd rule.
  float d = 1e30f;
  bool inside = false;
  const size_t n = v.size();
  // j trails i, so the pairs (j, i) cover every edge, including the closing edge from the last
  // vertex to the first.
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
    const float wx = x - v[i].x, wy = y - v[i].y;
    const float len2 = ex * ex + ey * ey;
    // h projects the point onto the edge, clamped to the segment's ends. A zero-length edge uses
    // its vertex.
    const float h = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
    const float dx = wx - ex * h, dy = wy - ey * h;
    d = std::min(d, dx * dx + dy * dy);
    // The edge must straddle y. One end strictly above and one not, so a vertex on the ray is
    // counted once. The crossing must also lie right of x.
    if ((v[i].y > y) != (v[j].y > y) && x < (v[j].x - v[i].x) * (y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
      inside = !inside;
  }
  // The square root is taken once, at the end.
  return inside ? -std::sqrt(d) : std::sqrt(d);
}

void FillCircle(Image& img, float cx, float cy, float r, const Rgba& c, Blend mode) {
  FillShape(img, cx - r, cy - r, cx + r, cy + r, [&](float x, float y) { return SdCircle(x, y, cx, cy, r); },
            c, mode);
}

void StrokeCircle(Image& img, float cx, float cy, float r, float width, const Rgba& c, Blend mode) {
  // The box is grown by the full width, more than the half that is needed, so the stroke is never
  // clipped.
  const float e = r + width;
  FillShape(img, cx - e, cy - e, cx + e, cy + e,
            [&](float x, float y) { return std::abs(SdCircle(x, y, cx, cy, r)) - width * 0.5f; }, c, mode);
}

void DrawLine(Image& img, Vec2 a, Vec2 b, float width, const Rgba& c, Blend mode) {
  const float h = width * 0.5f;
  FillShape(img, std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::max(a.x, b.x) + h,
            std::max(a.y, b.y) + h, [&](float x, float y) { return SdSegment(x, y, a, b, h); }, c, mode);
}

void FillRoundRect(Image& img, float x0, float y0, float x1, float y1, float radius, const Rgba& c, Blend mode) {
  FillShape(img, x0, y0, x1, y1, [&](float x, float y) { return SdBox(x, y, x0, y0, x1, y1, radius); }, c, mode);
}

void StrokeRoundRect(Image& img, float x0, float y0, float x1, float y1, float radius, float width,
                     const Rgba& c, Blend mode) {
  const float h = width * 0.5f;
  FillShape(img, x0 - h, y0 - h, x1 + h, y1 + h,
            [&](float x, float y) { return std::abs(SdBox(x, y, x0, y0, x1, y1, radius)) - h; }, c, mode);
}

void FillPolygon(Image& img, const std::vector<Vec2>& poly, const Rgba& c, Blend mode) {
  // Fewer than three points enclose no area.
  if (poly.size() < 3) return;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Vec2& p : poly) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  FillShape(img, x0, y0, x1, y1, [&](float x, float y) { return SdPolygon(x, y, poly); }, c, mode);
}

void Glow(Image& img, float cx, float cy, float radius, const Rgba& c, float core) {
  if (radius <= 0) return;
  // The pixel range is clamped to the image. The upper bounds are inclusive and reach one past the
  // truncated edge.
  const int x0 = std::max(0, static_cast<int>(cx - radius)), x1 = std::min(img.Width() - 1, static_cast<int>(cx + radius) + 1);
  const int y0 = std::max(0, static_cast<int>(cy - radius)), y1 = std::min(img.Height() - 1, static_cast<int>(cy + radius) + 1);
  const float inv = 1.0f / radius;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float dx = (x + 0.5f - cx) * inv, dy = (y + 0.5f - cy) * inv;
      const float d2 = dx * dx + dy * dy;
      if (d2 >= 1) continue;
      // The (1-d²)² falloff reaches 0 at the radius. Halfway out, d² = 0.25 gives k = 0.5625. A
      // positive core adds a Gaussian peak, also tapered by (1-d²).
      float k = (1 - d2) * (1 - d2);
      if (core > 0) k += std::exp(-d2 / (core * core)) * (1 - d2);
      Plot(img.At(x, y), c, k, Blend::Add);
    }
  }
}

void Sparkle(Image& img, float cx, float cy, float size, const Rgba& c) {
  Glow(img, cx, cy, size * 0.35f, c, 0.25f);
  // Arms are kept at least 0.6 px thick, so small sparkles still show.
  const float thin = std::max(0.6f, size * 0.03f);
  const int r = static_cast<int>(size) + 1;
  for (int y = static_cast<int>(cy) - r; y <= static_cast<int>(cy) + r; ++y) {
    for (int x = static_cast<int>(cx) - r; x <= static_cast<int>(cx) + r; ++x) {
      if (x < 0 || y < 0 || x >= img.Width() || y >= img.Height()) continue;
      const float dx = std::abs(x + 0.5f - cx), dy = std::abs(y + 0.5f - cy);
      float k = 0;
      // The horizontal arm fades quadratically along x and as a Gaussian across y. The vertical
      // arm is the same turned, and the two add at the centre.
      if (dx < size) k += (1 - dx / size) * (1 - dx / size) * std::exp(-(dy * dy) / (thin * thin));
      if (dy < size) k += (1 - dy / size) * (1 - dy / size) * std::exp(-(dx * dx) / (thin * thin));
      // Near-zero weights are skipped, and the sum of both arms is capped at 1.5.
      if (k > 0.002f) Plot(img.At(x, y), c, std::min(k, 1.5f), Blend::Add);
    }
  }
}

Rgba Ramp(const std::vector<Stop>& stops, float t) {
  if (stops.empty()) return {};
  if (t <= stops.front().t) return stops.front().c;
  for (size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].t) {
      const float span = stops[i].t - stops[i - 1].t;
      // Two stops at the same t have zero span and jump straight to the later colour.
      const float k = span > 0 ? (t - stops[i - 1].t) / span : 1.0f;
      // Smoothstep between stops hides the kinks of a linear ramp.
      return Mix(stops[i - 1].c, stops[i].c, k * k * (3 - 2 * k));
    }
  }
  // Past the last stop the colour holds.
  return stops.back().c;
}

void FillVertical(Image& img, const std::vector<Stop>& stops) {
  for (int y = 0; y < img.Height(); ++y) {
    // Sampled at pixel centres, then premultiplied before it is stored.
    const Rgba c = Ramp(stops, (y + 0.5f) / img.Height());
    const Px p{c.r * c.a, c.g * c.a, c.b * c.a, c.a};
    for (int x = 0; x < img.Width(); ++x) img.At(x, y) = p;
  }
}

void Composite(Image& dst, const Image& src, int ox, int oy, Blend mode, float opacity) {
  for (int y = 0; y < src.Height(); ++y) {
    const int dy = y + oy;
    if (dy < 0 || dy >= dst.Height()) continue;
    for (int x = 0; x < src.Width(); ++x) {
      const int dx = x + ox;
      if (dx < 0 || dx >= dst.Width()) continue;
      const Px& s = src.At(x, y);
      Px& d = dst.At(dx, dy);
      // Add sums premultiplied colour and caps alpha at 1. Over is the premultiplied over
      // operator. Any other mode erases dst in proportion to src alpha times opacity.
      if (mode == Blend::Add) {
        d.r += s.r * opacity;
        d.g += s.g * opacity;
        d.b += s.b * opacity;
        d.a = std::min(1.0f, d.a + s.a * opacity);
      } else if (mode == Blend::Over) {
        const float k = 1 - s.a * opacity;
        d.r = s.r * opacity + d.r * k;
        d.g = s.g * opacity + d.g * k;
        d.b = s.b * opacity + d.b * k;
        d.a = s.a * opacity + d.a * k;
      } else {
        const float k = 1 - s.a * opacity;
        d = {d.r * k, d.g * k, d.b * k, d.a * k};
      }
    }
  }
}

namespace {

// One box pass along rows (horizontal) or columns, with a running sum.
void BoxPass(Image& img, int radius, bool horizontal, bool wrap) {
  const int n = horizontal ? img.Width() : img.Height();
  const int lines = horizontal ? img.Height() : img.Width();
  std::vector<Px> line(static_cast<size_t>(n));
  // A running-sum box filter: the cost per pixel does not depend on the radius.
  const float inv = 1.0f / (2 * radius + 1);
  for (int l = 0; l < lines; ++l) {
    auto get = [&](int i) -> const Px& {
      // Out-of-range indices either wrap around or repeat the end pixel.
      if (wrap) i = ((i % n) + n) % n;
      else i = std::clamp(i, 0, n - 1);
      return horizontal ? img.At(i, l) : img.At(l, i);
    };
    Px sum;
    // Primes the sum with the window centred on index 0.
    for (int i = -radius; i <= radius; ++i) {
      const Px& p = get(i);
      sum.r += p.r, sum.g += p.g, sum.b += p.b, sum.a += p.a;
    }
    for (int i = 0; i < n; ++i) {
      // Results go to a separate buffer, because get must keep reading unfiltered pixels as the
      // window slides.
      line[i] = {sum.r * inv, sum.g * inv, sum.b * inv, sum.a * inv};
      const Px& add = get(i + radius + 1);
      const Px& sub = get(i - radius);
      sum.r += add.r - sub.r, sum.g += add.g - sub.g, sum.b += add.b - sub.b, sum.a += add.a - sub.a;
    }
    for (int i = 0; i < n; ++i) (horizontal ? img.At(i, l) : img.At(l, i)) = line[i];
  }
}

}  // namespace

void Blur(Image& img, float sigma, bool wrap) {
  // A sigma under 0.3, or an empty image, leaves img unchanged.
  if (sigma < 0.3f || img.Empty()) return;
  // Box width for three passes that approximate a Gaussian. σ = 2 gives w ≈ 4.12 and radius 2
  // (width 5); σ = 1 gives radius 1.
  const float w = std::sqrt(12.0f * sigma * sigma / 3.0f + 1.0f);
  const int radius = std::max(1, static_cast<int>(std::lround((w - 1) * 0.5f)));
  // Three box passes each way add up to a near-Gaussian blur, separable along rows and then
  // columns.
  for (int pass = 0; pass < 3; ++pass) {
    BoxPass(img, radius, true, wrap);
    BoxPass(img, radius, false, wrap);
  }
}

void Fade(Image& img, float k) {
  // Colour and alpha are scaled together, so premultiplied pixels stay consistent.
  for (Px& p : img.Pixels()) p = {p.r * k, p.g * k, p.b * k, p.a * k};
}

}  // namespace ag
