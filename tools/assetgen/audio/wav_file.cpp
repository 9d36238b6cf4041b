/*
 * Builds a mono 16-bit PCM RIFF/WAVE file in memory, with a 44-byte header then the samples, and
 * passes the whole byte vector to WriteFileBytes in one call. Put16 and Put32 write little-endian
 * values, as RIFF requires.
 */
#include "audio/wav_file.h"

#include "common/writers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace ag::audio {

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

bool WriteWav16(const std::string& path, const Buffer& samples, int rate, std::string& error) {
  // Each mono 16-bit sample takes two bytes.
  const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> bytes;
  bytes.reserve(44 + dataBytes);
  PutTag(bytes, "RIFF");
  // The RIFF size counts everything after this field: the 36 header bytes still to come plus the
  // data.
  Put32(bytes, 36 + dataBytes);
  PutTag(bytes, "WAVE");
  PutTag(bytes, "fmt ");
  Put32(bytes, 16);
  Put16(bytes, 1);  // PCM
  Put16(bytes, 1);  // mono
  Put32(bytes, static_cast<uint32_t>(rate));
  // Byte rate is the rate times two bytes per frame; block alignment 2 and 16 bits per sample
  // follow.
  Put32(bytes, static_cast<uint32_t>(rate * 2));
  Put16(bytes, 2);
  Put16(bytes, 16);
  PutTag(bytes, "data");
  Put32(bytes, dataBytes);
  for (const float s : samples) {
    // Clamping then scaling by 32767 maps -1 and 1 symmetrically. For example, 0.5 gives
    // lround(16383.5) = 16384.
    const long v = std::lround(std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0);
    Put16(bytes, static_cast<uint32_t>(static_cast<int16_t>(v)) & 0xFFFF);
  }
  return WriteFileBytes(path, bytes, error);
}

}  // namespace ag::audio
