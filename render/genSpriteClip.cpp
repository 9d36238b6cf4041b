#include "render/genSpriteClip.h"

#include <algorithm>
#include <cmath>

TMatrix4 TranslatedMatrix(const TMatrix4& modelView, float x, float y) {
  TMatrix4 out = modelView;
  const float* m = modelView.m;
  const float z = 0.0f;
  for (int row = 0; row < 4; ++row)
    out.m[12 + row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row];
  return out;
}

TMatrix4 MultiplyMatrices(const TMatrix4& a, const TMatrix4& b) {
  TMatrix4 out;
  for (int row = 0; row < 4; ++row) {
    const float a0 = a.m[row], a1 = a.m[4 + row], a2 = a.m[8 + row], a3 = a.m[12 + row];
    for (int col = 0; col < 4; ++col) {
      const float* bc = &b.m[col * 4];
      out.m[col * 4 + row] = a0 * bc[0] + a1 * bc[1] + a2 * bc[2] + a3 * bc[3];
    }
  }
  return out;
}

void ClipPoint(const TMatrix4& matrix, float vx, float vy, float (&clip)[4]) {
  const float* m = matrix.m;
  for (int row = 0; row < 4; ++row)
    clip[row] = m[row] * vx + m[4 + row] * vy + m[8 + row] * 0.0f + m[12 + row];
}

bool OutsideView(const float (&corners)[4][4]) {
  int left = 0, right = 0, below = 0, above = 0;
  for (const float(&c)[4] : corners) {
    left += c[0] < -c[3];
    right += c[0] > c[3];
    below += c[1] < -c[3];
    above += c[1] > c[3];
  }
  return left == 4 || right == 4 || below == 4 || above == 4;
}

TWindowFootprint WindowFootprint(const float (&clip)[4][4], const int (&viewport)[4]) {
  TWindowFootprint footprint;
  float left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
  for (int i = 0; i < 4; ++i) {
    if (!(clip[i][3] > 0.0f)) return footprint;
    const float x = static_cast<float>(viewport[0]) +
                    (clip[i][0] / clip[i][3] + 1.0f) * 0.5f * static_cast<float>(viewport[2]);
    const float y = static_cast<float>(viewport[1]) +
                    (clip[i][1] / clip[i][3] + 1.0f) * 0.5f * static_cast<float>(viewport[3]);
    if (!std::isfinite(x) || !std::isfinite(y)) return TWindowFootprint{};
    footprint.corners[i][0] = x;
    footprint.corners[i][1] = y;
    left = std::min(left, x);
    right = std::max(right, x);
    bottom = std::min(bottom, y);
    top = std::max(top, y);
  }
  // Clamped to the viewport before any conversion, so a corner far outside cannot overflow.
  auto clamp = [](float v, int low, int high) {
    return static_cast<int>(std::clamp(v, static_cast<float>(low), static_cast<float>(high)));
  };
  const int right0 = viewport[0] + viewport[2], top0 = viewport[1] + viewport[3];
  const int x0 = clamp(std::floor(left), viewport[0], right0);
  const int y0 = clamp(std::floor(bottom), viewport[1], top0);
  const int x1 = clamp(std::ceil(right), viewport[0], right0);
  const int y1 = clamp(std::ceil(top), viewport[1], top0);
  if (x1 <= x0 || y1 <= y0) return footprint;
  footprint.x = x0;
  footprint.y = y0;
  footprint.width = x1 - x0;
  footprint.height = y1 - y0;
  return footprint;
}

bool CoversView(const float (&corners)[4][4]) {
  // Upright: each edge runs along one axis (and two corners alike make no edge); the rest is
  // a convex quad holding the view, which an upright one is exactly when it goes round.
  for (int i = 0; i < 4; ++i) {
    const float(&a)[4] = corners[i];
    const float(&b)[4] = corners[(i + 1) % 4];
    if ((a[0] == b[0]) == (a[1] == b[1])) return false;
  }
  return WholeViewInside(corners);
}

bool WholeViewInside(const float (&corners)[4][4]) {
  for (const float(&c)[4] : corners) {
    if (c[3] != 1.0f) return false;
  }
  // Twice the signed area: its sign says which way round the corners go.
  float area = 0.0f;
  for (int i = 0; i < 4; ++i) {
    const float(&a)[4] = corners[i];
    const float(&b)[4] = corners[(i + 1) % 4];
    area += a[0] * b[1] - b[0] * a[1];
  }
  if (area == 0.0f) return false;
  // Which side of the edge from a to b the point (x, y) lies on, as the area's sign counts it.
  const auto side = [&](const float(&a)[4], const float(&b)[4], float x, float y) {
    return ((b[0] - a[0]) * (y - a[1]) - (b[1] - a[1]) * (x - a[0])) * area;
  };
  for (int i = 0; i < 4; ++i) {
    const float(&a)[4] = corners[i];
    const float(&b)[4] = corners[(i + 1) % 4];
    // Convex: every next corner turns the same way.
    if (side(a, b, corners[(i + 2) % 4][0], corners[(i + 2) % 4][1]) <= 0.0f) return false;
    for (const float x : {-1.0f, 1.0f}) {
      for (const float y : {-1.0f, 1.0f}) {
        if (side(a, b, x, y) < 0.0f) return false;
      }
    }
  }
  return true;
}

TPixelRect InnerPixels(const float (&clip)[4][4], const int (&viewport)[4]) {
  for (int i = 0; i < 4; ++i) {
    const float(&a)[4] = clip[i];
    const float(&b)[4] = clip[(i + 1) % 4];
    if (a[3] != 1.0f || (a[0] == b[0]) == (a[1] == b[1])) return {};
  }
  const TWindowFootprint footprint = WindowFootprint(clip, viewport);
  if (footprint.width == 0) return {};
  float left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
  for (const float(&corner)[2] : footprint.corners) {
    left = std::min(left, corner[0]);
    right = std::max(right, corner[0]);
    bottom = std::min(bottom, corner[1]);
    top = std::max(top, corner[1]);
  }
  // Edges far outside the view stop at its border before they become whole numbers.
  const auto near = [](float v, int low, int high) {
    return std::clamp(v, static_cast<float>(low - 2), static_cast<float>(high + 2));
  };
  left = near(left, footprint.x, footprint.x + footprint.width);
  right = near(right, footprint.x, footprint.x + footprint.width);
  bottom = near(bottom, footprint.y, footprint.y + footprint.height);
  top = near(top, footprint.y, footprint.y + footprint.height);
  // A pixel's centre lies half a pixel in; one whole pixel more keeps rounding out of it.
  TPixelRect inner;
  inner.x0 = std::max(static_cast<int>(std::ceil(left)) + 1, footprint.x);
  inner.x1 = std::min(static_cast<int>(std::floor(right)) - 1, footprint.x + footprint.width);
  inner.y0 = std::max(static_cast<int>(std::ceil(bottom)) + 1, footprint.y);
  inner.y1 = std::min(static_cast<int>(std::floor(top)) - 1, footprint.y + footprint.height);
  return inner.Empty() ? TPixelRect{} : inner;
}

TPixelRect FootprintPixels(const TWindowFootprint& footprint) {
  return {footprint.x, footprint.y, footprint.x + footprint.width, footprint.y + footprint.height};
}
