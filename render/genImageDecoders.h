// Image files to pixel buffers, without GL: the decoders turn a file's bytes into tightly
// packed rows, bottom row first; the readers (ReadTGA, ReadBMP, ReadJPG, and ReadImageFile,
// which picks one by the file's ending) read a file, decode it and log what went wrong; the
// loaders upload what a reader gave with CreateTexture. The fuzz targets call the decoders.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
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
// ReadFileBytes' opening on its own, for a reader that takes only part of a file: the same
// results for the same files, the file open for reading and its length on Ok.
struct TFileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using TOpenFile = std::unique_ptr<std::FILE, TFileCloser>;
TReadResult OpenPlainFile(const std::string& path, TOpenFile& file, uint64_t& size);

// Readers: read the file, decode it, free the file's bytes; on failure the reason is logged (an
// ImageFile error line) and false returned.
bool ReadTGA(const std::string& path, TImage& image);
bool ReadBMP(const std::string& path, TImage& image);
bool ReadJPG(const std::string& path, TImage& image);
// The reader for the file's ending (.BMP, .JPG, .TGA, .FNT in any case; a font file starts
// with its glyph sheet as a TGA image); false, nothing logged, for any other ending.
bool ReadImageFile(const std::string& path, TImage& image);

// Loaders: read, then upload (the file, the pixels and GL's copy are never alive at once). On
// success the new texture name goes into slot and the result is true; on failure slot keeps
// its value.
bool LoadTGA(const std::string& path, uint32_t& slot);
bool LoadBMP(const std::string& path, uint32_t& slot);
bool LoadJPG(const std::string& path, uint32_t& slot);

// Shared by the decoders: a side in 1..kMaxImageSide.
inline bool ImageSideOk(int64_t side) {
  return side > 0 && side <= kMaxImageSide;
}
// Sampled, an RGB texture is the RGBA one with alpha 1, and the driver keeps both in four bytes
// a texel; but the software rasteriser builds and keeps code for each texture format it
// samples. Every picture goes up as RGBA (alpha 255 where it had none): one format less (the
// loading screen's bar was the only RGB texture drawn before the main menu).
void WidenToRgba(TImage& image);
// Uploads a decoded image, widened to RGBA, into slot and frees its pixels; false (slot
// unchanged) when the backend gives no name.
bool UploadImage(TImage&& image, uint32_t& slot);
