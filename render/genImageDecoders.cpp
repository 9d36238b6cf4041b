#include "render/genImageDecoders.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "render/genTextures.h"

TReadResult ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes) {
  bytes.clear();
  std::error_code ec;
  // Only plain files: fopen happily opens a folder on Linux, a named pipe would block the
  // loading screen until someone writes to it, and a device such as /dev/zero never ends.
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::is_regular_file(status)) return TReadResult::CannotOpen;
  const std::uintmax_t expected = std::filesystem::file_size(path, ec);
  if (ec) return TReadResult::CannotOpen;
  if (expected > kMaxImageFileBytes) return TReadResult::ReadError;
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
  if (!file) return TReadResult::CannotOpen;
  bytes.resize(static_cast<size_t>(expected));
  const size_t n = std::fread(bytes.data(), 1, bytes.size(), file.get());
  // A file cut shorter since its size was taken gives what is there; one that grew meanwhile
  // gives its size at the start.
  bytes.resize(n);
  return std::ferror(file.get()) ? TReadResult::ReadError : TReadResult::Ok;
}

bool UploadImage(const TImage& image, uint32_t& slot) {
  const uint32_t id = CreateTexture(static_cast<uint16_t>(image.Width), static_cast<uint16_t>(image.Height),
                                    image.Format, image.Pixels.data());
  if (id == 0) return false;
  slot = id;
  return true;
}
