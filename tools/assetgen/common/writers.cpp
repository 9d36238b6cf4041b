#include "common/writers.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "common/draw.h"
#include "common/noise.h"

namespace ag {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool WriteAll(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::string error;
  if (WriteFileBytes(path, bytes, error)) return true;
  std::fprintf(stderr, "assetgen: %s\n", error.c_str());
  return false;
}

void Put16(std::vector<std::uint8_t>& v, unsigned x) {
  v.push_back(static_cast<std::uint8_t>(x & 255));
  v.push_back(static_cast<std::uint8_t>((x >> 8) & 255));
}
void Put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
  Put16(v, x & 0xFFFF);
  Put16(v, x >> 16);
}

// Straight colour for every pixel; fully transparent ones borrow the colour of the nearest
// visible area (averaged over a growing neighbourhood).
std::vector<Rgba> StraightWithBleed(const Image& img) {
  std::vector<Rgba> out(img.Pixels().size());
  std::vector<bool> missing(out.size());
  bool any = false;
  for (size_t i = 0; i < out.size(); ++i) {
    const Px& p = img.Pixels()[i];
    out[i] = Straight(p);
    missing[i] = p.a < 0.5f / 255.0f;
    any = any || missing[i];
  }
  if (!any) return out;
  // Near the edge the colour comes from the neighbours; further out one flat colour (the
  // average of the visible pixels) keeps transparent areas in long runs for RLE files.
  Rgba mean{0, 0, 0, 0};
  for (const Px& p : img.Pixels()) mean = {mean.r + p.r, mean.g + p.g, mean.b + p.b, mean.a + p.a};
  mean = mean.a > 0 ? Rgba{mean.r / mean.a, mean.g / mean.a, mean.b / mean.a, 0} : Rgba{0, 0, 0, 0};
  for (float sigma : {1.5f, 4.0f}) {
    Image blurred = img;
    Blur(blurred, sigma);
    for (size_t i = 0; i < out.size(); ++i) {
      if (!missing[i]) continue;
      const Px& b = blurred.Pixels()[i];
      if (b.a > 2e-3f) {
        out[i] = {b.r / b.a, b.g / b.a, b.b / b.a, 0};
        missing[i] = false;
      }
    }
  }
  for (size_t i = 0; i < out.size(); ++i)
    if (missing[i]) out[i] = mean;
  return out;
}

std::uint8_t ToByte(float v, float dither) {
  const float s = std::clamp(v, 0.0f, 1.0f) * 255.0f + dither;
  return static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::floor(s + 0.5f)), 0, 255));
}

// One TGA pixel in file order (blue, green, red[, alpha]).
void PutPixel(std::vector<std::uint8_t>& v, const std::uint8_t* rgba, int bytes) {
  v.push_back(rgba[2]);
  v.push_back(rgba[1]);
  v.push_back(rgba[0]);
  if (bytes == 4) v.push_back(rgba[3]);
}

std::vector<std::uint8_t> EncodeTga(const std::vector<std::uint8_t>& rgba, int w, int h, bool alpha,
                                    bool rle) {
  const int bytes = alpha ? 4 : 3;
  std::vector<std::uint8_t> v;
  v.reserve(18 + static_cast<size_t>(w) * h * bytes);
  v.push_back(0);                              // no image ID
  v.push_back(0);                              // no colour map
  v.push_back(rle ? 10 : 2);                   // true-colour, raw or run-length
  for (int i = 0; i < 5; ++i) v.push_back(0);  // colour-map fields (first entry, length, entry size): unused
  Put16(v, 0);                                 // x origin
  Put16(v, 0);                                 // y origin
  Put16(v, static_cast<unsigned>(w));
  Put16(v, static_cast<unsigned>(h));
  v.push_back(static_cast<std::uint8_t>(bytes * 8));
  v.push_back(alpha ? 8 : 0);  // alpha bits; origin bit clear: bottom row first
  auto px = [&](int x, int fileRow) { return &rgba[(static_cast<size_t>(h - 1 - fileRow) * w + x) * 4]; };
  auto same = [&](const std::uint8_t* a, const std::uint8_t* b) { return std::memcmp(a, b, bytes) == 0; };
  for (int row = 0; row < h; ++row) {
    if (!rle) {
      for (int x = 0; x < w; ++x) PutPixel(v, px(x, row), bytes);
      continue;
    }
    // Packets stay within one row, as TGA readers expect.
    int x = 0;
    while (x < w) {
      int run = 1;
      while (x + run < w && run < 128 && same(px(x, row), px(x + run, row))) ++run;
      if (run >= 2) {
        v.push_back(static_cast<std::uint8_t>(128 + run - 1));
        PutPixel(v, px(x, row), bytes);
        x += run;
        continue;
      }
      int raw = 1;
      while (x + raw < w && raw < 128 && !(x + raw + 1 < w && same(px(x + raw, row), px(x + raw + 1, row))))
        ++raw;
      v.push_back(static_cast<std::uint8_t>(raw - 1));
      for (int i = 0; i < raw; ++i) PutPixel(v, px(x + i, row), bytes);
      x += raw;
    }
  }
  return v;
}

std::vector<std::uint8_t> EncodeBmp(const std::vector<std::uint8_t>& rgba, int w, int h) {
  const std::uint32_t stride = (static_cast<std::uint32_t>(w) * 3 + 3) & ~3u;
  const std::uint32_t dataSize = stride * static_cast<std::uint32_t>(h);
  std::vector<std::uint8_t> v;
  v.reserve(54 + dataSize);
  v.push_back('B');
  v.push_back('M');
  Put32(v, 54 + dataSize);  // file size
  Put32(v, 0);              // reserved
  Put32(v, 54);             // offset of the pixels
  Put32(v, 40);             // information header size
  Put32(v, static_cast<std::uint32_t>(w));
  Put32(v, static_cast<std::uint32_t>(h));  // positive: bottom-up
  Put16(v, 1);                              // planes
  Put16(v, 24);                             // bits per pixel
  Put32(v, 0);                              // no compression
  Put32(v, dataSize);
  Put32(v, 2835);  // 72 dpi
  Put32(v, 2835);
  Put32(v, 0);  // colours used
  Put32(v, 0);  // important colours
  for (int row = h - 1; row >= 0; --row) {
    const size_t start = v.size();
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* p = &rgba[(static_cast<size_t>(row) * w + x) * 4];
      v.push_back(p[2]);
      v.push_back(p[1]);
      v.push_back(p[0]);
    }
    while (v.size() - start < stride) v.push_back(0);
  }
  return v;
}

}  // namespace

std::vector<std::uint8_t> ToBytes(const Image& img, bool premultiplied) {
  const int w = img.Width(), h = img.Height();
  std::vector<std::uint8_t> out(static_cast<size_t>(w) * h * 4);
  std::vector<Rgba> straight;
  if (!premultiplied) straight = StraightWithBleed(img);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y) * w + x;
      const Px& p = img.Pixels()[i];
      const Rgba c = premultiplied ? Rgba{p.r, p.g, p.b, p.a} : straight[i];
      // Triangular dither of one step, the same on every build.
      // (none on invisible pixels, so transparent areas compress).
      std::uint8_t* o = &out[i * 4];
      o[3] = ToByte(c.a, 0);
      const float d =
          o[3] == 0 ? 0.0f
                    : Hash01(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 7u) +
                          Hash01(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 11u) - 1.0f;
      o[0] = ToByte(c.r, d);
      o[1] = ToByte(c.g, d);
      o[2] = ToByte(c.b, d);
    }
  }
  return out;
}

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) {
    error = "cannot create " + path + ": " + std::strerror(errno);
    return false;
  }
  if (std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size() || std::fflush(f.get()) != 0) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

bool WriteImage(const std::string& path, const Image& img, const WriteOptions& opt) {
  if (img.Empty()) {
    std::fprintf(stderr, "assetgen: nothing to write for %s\n", path.c_str());
    return false;
  }
  const bool alphaFormat = opt.format == Format::Tga32 || opt.format == Format::Tga32Rle;
  // Opaque formats show the image over black, which is what premultiplied colour is.
  std::vector<std::uint8_t> rgba = ToBytes(img, opt.premultiplied || !alphaFormat);
  const int w = img.Width(), h = img.Height();
  switch (opt.format) {
    case Format::Tga24:
      return WriteAll(path, EncodeTga(rgba, w, h, false, false));
    case Format::Tga24Rle:
      return WriteAll(path, EncodeTga(rgba, w, h, false, true));
    case Format::Tga32:
      return WriteAll(path, EncodeTga(rgba, w, h, true, false));
    case Format::Tga32Rle:
      return WriteAll(path, EncodeTga(rgba, w, h, true, true));
    case Format::Bmp24:
      return WriteAll(path, EncodeBmp(rgba, w, h));
    case Format::Jpg:
      return WriteJpegFile(path, rgba, w, h, opt.jpegQuality, opt.jpegFullChroma);
  }
  return false;
}

}  // namespace ag
