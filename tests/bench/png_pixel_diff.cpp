// Compares the pixels of two PNG screenshots: prints how many pixels differ, the largest
// difference of one channel and the bounding box of the differences; exit 0 only when the
// pixel data are identical. scripts/pixel_check.sh runs it on every shot.
//   png_pixel_diff A.png B.png
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "support/e2e_run.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: png_pixel_diff A.png B.png\n");
    return 2;
  }
  TE2EImage a, b;
  if (!ReadPNG(argv[1], a) || !ReadPNG(argv[2], b)) {
    std::fprintf(stderr, "png_pixel_diff: cannot read both images\n");
    return 2;
  }
  if (a.Width != b.Width || a.Height != b.Height) {
    std::printf("sizes differ: %dx%d and %dx%d\n", a.Width, a.Height, b.Width, b.Height);
    return 1;
  }
  int differing = 0, largest = 0;
  int left = a.Width, top = a.Height, right = -1, bottom = -1;
  for (int y = 0; y < a.Height; ++y) {
    for (int x = 0; x < a.Width; ++x) {
      const size_t at = (static_cast<size_t>(y) * a.Width + x) * 3;
      int pixel = 0;
      for (int c = 0; c < 3; ++c) pixel = std::max(pixel, std::abs(a.Rgb[at + c] - b.Rgb[at + c]));
      if (pixel == 0) continue;
      ++differing;
      largest = std::max(largest, pixel);
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (differing == 0) return 0;
  std::printf("%d pixels differ (largest channel difference %d) within x %d..%d, y %d..%d\n", differing,
              largest, left, right, top, bottom);
  return 1;
}
