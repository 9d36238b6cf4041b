// TGA files: uncompressed (type 2) and run-length (type 10) true-colour, 24 or 32 bits. Also
// the glyph sheet at the start of every font file.
#include <algorithm>
#include <utility>

#include "engine/genUtils.h"
#include "platform/platform.h"
#include "render/genImageDecoders.h"

namespace {

constexpr size_t kHeaderSize = 18;
constexpr uint8_t kRightOrigin = 0x10;
constexpr uint8_t kTopOrigin = 0x20;

uint16_t Le16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Stored blue, green, red (alpha): put red first.
void CopyPixel(const uint8_t* src, uint8_t* dst, size_t pixelSize) {
  dst[0] = src[2];
  dst[1] = src[1];
  dst[2] = src[0];
  if (pixelSize == 4) dst[3] = src[3];
}

// Turns rows in file order into rows bottom first, left to right.
void ApplyOrigin(TImage& image, uint8_t descriptor) {
  const size_t ps = static_cast<size_t>(image.BytesPerPixel());
  const size_t w = static_cast<size_t>(image.Width);
  const size_t h = static_cast<size_t>(image.Height);
  const size_t stride = w * ps;
  uint8_t* data = image.Pixels.data();
  if (descriptor & kTopOrigin) {
    for (size_t top = 0, bottom = h - 1; top < bottom; ++top, --bottom) {
      std::swap_ranges(data + top * stride, data + (top + 1) * stride, data + bottom * stride);
    }
  }
  if (descriptor & kRightOrigin) {
    for (size_t y = 0; y < h; ++y) {
      uint8_t* row = data + y * stride;
      for (size_t left = 0, right = w - 1; left < right; ++left, --right) {
        std::swap_ranges(row + left * ps, row + (left + 1) * ps, row + right * ps);
      }
    }
  }
}

}  // namespace

namespace {

// What the header says, once it has passed every check that needs no pixel data.
struct THeader {
  uint8_t imageType = 0;
  uint8_t descriptor = 0;
  int width = 0;
  int height = 0;
  size_t pixelSize = 0;
  size_t pixelsAt = 0;  // the first byte after header and image-ID field
};

TDecodeResult ReadHeader(std::span<const uint8_t> bytes, THeader& out) {
  if (bytes.size() < kHeaderSize) return {TImageError::TgaShort, "header"};
  const uint8_t* header = bytes.data();
  const uint8_t idLength = header[0];
  const uint8_t colorMapType = header[1];
  const uint8_t imageType = header[2];
  const int width = Le16(header + 12);
  const int height = Le16(header + 14);
  const uint8_t bits = header[16];
  // The image type is tested before the colour map, so a colour-mapped file (type 1) gets the
  // type message.
  if (imageType != 2 && imageType != 10) return {TImageError::TgaImageType, std::to_string(imageType)};
  if (colorMapType != 0) return {TImageError::TgaColorMap, {}};
  // Pixels are bits div 8 bytes: 24 to 31 bits give three, 32 to 39 four. From 40 bits on a
  // pixel would be wider than any format the upload knows.
  if (bits < 24 || bits >= 40) return {TImageError::TgaBitDepth, std::to_string(bits)};
  if (!ImageSideOk(width) || !ImageSideOk(height)) {
    return {TImageError::BadSize, std::to_string(width) + "x" + std::to_string(height)};
  }
  out.imageType = imageType;
  out.descriptor = header[17];
  out.width = width;
  out.height = height;
  out.pixelSize = bits / 8u;
  // The image-ID field sits between header and pixels; writers that fill it are common.
  out.pixelsAt = kHeaderSize + idLength;
  return {};
}

size_t PixelCount(const THeader& header) {
  return static_cast<size_t>(header.width) * static_cast<size_t>(header.height);
}

void TakeSize(const THeader& header, TImage& image) {
  image.Width = header.width;
  image.Height = header.height;
  image.Format = header.pixelSize == 4 ? TPixelFormat::RGBA : TPixelFormat::RGB;
}

}  // namespace

TDecodeResult DecodeTGA(std::span<const uint8_t> bytes, TImage& image) {
  image = TImage{};
  THeader header;
  if (TDecodeResult result = ReadHeader(bytes, header); !result) return result;
  const size_t ps = header.pixelSize;
  const size_t count = PixelCount(header);
  const size_t total = count * ps;
  size_t pos = header.pixelsAt;
  const size_t size = bytes.size();
  const uint8_t* data = bytes.data();
  TakeSize(header, image);

  if (header.imageType == 2) {
    if (pos > size || size - pos < total) return {TImageError::TgaShort, "pixel data"};
    image.Pixels.resize(total);
    for (size_t i = 0; i < count; ++i) CopyPixel(data + pos + i * ps, image.Pixels.data() + i * ps, ps);
  } else {
    // A packet of 1 + ps bytes yields at most 128 pixels: a file too small to fill the image
    // is refused before the buffer is allocated (a 20-byte file may claim a gigabyte).
    const size_t rest = pos < size ? size - pos : 0;
    if (count / 128u > rest / (1u + ps))
      return image = TImage{}, TDecodeResult{TImageError::TgaShort, "packets"};
    image.Pixels.resize(total);
    uint8_t* out = image.Pixels.data();
    size_t produced = 0;
    while (produced < count) {
      if (pos >= size) return image = TImage{}, TDecodeResult{TImageError::TgaShort, "packets"};
      const uint8_t packet = data[pos++];
      // A run or raw packet reaching past the image only fills the pixels that remain.
      const size_t take = std::min<size_t>((packet & 0x7Fu) + 1u, count - produced);
      if (packet & 0x80u) {
        if (size - pos < ps) return image = TImage{}, TDecodeResult{TImageError::TgaShort, "packets"};
        for (size_t i = 0; i < take; ++i) CopyPixel(data + pos, out + (produced + i) * ps, ps);
        pos += ps;
      } else {
        if ((size - pos) / ps < take)
          return image = TImage{}, TDecodeResult{TImageError::TgaShort, "packets"};
        for (size_t i = 0; i < take; ++i) CopyPixel(data + pos + i * ps, out + (produced + i) * ps, ps);
        pos += take * ps;
      }
      produced += take;
    }
  }
  ApplyOrigin(image, header.descriptor);
  return {};
}

TDecodeResult DecodeTGAInPlace(std::vector<uint8_t>&& bytes, TImage& image) {
  // The file is ours from here on, and gone when this returns unless it became the pixels.
  std::vector<uint8_t> file = std::move(bytes);
  image = TImage{};
  THeader header;
  if (TDecodeResult result = ReadHeader(file, header); !result) return result;
  if (header.imageType != 2) return DecodeTGA(file, image);
  const size_t ps = header.pixelSize;
  const size_t count = PixelCount(header);
  const size_t total = count * ps;
  const size_t pos = header.pixelsAt;
  if (pos > file.size() || file.size() - pos < total) return {TImageError::TgaShort, "pixel data"};
  // Uncompressed pixels are as wide in the file as in the image: each moves down by the header's
  // length to the front of the buffer, turned to red first on the way. A pixel is read whole
  // before it is written, and its new place ends before the next pixel's old place begins, as
  // the header is longer than a pixel.
  uint8_t* data = file.data();
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* src = data + pos + i * ps;
    const uint8_t blue = src[0], green = src[1], red = src[2], alpha = ps == 4 ? src[3] : 0;
    uint8_t* dst = data + i * ps;
    dst[0] = red;
    dst[1] = green;
    dst[2] = blue;
    if (ps == 4) dst[3] = alpha;
  }
  // Shrinking keeps the buffer: the bytes past the image (a font's glyph table) cost only
  // until the texture is made and the pixels are freed.
  file.resize(total);
  TakeSize(header, image);
  image.Pixels = std::move(file);
  ApplyOrigin(image, header.descriptor);
  return {};
}

bool ReadTGA(const std::string& path, TImage& image) {
  const std::string quoted = "\"" + path + "\"";
  std::vector<uint8_t> bytes;
  const TReadResult read = ReadFileBytes(path, bytes);
  if (read == TReadResult::CannotOpen) {
    LogError(TErrorCode::ImageFile, "File not found  - " + path);
    return false;
  }
  if (read == TReadResult::ReadError && bytes.size() > 2 && bytes[2] == 10) {
    // The disk failed under a run-length file: the one failure the player is told about.
    PlatformMessageBox("Couldn't read file " + quoted + ".", "TGA File Error");
    return false;
  }
  // Decoded in the file's own buffer where the format allows: a font's glyph sheet is 4 MB,
  // and a second copy of it alive during the decode would be the largest block of the start.
  const TDecodeResult result = DecodeTGAInPlace(std::move(bytes), image);
  switch (result.Error) {
    case TImageError::None:
      break;
    case TImageError::TgaImageType:
      LogError(TErrorCode::ImageFile, "Couldn't load " + quoted + ". Only 24 bit TGA files supported.");
      return false;
    case TImageError::TgaColorMap:
      LogError(TErrorCode::ImageFile, "Couldn't load " + quoted + ". Colormapped TGA files not supported.");
      return false;
    case TImageError::TgaBitDepth:
      LogError(TErrorCode::ImageFile,
               "Couldn't load " + quoted + ". Only 24 and 32 bit TGA files supported.");
      return false;
    case TImageError::BadSize:
      LogError(TErrorCode::ImageFile,
               "Couldn't load " + quoted + ". Image size " + result.Detail + " not supported.");
      return false;
    default:
      LogError(TErrorCode::ImageFile, "Couldn't read file " + quoted + ".");
      return false;
  }
  return true;
}

bool LoadTGA(const std::string& path, uint32_t& slot) {
  TImage image;
  return ReadTGA(path, image) && UploadImage(std::move(image), slot);
}
