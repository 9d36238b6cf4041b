// Image file writers in the layouts the game's loaders read: TGA (type 2 raw or type 10
// run-length, 24 or 32 bits, bottom row first), BMP (24-bit, uncompressed, bottom-up, rows
// padded to four bytes), JPG through libjpeg, and PNG through libpng (review sheets and desktop icons).
// Each returns false and prints the reason on stderr when the file cannot be written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/image.h"

namespace ag {

enum class Format { Tga24, Tga24Rle, Tga32, Tga32Rle, Bmp24, Jpg };

struct WriteOptions {
  Format format = Format::Tga32;
  // Store colour premultiplied by alpha (sprites drawn with additive blending, whose
  // colour must fade to black where they fade out) instead of straight colour.
  bool premultiplied = false;
  int jpegQuality = 90;
  // 4:4:4 chroma keeps thin coloured lines sharp; photographic pictures can use 4:2:0.
  bool jpegFullChroma = true;
};

bool WriteImage(const std::string& path, const Image& img, const WriteOptions& opt);

// Writes a whole file of bytes (every generated file goes through here); on failure error
// names the file and the reason.
bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);

// 8-bit RGBA rows, top row first, straight alpha (or premultiplied as asked), dithered so
// that dark gradients do not band. Transparent pixels take the colour of their neighbours.
std::vector<std::uint8_t> ToBytes(const Image& img, bool premultiplied);

// Encoders for the formats that use a library (encoders.cpp).
bool WriteJpegFile(const std::string& path, const std::vector<std::uint8_t>& rgba, int w, int h, int quality,
                   bool fullChroma);
// PNG keeps the alpha channel only when asked (desktop icons); review sheets are opaque.
bool WritePngFile(const std::string& path, const std::vector<std::uint8_t>& rgba, int w, int h,
                  bool keepAlpha = false);

}  // namespace ag
