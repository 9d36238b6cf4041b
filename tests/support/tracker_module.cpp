/*
 * Builds a module in the ProTracker layout, byte by byte. It holds a 20-byte title, 31 sample
 * headers of 30 bytes each, song length, restart byte, a 128-entry order table and the "M.K." tag,
 * which makes 1084 bytes of header. Then comes one pattern of 64 rows, 4 channels and 4 bytes each
 * (1024 bytes), followed by the sample data.
 */
#include "support/tracker_module.h"

#include <algorithm>

namespace {

using Bytes = std::vector<uint8_t>;

void PutBe16(Bytes& v, uint16_t value) {
  v.push_back(static_cast<uint8_t>(value >> 8));
  v.push_back(static_cast<uint8_t>(value & 0xFF));
}

}  // namespace

std::vector<uint8_t> TinyModule(bool jumpBackAtEnd) {
  constexpr uint16_t kSampleWords = 32;
  Bytes v(20, 0);
  const char title[] = "bramblefold test";
  // The 16 title characters are copied without their terminator, and the zeros already in v pad
  // the title to 20 bytes.
  std::copy(title, title + sizeof(title) - 1, v.begin());
  for (int s = 0; s < 31; ++s) {
    Bytes name(22, 0);
    v.insert(v.end(), name.begin(), name.end());
    const bool used = s == 0;
    PutBe16(v, used ? kSampleWords : 0);  // length in words
    v.push_back(0);                       // finetune
    v.push_back(used ? 64 : 0);           // volume
    PutBe16(v, 0);                        // loop start
    PutBe16(v, used ? kSampleWords : 1);  // loop length: the whole sample
  }
  v.push_back(1);    // song length
  v.push_back(127);  // restart position (unused)
  Bytes order(128, 0);
  v.insert(v.end(), order.begin(), order.end());
  v.insert(v.end(), {'M', '.', 'K', '.'});
  for (int row = 0; row < 64; ++row) {
    for (int channel = 0; channel < 4; ++channel) {
      if (row == 0 && channel < 2) {
        const uint16_t period = channel == 0 ? 428 : 214;         // C-2 and C-3
        // Each cell's 12-bit period is split across the low nibble of the first byte and the whole
        // second byte.
        v.push_back(static_cast<uint8_t>((period >> 8) & 0x0F));  // sample 1: high nibble 0
        v.push_back(static_cast<uint8_t>(period & 0xFF));
        v.push_back(static_cast<uint8_t>(0x10 | (channel == 0 ? 0x0F : 0x00)));  // sample 1, effect F
        v.push_back(channel == 0 ? 1 : 0);                                       // speed 1
      } else if (jumpBackAtEnd && row == 63 && channel == 0) {
        v.insert(v.end(), {0, 0, 0x0B, 0x00});  // effect B: jump to order 0
      } else {
        v.insert(v.end(), {0, 0, 0, 0});
      }
    }
  }
  // 32 words are 64 bytes: 32 at 0x60, then 32 at 0xA0.
  for (int i = 0; i < kSampleWords * 2; ++i)
    v.push_back(static_cast<uint8_t>(i < kSampleWords ? 0x60 : 0xA0));
  return v;
}
