#include "render/genImageDecoders.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "render/genTextures.h"

TReadResult ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes) {
  bytes.clear();
  std::error_code ec;
  // fopen happily opens a folder on Linux; a folder is as absent as a missing file here.
  if (std::filesystem::is_directory(path, ec)) return TReadResult::CannotOpen;
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
  if (!file) return TReadResult::CannotOpen;
  uint8_t buffer[64 * 1024];
  for (;;) {
    const size_t n = std::fread(buffer, 1, sizeof(buffer), file.get());
    bytes.insert(bytes.end(), buffer, buffer + n);
    if (n < sizeof(buffer)) break;
  }
  return std::ferror(file.get()) ? TReadResult::ReadError : TReadResult::Ok;
}

bool UploadImage(const TImage& image, uint32_t& slot) {
  const uint32_t id = CreateTexture(static_cast<uint16_t>(image.Width), static_cast<uint16_t>(image.Height),
                                    image.Format, image.Pixels.data());
  if (id == 0) return false;
  slot = id;
  return true;
}
