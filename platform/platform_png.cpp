/*
 * Writes an RGB frame to a PNG through libpng: PlatformWritePNG checks the size and opens the
 * file, WriteRows drives libpng row by row, and any failure removes the partial file.
 */
#include "platform/platform_png.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

namespace {
struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};

// libpng reports errors by longjmp; everything it touches is plain data, so nothing with a
// destructor lives between setjmp and the calls that may jump.
bool WriteRows(std::FILE* file, int width, int height, const std::vector<uint8_t>& rgb) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // A libpng error jumps back here, freeing both structs and reporting failure.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // For width 640 each row is 1920 bytes, and row y starts at 1920 * y.
  const size_t stride = static_cast<size_t>(width) * 3;
  for (int y = 0; y < height; ++y) {
    png_write_row(png, const_cast<png_bytep>(rgb.data() + stride * static_cast<size_t>(y)));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}
}  // namespace

bool PlatformWritePNG(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb) {
  // The buffer must hold at least width * height * 3 bytes; extra bytes are ignored.
  if (width <= 0 || height <= 0 ||
      rgb.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 3) {
    return false;
  }
  bool ok = false;
  {
    // The file closes at the end of this scope, before a failed one is removed.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    ok = WriteRows(file.get(), width, height, rgb);
    // A failed flush counts as failure, since buffered bytes may not have reached the file.
    if (std::fflush(file.get()) != 0) ok = false;
  }
  if (!ok) std::remove(path.c_str());
  return ok;
}
