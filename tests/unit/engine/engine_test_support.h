// Helpers for the engine tests: a temporary folder and the log file read back line by line.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/genUtils.h"

namespace enginetest {

class TTempDir {
 public:
  TTempDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("bf_engine_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
  }
  ~TTempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;

  std::string Dir() const { return path_.string() + "/"; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  std::string Write(const std::string& name, const std::string& text) const {
    const std::filesystem::path file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  std::filesystem::path path_;
};

// Sends the log to a file of its own for the life of the object.
class TLogCapture {
 public:
  TLogCapture() : file_(dir_.File("log.txt")) { LogOpen(file_); }
  ~TLogCapture() { LogClose(); }
  TLogCapture(const TLogCapture&) = delete;
  TLogCapture& operator=(const TLogCapture&) = delete;

  // Every line written so far. The log is closed to reach the disk and opened again, which
  // empties the file, so what was read is kept here.
  std::vector<std::string> Lines() {
    LogClose();
    text_ += dir_.Read("log.txt");
    LogOpen(file_);
    const std::string& text = text_;
    std::vector<std::string> lines;
    std::string current;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
        lines.push_back(current);
        current.clear();
        ++i;
      } else {
        current.push_back(text[i]);
      }
    }
    if (!current.empty()) lines.push_back(current);
    return lines;
  }
  bool Has(const std::string& line) {
    for (const std::string& l : Lines()) {
      if (l == line) return true;
    }
    return false;
  }

 private:
  TTempDir dir_;
  std::string file_;
  std::string text_;
};

inline std::string ErrorLine(int code, const std::string& comment) {
  return "###################### ERROR: code = " + std::to_string(code) + " comment: " + comment +
         " ###########################";
}

}  // namespace enginetest
