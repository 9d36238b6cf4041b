// Fuzz target: arbitrary bytes through the JPG decoder. Any input must give a clean result: an
// image whose buffer matches its size, or an error and an empty image.
#include <cstdint>
#include <cstdlib>

#include "render/genImageDecoders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TImage image;
  const TDecodeResult result = DecodeJPG(std::span<const uint8_t>(data, size), image);
  const size_t expected = static_cast<size_t>(image.Width) * static_cast<size_t>(image.Height) *
                          static_cast<size_t>(image.BytesPerPixel());
  if (result && (image.Width <= 0 || image.Height <= 0 || image.Pixels.size() != expected)) std::abort();
  if (!result && !image.Pixels.empty()) std::abort();
  return 0;
}
