#include "render/genImageDecoders.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/genUtils.h"
#include "render/genTextures.h"

TReadResult OpenPlainFile(const std::string& path, TOpenFile& file, uint64_t& size) {
  std::error_code ec;
  // Only plain files: fopen happily opens a folder on Linux, a named pipe would block the
  // loading screen until someone writes to it, and a device such as /dev/zero never ends.
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::is_regular_file(status)) return TReadResult::CannotOpen;
  size = std::filesystem::file_size(path, ec);
  if (ec) return TReadResult::CannotOpen;
  if (size > kMaxImageFileBytes) return TReadResult::ReadError;
  file.reset(std::fopen(path.c_str(), "rb"));
  return file ? TReadResult::Ok : TReadResult::CannotOpen;
}

TReadResult ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes) {
  bytes.clear();
  TOpenFile file;
  uint64_t expected = 0;
  if (const TReadResult opened = OpenPlainFile(path, file, expected); opened != TReadResult::Ok) return opened;
  bytes.resize(static_cast<size_t>(expected));
  const size_t n = std::fread(bytes.data(), 1, bytes.size(), file.get());
  // A file cut shorter since its size was taken gives what is there; one that grew meanwhile
  // gives its size at the start.
  bytes.resize(n);
  return std::ferror(file.get()) ? TReadResult::ReadError : TReadResult::Ok;
}

void WidenToRgba(TImage& image) {
  if (image.Format != TPixelFormat::RGB) return;
  const std::vector<uint8_t> rgb = std::move(image.Pixels);
  std::vector<uint8_t> rgba(rgb.size() / 3 * 4);
  for (size_t i = 0, j = 0; i + 2 < rgb.size(); i += 3, j += 4) {
    rgba[j] = rgb[i];
    rgba[j + 1] = rgb[i + 1];
    rgba[j + 2] = rgb[i + 2];
    rgba[j + 3] = 255;
  }
  image.Pixels = std::move(rgba);
  image.Format = TPixelFormat::RGBA;
}

bool ReadImageFile(const std::string& path, TImage& image) {
  if (path.size() < 4) return false;
  const std::string native = NativePath(path);
  const std::string ending = UpperAscii(std::string_view(path).substr(path.size() - 4));
  if (ending == ".BMP") return ReadBMP(native, image);
  if (ending == ".JPG") return ReadJPG(native, image);
  if (ending == ".TGA" || ending == ".FNT") return ReadTGA(native, image);
  return false;
}

bool UploadImage(TImage&& image, uint32_t& slot) {
  WidenToRgba(image);
  const uint32_t id = CreateTexture(static_cast<uint16_t>(image.Width), static_cast<uint16_t>(image.Height),
                                    image.Format, image.Pixels.data());
  image = TImage{};
  if (id == 0) return false;
  slot = id;
  return true;
}
