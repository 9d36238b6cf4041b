// Files for unit tests: a temporary folder removed with everything in it, whole-file reads and
// writes, and the game log sent to a file of the test's own and read back line by line.
// Used by the unit tests of every area that read or write files or check log lines.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bftest {

// The whole file as bytes; empty when it cannot be read.
std::string ReadFileText(const std::filesystem::path& path);
std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path);
// Writes the bytes as the whole file, creating the folders on the way.
void WriteFileText(const std::filesystem::path& path, std::string_view bytes);

// A fresh folder under the system's temporary folder, named <prefix>_<pid>_<count>, removed
// with everything in it when the object goes.
class TTempDir {
 public:
  explicit TTempDir(std::string_view prefix = "bf_test");
  ~TTempDir();
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The folder with a trailing slash, as ProgramDir is written.
  std::string Dir() const { return path_.string() + "/"; }
  // The full path of name inside the folder (nothing is created).
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  // Writes a file below the folder (sub-folders included) and returns its full path.
  std::string Write(const std::string& name, std::string_view bytes) const;
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const;
  std::string WriteText(const std::string& name, std::string_view text) const { return Write(name, text); }
  // The whole file below the folder; empty when it cannot be read.
  std::string Read(const std::string& name) const { return ReadFileText(path_ / name); }

 private:
  std::filesystem::path path_;
};

// The complete lines of a log text (each ends in "\r\n", as LogLine writes them); a last line
// without its break is kept too.
std::vector<std::string> SplitLogLines(std::string_view text);

// Sends the game log (LogOpen) to a file for the life of the object and closes it after.
class TLogCapture {
 public:
  // log.txt in a temporary folder of its own.
  TLogCapture();
  // The given file, which the caller's folder owns.
  explicit TLogCapture(std::filesystem::path file);
  ~TLogCapture();
  TLogCapture(const TLogCapture&) = delete;
  TLogCapture& operator=(const TLogCapture&) = delete;

  // Everything written so far. The log is closed to reach the disk and opened again, which
  // empties the file, so what was read is kept here.
  std::string Text();
  std::vector<std::string> Lines() { return SplitLogLines(Text()); }
  // Whether some line so far is exactly line.
  bool Has(const std::string& line);
  const std::filesystem::path& File() const { return file_; }

 private:
  std::optional<TTempDir> own_dir_;  // only when no file was given
  std::filesystem::path file_;
  std::string text_;
};

// The line LogError writes for code and comment.
std::string ErrorLine(int code, const std::string& comment);

}  // namespace bftest
