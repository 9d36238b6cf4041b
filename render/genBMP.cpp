// BMP files: uncompressed 24- and 32-bit, bottom-up or top-down. Round pictures and a few
// textures come in this format.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/genUtils.h"
#include "render/genImageDecoders.h"

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;

uint16_t Le16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

TDecodeResult DecodeBMP(std::span<const uint8_t> bytes, TImage& image) {
  image = TImage{};
  const size_t size = bytes.size();
  const uint8_t* data = bytes.data();
  if (size < kFileHeaderSize + kInfoHeaderSize) return {TImageError::BmpHeader, {}};
  const uint32_t dataOffset = Le32(data + 10);
  const uint32_t infoSize = Le32(data + 14);
  const auto width = static_cast<int32_t>(Le32(data + 18));
  const auto height = static_cast<int32_t>(Le32(data + 22));
  const uint16_t bits = Le16(data + 28);
  const uint32_t compression = Le32(data + 30);
  const uint32_t imageSize = Le32(data + 34);
  const uint32_t colorsUsed = Le32(data + 46);
  // Older (OS/2) headers place width and height differently; every later header starts with
  // the 40-byte layout read above.
  if (infoSize < kInfoHeaderSize || (bits != 24 && bits != 32) || compression != 0) {
    return {TImageError::BmpFormat,
            std::to_string(bits) + " bits, compression " + std::to_string(compression)};
  }
  const int64_t rows = std::llabs(static_cast<int64_t>(height));
  if (!ImageSideOk(width) || !ImageSideOk(rows)) {
    return {TImageError::BadSize, std::to_string(width) + "x" + std::to_string(height)};
  }
  // The palette is unused, but its entries must lie inside the file.
  const uint64_t headersEnd = kFileHeaderSize + static_cast<uint64_t>(infoSize);
  if (headersEnd + static_cast<uint64_t>(colorsUsed) * 4u > size) return {TImageError::BmpPalette, {}};
  // Pixels start where the file header says; writers that leave the field empty put them
  // right after the palette.
  uint64_t pixelsAt = dataOffset;
  if (pixelsAt < headersEnd) pixelsAt = headersEnd + static_cast<uint64_t>(colorsUsed) * 4u;
  const size_t ps = bits / 8u;
  const size_t w = static_cast<size_t>(width);
  const size_t h = static_cast<size_t>(rows);
  const size_t stride = (w * ps + 3u) & ~size_t{3};
  // The pixel data is as long as the image-size field says (the rows' length when it is 0),
  // and never shorter than the rows themselves: a field too small for the rows would have the
  // conversion read past the data.
  const uint64_t dataSize = std::max<uint64_t>(imageSize, static_cast<uint64_t>(stride) * h);
  if (pixelsAt > size || size - pixelsAt < dataSize) return {TImageError::BmpData, {}};

  image.Width = width;
  image.Height = static_cast<int>(rows);
  image.Format = TPixelFormat::RGB;
  image.Pixels.resize(w * h * 3u);
  const bool topDown = height < 0;
  for (size_t y = 0; y < h; ++y) {
    const uint8_t* src = data + pixelsAt + y * stride;
    uint8_t* dst = image.Pixels.data() + (topDown ? h - 1 - y : y) * w * 3u;
    for (size_t x = 0; x < w; ++x, src += ps, dst += 3) {
      dst[0] = src[2];
      dst[1] = src[1];
      dst[2] = src[0];
    }
  }
  return {};
}

bool ReadBMP(const std::string& path, TImage& image) {
  std::vector<uint8_t> bytes;
  if (ReadFileBytes(path, bytes) == TReadResult::CannotOpen) {
    LogError(TErrorCode::ImageFile, "Error opening " + path);
    return false;
  }
  const TDecodeResult result = DecodeBMP(bytes, image);
  switch (result.Error) {
    case TImageError::None:
      break;
    case TImageError::BmpPalette:
      LogError(TErrorCode::ImageFile, "Error reading palette");
      return false;
    case TImageError::BmpData:
      LogError(TErrorCode::ImageFile, "Error reading bitmap data");
      return false;
    case TImageError::BmpHeader:
      LogError(TErrorCode::ImageFile, "Error reading bitmap header of " + path);
      return false;
    case TImageError::BadSize:
      LogError(TErrorCode::ImageFile, "Unsupported bitmap size " + result.Detail + " in " + path);
      return false;
    default:
      LogError(TErrorCode::ImageFile, "Unsupported bitmap format (" + result.Detail + ") in " + path);
      return false;
  }
  return true;
}

bool LoadBMP(const std::string& path, uint32_t& slot) {
  TImage image;
  return ReadBMP(path, image) && UploadImage(std::move(image), slot);
}
