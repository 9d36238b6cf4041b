// Where a sprite's corners land in clip space: the translate folded into the model-view, the
// projection times that, then each corner, summed in GL's own order. The sprite batch uses it
// to leave out sprites wholly outside the view (their pixels could not change). Matrices are
// column-major, as GL keeps them.
#pragma once

#include <algorithm>

struct TMatrix4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

// The model-view after a translate by (x, y, 0), each sum added up in GL's own order.
TMatrix4 TranslatedMatrix(const TMatrix4& modelView, float x, float y);
// a x b, with the terms of each entry added in GL's own order.
TMatrix4 MultiplyMatrices(const TMatrix4& a, const TMatrix4& b);
// The clip coordinates (x, y, z, w) of the point (vx, vy, 0, 1) under the matrix.
void ClipPoint(const TMatrix4& matrix, float vx, float vy, float (&clip)[4]);
// True when four clip-space corners lie wholly beyond one edge of the view (nothing of the
// quad can show).
bool OutsideView(const float (&corners)[4][4]);
// True when four clip-space corners (w = 1, no perspective) make an upright rectangle that
// covers the whole view: every pixel of it lies inside.
bool CoversView(const float (&corners)[4][4]);

// True when four clip-space corners (w = 1, no perspective) make a convex quad, upright or
// turned, with every corner of the view inside it or on its edges: the quad covers every
// pixel of the view.
bool WholeViewInside(const float (&corners)[4][4]);

// Where four clip-space corners land in the window (viewport: x, y, width, height), and the
// whole pixels of the viewport their bounding box touches (empty when none).
struct TWindowFootprint {
  float corners[4][2] = {};
  int x = 0, y = 0, width = 0, height = 0;
};
TWindowFootprint WindowFootprint(const float (&clip)[4][4], const int (&viewport)[4]);

// Whole window pixels [x0, x1) x [y0, y1).
struct TPixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  long long Area() const { return Empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
  bool Contains(const TPixelRect& other) const {
    return !other.Empty() && other.x0 >= x0 && other.x1 <= x1 && other.y0 >= y0 && other.y1 <= y1;
  }
  bool Meets(const TPixelRect& other) const {
    return !Empty() && !other.Empty() && other.x0 < x1 && x0 < other.x1 && other.y0 < y1 && y0 < other.y1;
  }
  // The smallest rectangle holding both.
  TPixelRect Joined(const TPixelRect& other) const {
    if (Empty()) return other;
    if (other.Empty()) return *this;
    return {std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1), std::max(y1, other.y1)};
  }
};
// The pixels of the viewport an upright quad (w = 1, every edge along an axis) draws whatever
// GL's rule for pixels on its edges: those a whole pixel inside it. Empty for any other quad.
TPixelRect InnerPixels(const float (&clip)[4][4], const int (&viewport)[4]);
// The pixels of the viewport a footprint's bounding box touches.
TPixelRect FootprintPixels(const TWindowFootprint& footprint);
