// Image files to pixel buffers, without GL: the decoders turn a file's bytes into tightly
// packed rows, bottom row first, and the loaders (LoadTGA, LoadBMP, LoadJPG) read the file,
// decode, upload with CreateTexture and log what went wrong. LoadTextureFile (genTextures)
// picks the loader by the file ending; the fuzz targets call the decoders directly.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "render/genDraw.h"

// The largest side a texture may have; larger files are refused before any allocation.
constexpr int kMaxImageSide = 16384;
// The largest file the loaders read: the largest image of four-byte pixels with room to spare
// for headers, a font's glyph table or a JPEG's markers. Anything longer cannot be a picture
// the game takes and is not read into memory at all.
constexpr uint64_t kMaxImageFileBytes = 1280ull << 20;

struct TImage {
  int Width = 0;
  int Height = 0;
  TPixelFormat Format = TPixelFormat::RGB;
  std::vector<uint8_t> Pixels;  // Width x Height pixels, bottom row first, no row padding
  int BytesPerPixel() const { return Format == TPixelFormat::RGBA ? 4 : 3; }
};

// Why a decode failed; the loaders turn it into the log line for the file.
enum class TImageError : uint8_t {
  None,
  TgaImageType,  // not true-colour (types 2 and 10 only)
  TgaColorMap,   // colour-mapped
  TgaBitDepth,   // below 24 bits, or 40 and more
  TgaShort,      // header, pixel data or run-length packets end before the image is complete
  BmpHeader,     // shorter than its headers
  BmpFormat,     // not an uncompressed 24- or 32-bit file
  BmpPalette,    // palette entries past the end of the file
  BmpData,       // rows past the end of the file
  BadSize,       // a side of 0, negative, or above kMaxImageSide
  Jpg,           // libjpeg refused the data
};

struct TDecodeResult {
  TImageError Error = TImageError::None;
  std::string Detail;  // what the decoder found (bit count, sizes, libjpeg's message)
  explicit operator bool() const { return Error == TImageError::None; }
};

// TGA: types 2 and 10, pixels of bits div 8 bytes (24 to 39 bits); the image-ID field is
// skipped and the origin bits are honoured, so top-left files come out upright. Three-byte
// pixels give RGB, four-byte pixels RGBA.
TDecodeResult DecodeTGA(std::span<const uint8_t> bytes, TImage& image);
// The same decode for a loader that no longer needs the file: takes the buffer over (it is
// empty afterwards, whatever the result) and, for an uncompressed file, turns it into the
// image's pixels where they lie instead of decoding into a second buffer of the same size.
TDecodeResult DecodeTGAInPlace(std::vector<uint8_t>&& bytes, TImage& image);
// BMP: uncompressed 24- and 32-bit, bottom-up or top-down, pixel data at the file header's
// offset. Gives RGB (the fourth byte of 32-bit pixels carries no alpha in such files).
TDecodeResult DecodeBMP(std::span<const uint8_t> bytes, TImage& image);
// JPG through libjpeg, greyscale or colour; gives RGBA with alpha 255. A picture larger than
// 4096 x 4096 must come with at least a byte per 512 of its pixels.
TDecodeResult DecodeJPG(std::span<const uint8_t> bytes, TImage& image);

// Reads a whole file. CannotOpen for a missing file, no permission, or anything but a plain
// file (a folder, a pipe, a device); ReadError, with no bytes, for a file longer than
// kMaxImageFileBytes.
enum class TReadResult : uint8_t { Ok, CannotOpen, ReadError };
TReadResult ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes);

// Loaders: read, decode, free the file's bytes, upload (the file, the pixels and GL's copy are
// never alive at once). On success the new texture name goes into slot and the result is
// true; on failure the reason is logged (an ImageFile error line) and slot keeps its value.
bool LoadTGA(const std::string& path, uint32_t& slot);
bool LoadBMP(const std::string& path, uint32_t& slot);
bool LoadJPG(const std::string& path, uint32_t& slot);

// While one of these lives (on this thread), a loader that would upload its decoded image
// hands it here instead and reports success without a texture name: the texture list reads
// a file to check it at start and again when the texture is first drawn.
class TImageCapture {
 public:
  TImageCapture();
  ~TImageCapture();
  TImageCapture(const TImageCapture&) = delete;
  TImageCapture& operator=(const TImageCapture&) = delete;
  TImage Image;
  bool Taken = false;

 private:
  TImageCapture* outer_;
};

// Shared by the decoders: a side in 1..kMaxImageSide.
inline bool ImageSideOk(int64_t side) {
  return side > 0 && side <= kMaxImageSide;
}
// Uploads a decoded image into slot and frees its pixels; false (slot unchanged) when the
// backend gives no name. RGB images go up as RGBA with alpha 255: the same texels when
// sampled, and one texture format less for the driver.
bool UploadImage(TImage&& image, uint32_t& slot);
