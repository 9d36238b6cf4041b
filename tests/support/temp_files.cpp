/*
 * Provides whole-file reads and writes in binary mode, so bytes pass through unchanged. It also
 * offers a temporary folder that is removed recursively when it goes, and a splitter for log text
 * whose lines end in CRLF. TLogCapture points the game log at a file, and Text adds each read to
 * the text it keeps, so every call returns all the lines logged so far, not only the newest.
 */
#include "support/temp_files.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/genUtils.h"

namespace bftest {

std::string ReadFileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty range, so the result is an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileText(const std::filesystem::path& path, std::string_view bytes) {
  // A bare file name has no parent folder to create.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TTempDir::TTempDir(std::string_view prefix) {
  // The pid keeps test programs running side by side apart; the count, folders of one program.
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          (std::string(prefix) + "_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
  std::filesystem::create_directories(path_);
}

TTempDir::~TTempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TTempDir::Write(const std::string& name, std::string_view bytes) const {
  const std::filesystem::path file = path_ / name;
  WriteFileText(file, bytes);
  return file.string();
}

std::string TTempDir::Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
  return Write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<std::string> SplitLogLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Only "\r\n" breaks lines, and a lone "\n" stays inside a line. For example, "a\r\nb" gives
  // {"a","b"} and "a\r\n" gives {"a"}. Empty text gives no lines.
  for (size_t at; (at = text.find("\r\n", start)) != std::string_view::npos; start = at + 2) {
    lines.emplace_back(text.substr(start, at - start));
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

// own_dir_ is declared before file_, so the folder exists when file_ is built from its path.
TLogCapture::TLogCapture() : own_dir_(std::in_place, "bf_log"), file_(own_dir_->Path() / "log.txt") {
  LogOpen(file_.string());
}

TLogCapture::TLogCapture(std::filesystem::path file) : file_(std::move(file)) {
  LogOpen(file_.string());
}

TLogCapture::~TLogCapture() {
  // The log is closed in the destructor body, before own_dir_ is destroyed and its folder removed.
  LogClose();
}

std::string TLogCapture::Text() {
  LogClose();
  text_ += ReadFileText(file_);
  LogOpen(file_.string());
  return text_;
}

bool TLogCapture::Has(const std::string& line) {
  // Lines calls Text, which closes and reopens the log on each call.
  const std::vector<std::string> lines = Lines();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string ErrorLine(int code, const std::string& comment) {
  return "###################### ERROR: code = " + std::to_string(code) + " comment: " + comment +
         " ###########################";
}

}  // namespace bftest
