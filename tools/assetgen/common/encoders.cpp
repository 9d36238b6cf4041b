// JPEG and PNG output through libjpeg and libpng. Both libraries report errors by a long
// jump, so these functions hold only plain data between setjmp and the library calls, and
// close their file through the RAII holder declared before the jump point.
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "common/writers.h"

namespace ag {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// mgr must stay the first member: OnJpegError casts the library's error pointer back to the whole
// struct.
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// Replaces libjpeg's default exit. It formats the error text into the struct, then jumps back to
// the setjmp in EncodeJpeg.
void OnJpegError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<JpegError*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

bool EncodeJpeg(std::FILE* f, const std::uint8_t* rgb, int w, int h, int quality, bool fullChroma,
                char* message) {
  jpeg_compress_struct cinfo;
  JpegError err;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = OnJpegError;
  // A nonzero return means a library error jumped here. The message is copied out and the
  // compressor freed before reporting failure.
  if (setjmp(err.jump)) {
    std::memcpy(message, err.message, sizeof(err.message));
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f);
  cinfo.image_width = static_cast<JDIMENSION>(w);
  cinfo.image_height = static_cast<JDIMENSION>(h);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  // TRUE forces quantisation tables into baseline range.
  jpeg_set_quality(&cinfo, quality, TRUE);
  // Builds optimised Huffman tables, giving a smaller file for the same quality.
  cinfo.optimize_coding = TRUE;
  // Sampling factor 1 on all three components stores chroma at full resolution instead of the
  // default subsampling.
  if (fullChroma) {
    for (int c = 0; c < 3; ++c) cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
  }
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    // JPEG stores the top row first; the game's loader turns it bottom-up itself.
    JSAMPROW row = const_cast<JSAMPROW>(rgb + static_cast<size_t>(cinfo.next_scanline) * w * 3);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

bool EncodePng(std::FILE* f, const std::uint8_t* pixels, int w, int h, bool alpha) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // Failure to create the info struct and a later library error share one cleanup path. The write
  // struct is freed in both cases.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, f);
  // Must match the buffer handed in: WritePngFile passes RGBA when alpha is kept and RGB
  // otherwise.
  const int channels = alpha ? 4 : 3;
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
               alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) {
    png_write_row(png, const_cast<png_bytep>(pixels + static_cast<size_t>(y) * w * channels));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

std::vector<std::uint8_t> DropAlpha(const std::vector<std::uint8_t>& rgba) {
  // Output has 3 bytes per 4 input bytes. For example, 2 pixels (8 bytes) become 6.
  std::vector<std::uint8_t> rgb(rgba.size() / 4 * 3);
  for (size_t i = 0, j = 0; i < rgba.size(); i += 4, j += 3) {
    rgb[j] = rgba[i];
    rgb[j + 1] = rgba[i + 1];
    rgb[j + 2] = rgba[i + 2];
  }
  return rgb;
}

}  // namespace

bool WriteJpegFile(const std::string& path, const std::vector<std::uint8_t>& rgba, int w, int h, int quality,
                   bool fullChroma) {
  // Conversion happens before the file is opened, so the encoder only ever sees 3-channel rows.
  const std::vector<std::uint8_t> rgb = DropAlpha(rgba);
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) {
    std::fprintf(stderr, "assetgen: cannot create %s\n", path.c_str());
    return false;
  }
  // Starts empty, so the error report prints a blank message if the encoder fails without filling
  // it.
  char message[JMSG_LENGTH_MAX] = "";
  if (!EncodeJpeg(f.get(), rgb.data(), w, h, quality, fullChroma, message)) {
    std::fprintf(stderr, "assetgen: JPEG encoding of %s failed: %s\n", path.c_str(), message);
    return false;
  }
  // The flush pushes buffered bytes to disk while the handle is still open, so a failed write is
  // reported here. File closes the handle on every return path.
  if (std::fflush(f.get()) != 0) {
    std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

bool WritePngFile(const std::string& path, const std::vector<std::uint8_t>& rgba, int w, int h,
                  bool keepAlpha) {
  const std::vector<std::uint8_t> pixels = keepAlpha ? rgba : DropAlpha(rgba);
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) {
    std::fprintf(stderr, "assetgen: cannot create %s\n", path.c_str());
    return false;
  }
  // Encoding and flush failures share one message.
  if (!EncodePng(f.get(), pixels.data(), w, h, keepAlpha) || std::fflush(f.get()) != 0) {
    std::fprintf(stderr, "assetgen: PNG encoding of %s failed\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace ag
