/*
 * Keeps the trace log in one buffered file held by a unique_ptr, finds the executable's directory,
 * and supplies the text helpers the readers share. LogOpen must run before LogLine writes
 * anything; until then, and after LogClose or a failed open, every log call returns at once.
 */
#include "engine/genUtils.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/platform_log.h"

std::string ProgramDir;

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
// The open log stream, or null; resetting it closes the previous file through FileCloser, which
// also writes out its buffer.
std::unique_ptr<std::FILE, FileCloser> g_log;
// Lines are buffered, not flushed one by one; a large buffer keeps start-up cheap.
constexpr size_t kLogBufferSize = 64 * 1024;

}  // namespace

void LogOpen(const std::string& path) {
  // An existing log file is truncated, and binary mode writes the CR LF bytes as given; opening
  // again closes the file that was open before.
  g_log.reset(std::fopen(path.c_str(), "wb"));
  // setvbuf comes before anything is written, as the C library requires for a stream.
  if (g_log) std::setvbuf(g_log.get(), nullptr, _IOFBF, kLogBufferSize);
  // The platform's reports (message boxes under the harness, the quit request) join the log.
  PlatformSetLogSink(&LogLine);
}

void LogClose() {
  g_log.reset();
}

bool LogIsOpen() {
  return g_log != nullptr;
}

void LogLine(std::string_view text) {
  if (!g_log) return;
  std::fwrite(text.data(), 1, text.size(), g_log.get());
  std::fwrite("\r\n", 1, 2, g_log.get());
}

void LogError(TErrorCode code, std::string_view comment) {
  if (!g_log) return;
  std::string line = "###################### ERROR: code = ";
  line += std::to_string(static_cast<int>(code));
  line += " comment: ";
  line += comment;
  line += " ###########################";
  LogLine(line);
}

void InitProgramDir(const char* argv0) {
  std::string path;
  char buffer[4096];
  // readlink does not end the buffer with a zero, so its length n is used and one byte is kept
  // spare; when it fails, argv0 is used as given.
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  if (n > 0) {
    path.assign(buffer, static_cast<size_t>(n));
  } else if (argv0) {
    path = argv0;
  }
  size_t slash = path.find_last_of('/');
  // "/opt/game/bin" gives "/opt/game/"; a path with no slash, or no path at all, leaves ProgramDir
  // empty.
  ProgramDir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NativePath(std::string_view path) {
  std::string out(path);
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

std::string WithTrailingSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

bool IsBlank(char c) {
  return c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

std::string TrimBlank(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

std::string NormalizeBlank(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (IsBlank(c)) {
      // A run of blanks becomes one space, and leading blanks are kept as one space rather than
      // removed: "\t a\r\nb " gives " a b ".
      if (out.empty() || out.back() != ' ') out.push_back(' ');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string ReplaceAll(std::string text, std::string_view oldText, std::string_view newText) {
  if (oldText == newText || oldText.empty()) return text;
  // A new text that holds the old one would be replaced forever: one pass is all it gets.
  const bool once = newText.find(oldText) != std::string_view::npos;
  size_t from = 0;
  size_t pos = 0;
  while ((pos = text.find(oldText, from)) != std::string::npos) {
    text.replace(pos, oldText.size(), newText);
    if (once) {
      from = pos + newText.size();
    } else {
      // No occurrence starts before pos; one made by the replacement (the tail of the text
      // before it joined to the new text) starts at most oldText.size() - 1 characters earlier.
      from = pos >= oldText.size() - 1 ? pos - (oldText.size() - 1) : 0;
    }
  }
  return text;
}

int SplitByChar(std::string_view text, char ch, TDynStrings& out) {
  out.clear();
  size_t start = 0;
  while (true) {
    size_t pos = text.find(ch, start);
    if (pos == std::string_view::npos) {
      out.emplace_back(text.substr(start));
      break;
    }
    out.emplace_back(text.substr(start, pos - start));
    // "a,,b" split at ',' gives "a", "", "b" and returns 3; a trailing ',' adds a last empty
    // piece.
    start = pos + 1;
  }
  return static_cast<int>(out.size());
}

std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

bool SameName(std::string_view a, std::string_view b) {
  // Compares byte by byte with the same a-z folding as UpperAscii, without building upper-cased
  // copies.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

std::string IntToText(int32_t n) {
  return std::to_string(n);
}

int32_t TextToInt(std::string_view text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  uint32_t value = 0;  // unsigned so that overflow wraps instead of being undefined
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10u + static_cast<uint32_t>(text[i] - '0');
  }
  // Negation is done on the unsigned value: "-12x" gives -12, and "4294967297" wraps to 1.
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

std::string ScrambleText(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(static_cast<unsigned char>(c) ^ 0x1Du);
  return out;
}

int32_t RoundHalfEven(double value) {
  // nearbyint follows the current rounding mode, which by default rounds half to even: 2.5 gives
  // 2, 3.5 gives 4.
  return static_cast<int32_t>(std::nearbyint(value));
}
