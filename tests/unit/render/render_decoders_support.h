// Helpers for the texture, decoder, font and corpus tests: a recording drawing backend, and
// small image files written here so every fixture shows exactly the bytes under test. The
// temporary folder and the log read back come from tests/support/temp_files.h.
#pragma once

#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "engine/genUtils.h"
#include "render/genDraw.h"
#include "render/genRecordingBackend.h"
#include "support/temp_files.h"

namespace bftest {

using Bytes = std::vector<uint8_t>;

// Installs a recording backend for the test's lifetime.
struct TBackendScope {
  TRecordingBackend backend;
  TBackendScope() { SetDrawBackend(&backend); }
  ~TBackendScope() { SetDrawBackend(nullptr); }
};

// Points ProgramDir somewhere for the test's lifetime.
struct TProgramDirScope {
  std::string saved = ProgramDir;
  explicit TProgramDirScope(const std::string& dir) { ProgramDir = dir; }
  ~TProgramDirScope() { ProgramDir = saved; }
};

// ---- a picture every fixture draws: distinct colours per pixel, y = 0 at the bottom ------------
struct Rgba {
  uint8_t r, g, b, a;
};
inline Rgba Pattern(int x, int y) {
  return {static_cast<uint8_t>(x * 7 + y * 3 + 1), static_cast<uint8_t>((x * 11) ^ (y * 5)),
          static_cast<uint8_t>((x + y) * 13), static_cast<uint8_t>(255 - x - 2 * y)};
}

inline void Put16(Bytes& v, int value) {
  v.push_back(static_cast<uint8_t>(value & 0xFF));
  v.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}
inline void Put32(Bytes& v, int64_t value) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>((value >> (8 * i)) & 0xFF));
}

inline Bytes TgaHeader(int w, int h, int bits, int type, uint8_t descriptor, uint8_t idLength = 0,
                       uint8_t colorMapType = 0) {
  Bytes v = {idLength, colorMapType, static_cast<uint8_t>(type), 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Put16(v, w);
  Put16(v, h);
  v.push_back(static_cast<uint8_t>(bits));
  v.push_back(descriptor);
  return v;
}

// The pattern's pixel at file position (column, row) for the given origin bits.
inline Rgba TgaFilePixel(int w, int h, int column, int row, uint8_t descriptor) {
  const int x = (descriptor & 0x10) ? w - 1 - column : column;
  const int y = (descriptor & 0x20) ? h - 1 - row : row;
  return Pattern(x, y);
}

// A pixel is bits div 8 bytes: blue, green, red and, for four-byte pixels, alpha.
inline void PutTgaPixel(Bytes& v, const Rgba& p, int bits) {
  v.insert(v.end(), {p.b, p.g, p.r});
  if (bits / 8 == 4) v.push_back(p.a);
}

// An uncompressed (type 2) file of the pattern.
inline Bytes TgaRaw(int w, int h, int bits, uint8_t descriptor = 0, const std::string& id = "") {
  Bytes v = TgaHeader(w, h, bits, 2, descriptor, static_cast<uint8_t>(id.size()));
  v.insert(v.end(), id.begin(), id.end());
  for (int row = 0; row < h; ++row) {
    for (int col = 0; col < w; ++col) PutTgaPixel(v, TgaFilePixel(w, h, col, row, descriptor), bits);
  }
  return v;
}

// A run-length (type 10) file of the pattern: each row is raw packets of its first half and
// runs of its second half, where runs repeat the row's middle pixel (so the decoded picture is
// the pattern with every second-half pixel equal to the middle one, see TgaRleExpected).
inline Bytes TgaRle(int w, int h, int bits) {
  Bytes v = TgaHeader(w, h, bits, 10, 0);
  for (int row = 0; row < h; ++row) {
    const int half = w / 2;
    for (int col = 0; col < half;) {
      const int n = half - col > 128 ? 128 : half - col;
      v.push_back(static_cast<uint8_t>(n - 1));
      for (int i = 0; i < n; ++i, ++col) PutTgaPixel(v, Pattern(col, row), bits);
    }
    for (int left = w - half; left > 0;) {
      const int n = left > 128 ? 128 : left;
      v.push_back(static_cast<uint8_t>(0x80 | (n - 1)));
      PutTgaPixel(v, Pattern(half, row), bits);
      left -= n;
    }
  }
  return v;
}
inline Rgba TgaRleExpected(int w, int x, int y) {
  return x < w / 2 ? Pattern(x, y) : Pattern(w / 2, y);
}

// A BMP of the pattern with a 40-byte information header; height < 0 stores it top-down.
inline Bytes Bmp(int w, int h, int bits, int compression = 0, int colorsUsed = 0) {
  const int rows = h < 0 ? -h : h;
  const int stride = (w * (bits / 8) + 3) & ~3;
  const int offset = 14 + 40 + colorsUsed * 4;
  Bytes v = {'B', 'M'};
  Put32(v, offset + stride * rows);
  Put32(v, 0);
  Put32(v, offset);
  Put32(v, 40);
  Put32(v, w);
  Put32(v, h);
  Put16(v, 1);
  Put16(v, bits);
  Put32(v, compression);
  Put32(v, stride * rows);
  Put32(v, 2835);
  Put32(v, 2835);
  Put32(v, colorsUsed);
  Put32(v, 0);
  for (int i = 0; i < colorsUsed * 4; ++i) v.push_back(0x55);
  for (int row = 0; row < rows; ++row) {
    const int y = h < 0 ? rows - 1 - row : row;
    int written = 0;
    for (int x = 0; x < w; ++x) {
      const Rgba p = Pattern(x, y);
      v.insert(v.end(), {p.b, p.g, p.r});
      written += 3;
      if (bits == 32) {
        v.push_back(0xEE);
        ++written;
      }
    }
    for (; written < stride; ++written) v.push_back(0xAB);  // fill bytes that must be skipped
  }
  return v;
}

// A JPEG whose top half is red and bottom half blue (grey: light top, dark bottom), made with
// libjpeg at the best quality so the colours survive.
inline Bytes Jpeg(int w, int h, bool grey) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr jerr{};
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &out, &size);
  cinfo.image_width = static_cast<JDIMENSION>(w);
  cinfo.image_height = static_cast<JDIMENSION>(h);
  cinfo.input_components = grey ? 1 : 3;
  cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 100, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<uint8_t> row(static_cast<size_t>(w) * (grey ? 1 : 3));
  while (cinfo.next_scanline < cinfo.image_height) {
    const bool top = cinfo.next_scanline < cinfo.image_height / 2;
    for (int x = 0; x < w; ++x) {
      if (grey) {
        row[static_cast<size_t>(x)] = top ? 220 : 30;
      } else {
        const uint8_t px[3] = {static_cast<uint8_t>(top ? 230 : 10), 20,
                               static_cast<uint8_t>(top ? 10 : 230)};
        std::copy(px, px + 3, row.begin() + x * 3);
      }
    }
    JSAMPROW pointer = row.data();
    jpeg_write_scanlines(&cinfo, &pointer, 1);
  }
  jpeg_finish_compress(&cinfo);
  Bytes bytes(out, out + size);
  jpeg_destroy_compress(&cinfo);
  std::free(out);
  return bytes;
}

}  // namespace bftest
