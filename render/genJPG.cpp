// JPG files through libjpeg: pictures and backgrounds. libjpeg reports fatal errors by calling
// error_exit, which must not return; ours jumps back to the decoder so a broken file is a
// failed load instead of the end of the program.
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include <jpeglib.h>

#include "engine/genUtils.h"
#include "render/genImageDecoders.h"

namespace {

// A file with more scans than this is hostile: each scan of a progressive file costs a pass
// over the whole image.
constexpr int kMaxScans = 500;
// libjpeg's own working memory (whole-image coefficient buffers of progressive files).
constexpr long kMaxLibjpegMemory = 512L * 1024 * 1024;
// A header may claim any size, and libjpeg fills a picture whose data ran out, so a few
// hundred bytes could cost a gigabyte and seconds of decoding. Huffman-coded data needs at
// least one bit per 8 x 8 block (a first DC scan of a progressive greyscale file), so no real
// file holds more than 512 pixels per byte; pictures up to 4096 x 4096 are taken whatever
// their size (arithmetic coding can pack flat pictures tighter still).
constexpr uint64_t kPixelsAlwaysTaken = 4096ull * 4096ull;
constexpr uint64_t kMaxPixelsPerByte = 512;

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnError(j_common_ptr cinfo) {
  auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
  errors->base.format_message(cinfo, errors->message);
  std::longjmp(errors->jump, 1);
}

// Warnings (a truncated file, a corrupt segment) still give a picture; nothing on stderr.
void OnMessage(j_common_ptr) {}

void OnProgress(j_common_ptr cinfo) {
  if (!cinfo->is_decompressor) return;
  auto* dinfo = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (dinfo->input_scan_number > kMaxScans) {
    auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::snprintf(errors->message, sizeof(errors->message), "more than %d scans", kMaxScans);
    std::longjmp(errors->jump, 1);
  }
}

// Everything that lives across setjmp is kept here, so nothing the jump skips needs a
// destructor and nothing the decoder changed is read from a clobbered local.
struct Decoder {
  jpeg_decompress_struct cinfo{};
  ErrorManager errors{};
  jpeg_progress_mgr progress{};
  std::vector<uint8_t> row;
  ~Decoder() { jpeg_destroy_decompress(&cinfo); }
};

bool Decode(Decoder& d, std::span<const uint8_t> bytes, TImage& image, std::string& why) {
  d.cinfo.err = jpeg_std_error(&d.errors.base);
  d.errors.base.error_exit = OnError;
  d.errors.base.output_message = OnMessage;
  if (setjmp(d.errors.jump)) {
    why = d.errors.message;
    return false;
  }
  jpeg_create_decompress(&d.cinfo);
  d.cinfo.mem->max_memory_to_use = kMaxLibjpegMemory;
  d.progress.progress_monitor = OnProgress;
  d.cinfo.progress = &d.progress;
  jpeg_mem_src(&d.cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&d.cinfo, TRUE);
  if (!ImageSideOk(d.cinfo.image_width) || !ImageSideOk(d.cinfo.image_height)) {
    why = "size " + std::to_string(d.cinfo.image_width) + "x" + std::to_string(d.cinfo.image_height);
    return false;
  }
  const uint64_t pixels = static_cast<uint64_t>(d.cinfo.image_width) * d.cinfo.image_height;
  if (pixels > kPixelsAlwaysTaken && pixels / kMaxPixelsPerByte > bytes.size()) {
    why = "size " + std::to_string(d.cinfo.image_width) + "x" + std::to_string(d.cinfo.image_height) +
          " in " + std::to_string(bytes.size()) + " bytes";
    return false;
  }
  // Greyscale comes out as equal red, green and blue. Print-shop files (CMYK, YCCK) are read
  // as CMYK and turned into RGB here, since libjpeg does not do that conversion itself.
  const bool cmyk = d.cinfo.jpeg_color_space == JCS_CMYK || d.cinfo.jpeg_color_space == JCS_YCCK;
  d.cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_start_decompress(&d.cinfo);
  const int components = cmyk ? 4 : 3;
  if (d.cinfo.output_components != components) {
    why = "unexpected component count";
    return false;
  }
  // Adobe's writers store CMYK inverted (0 = full ink), the usual case for such files.
  const bool inverted = d.cinfo.saw_Adobe_marker;
  const size_t w = d.cinfo.output_width;
  const size_t h = d.cinfo.output_height;
  image.Width = static_cast<int>(w);
  image.Height = static_cast<int>(h);
  image.Format = TPixelFormat::RGBA;
  image.Pixels.resize(w * h * 4u);
  d.row.resize(w * static_cast<size_t>(components));
  while (d.cinfo.output_scanline < h) {
    JSAMPROW rowPointer = d.row.data();
    // libjpeg gives the top row first; ours are bottom first.
    const size_t y = h - 1 - d.cinfo.output_scanline;
    jpeg_read_scanlines(&d.cinfo, &rowPointer, 1);
    uint8_t* dst = image.Pixels.data() + y * w * 4u;
    const uint8_t* src = d.row.data();
    for (size_t x = 0; x < w; ++x, src += components, dst += 4) {
      if (cmyk) {
        const int k = inverted ? src[3] : 255 - src[3];
        for (int c = 0; c < 3; ++c) {
          const int v = inverted ? src[c] : 255 - src[c];
          dst[c] = static_cast<uint8_t>((v * k + 127) / 255);
        }
      } else {
        dst[0] = src[0];
        dst[1] = src[1];
        dst[2] = src[2];
      }
      dst[3] = 255;
    }
  }
  jpeg_finish_decompress(&d.cinfo);
  return true;
}

}  // namespace

TDecodeResult DecodeJPG(std::span<const uint8_t> bytes, TImage& image) {
  image = TImage{};
  if (bytes.empty()) return {TImageError::Jpg, "empty file"};
  Decoder decoder;
  std::string why;
  if (!Decode(decoder, bytes, image, why)) {
    image = TImage{};
    return {TImageError::Jpg, why};
  }
  return {};
}

bool ReadJPG(const std::string& path, TImage& image) {
  std::vector<uint8_t> bytes;
  if (ReadFileBytes(path, bytes) != TReadResult::Ok || !DecodeJPG(bytes, image)) {
    LogError(TErrorCode::ImageFile, "Couldn't load JPG - \"" + path + "\"");
    return false;
  }
  return true;
}

bool LoadJPG(const std::string& path, uint32_t& slot) {
  TImage image;
  return ReadJPG(path, image) && UploadImage(std::move(image), slot);
}
