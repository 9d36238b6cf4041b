// Little helpers for building binary files in memory (both byte orders).
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace ag::audio {

// Collects bytes in memory in the order they are written, and Save puts them all into a file in
// one write.
class ByteWriter {
 public:
  void U8(unsigned v) { bytes_.push_back(static_cast<uint8_t>(v)); }
  void U16le(unsigned v) {
    U8(v & 0xFF);
    U8((v >> 8) & 0xFF);
  }
  void U16be(unsigned v) {
    U8((v >> 8) & 0xFF);
    U8(v & 0xFF);
  }
  // Writes the low half first, matching the low-byte-first order of U16le.
  void U32le(uint32_t v) {
    U16le(v & 0xFFFF);
    U16le(v >> 16);
  }
  // A fixed-size text field, cut or padded with zeros.
  void Text(const std::string& s, size_t size) {
    // Longer text is cut at size with no terminator, and shorter text is padded with zeros.
    for (size_t i = 0; i < size; ++i) U8(i < s.size() ? static_cast<unsigned char>(s[i]) : 0);
  }
  void Zeros(size_t n) { bytes_.insert(bytes_.end(), n, 0); }
  size_t Size() const { return bytes_.size(); }
  // Overwrites two bytes already written, low byte first, so a count can be filled in after the
  // data it counts. at + 1 must be below Size().
  void PatchU16le(size_t at, unsigned v) {
    bytes_[at] = static_cast<uint8_t>(v & 0xFF);
    bytes_[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
  }
  void Append(const std::vector<uint8_t>& more) { bytes_.insert(bytes_.end(), more.begin(), more.end()); }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

  // Truncates any existing file. error names the path whether the open or the write fails.
  bool Save(const std::string& path, std::string& error) const {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
      error = "cannot create " + path;
      return false;
    }
    file.write(reinterpret_cast<const char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
    if (!file) {
      error = "cannot write " + path;
      return false;
    }
    return true;
  }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace ag::audio
