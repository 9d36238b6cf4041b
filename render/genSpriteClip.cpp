#include "render/genSpriteClip.h"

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
