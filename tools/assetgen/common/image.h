// The generator's in-memory picture: RGBA floats, row 0 at the top, colour premultiplied by
// alpha (so blurring, glows and scaling need no special cases at transparent edges). The
// file writers turn it into the bottom-up, byte-sized layouts the game's loaders expect.
#pragma once

#include <algorithm>
#include <vector>

namespace ag {

// A colour given by the art code: straight (not premultiplied) components, 0..1.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};

inline Rgba Mix(const Rgba& x, const Rgba& y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
inline Rgba Scale(const Rgba& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
inline Rgba WithAlpha(const Rgba& c, float a) { return {c.r, c.g, c.b, a}; }
// 0xRRGGBB to a colour.
inline Rgba Hex(unsigned rgb, float a = 1.0f) {
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}
Rgba Hsv(float h, float s, float v, float a = 1.0f);  // h in turns (0..1)

// A premultiplied pixel as stored in an Image.
struct Px {
  float r = 0, g = 0, b = 0, a = 0;
};

class Image {
 public:
  Image() = default;
  Image(int width, int height) : w_(width), h_(height), px_(static_cast<size_t>(width) * height) {}
  Image(int width, int height, const Rgba& fill);

  int Width() const { return w_; }
  int Height() const { return h_; }
  bool Empty() const { return px_.empty(); }
  Px& At(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }
  const Px& At(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }
  // Clamped and wrapped fetches for filters.
  const Px& Clamped(int x, int y) const {
    return At(std::clamp(x, 0, w_ - 1), std::clamp(y, 0, h_ - 1));
  }
  const Px& Wrapped(int x, int y) const {
    return At(((x % w_) + w_) % w_, ((y % h_) + h_) % h_);
  }
  // Bilinear sample at pixel coordinates (pixel centres at +0.5), clamped at the border.
  Px Sample(float x, float y) const;
  std::vector<Px>& Pixels() { return px_; }
  const std::vector<Px>& Pixels() const { return px_; }

 private:
  int w_ = 0, h_ = 0;
  std::vector<Px> px_;
};

// Area-averaged resize (good for shrinking; bilinear when growing).
Image Resize(const Image& src, int width, int height);
// The straight colour of a pixel (black where fully transparent).
Rgba Straight(const Px& p);

}  // namespace ag
