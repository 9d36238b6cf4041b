// The three top-10 tables and their file data/user/top10.dat: six lines (names and scores of
// EASY, NORMAL, HARD), each line's ten fields joined by "|", XORed with 0x1D and ended by CR LF.
#include "game/highscores.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>
#include <system_error>

#include "engine/genUtils.h"
#include "engine/user_files.h"

std::array<THighScoreTable, 3> HighScoreTables;

namespace {

constexpr size_t kMaxNameLength = 255;
// A legal line is at most ten 255-character names and nine separators; anything far longer is
// a broken file, and reading it whole would only waste memory. The tail of such a line is
// skipped up to its line break.
constexpr size_t kMaxLineLength = 64 * 1024;

std::string Top10Path() {
  return TopTenFilePath();
}

// One line without its line break (LF, or CR LF). A line beyond the end of the file reads as
// empty, exactly like an empty line.
std::string ReadLine(std::istream& in) {
  std::string line;
  char c;
  while (in.get(c)) {
    if (c == '\n') break;
    if (line.size() < kMaxLineLength) line.push_back(c);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void ReadTable(std::istream& in, THighScoreTable& table) {
  TDynStrings names;
  TDynStrings scores;
  SplitByChar(ScrambleText(ReadLine(in)), '|', names);
  SplitByChar(ScrambleText(ReadLine(in)), '|', scores);
  // Only ten rows exist: further name pieces are dropped, and a name whose score piece is
  // missing (a short scores line, or a file that ends after the names line) gets 0.
  const size_t rows = std::min(names.size(), table.size());
  for (size_t i = 0; i < rows; ++i) {
    table[i].Name = names[i].substr(0, kMaxNameLength);
    table[i].Score = i < scores.size() ? TextToInt(scores[i]) : 0;
  }
}

std::string JoinNames(const THighScoreTable& table) {
  std::string line;
  for (size_t i = 0; i < table.size(); ++i) {
    if (i > 0) line += '|';
    line += table[i].Name;
  }
  return line;
}

std::string JoinScores(const THighScoreTable& table) {
  std::string line;
  for (size_t i = 0; i < table.size(); ++i) {
    if (i > 0) line += '|';
    line += IntToText(table[i].Score);
  }
  return line;
}

// An existing file that may not be written (no write permission, or none for anybody). The
// save replaces the file by a rename, which a read-only file would not stop; so it is asked
// here, and a read-only file is left as it is, as if it could not be opened for writing.
bool ReadOnlyFile(const std::string& path) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::is_regular_file(status)) return false;
  using std::filesystem::perms;
  const perms writeBits = perms::owner_write | perms::group_write | perms::others_write;
  return (status.permissions() & writeBits) == perms::none || ::access(path.c_str(), W_OK) != 0;
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using TFileHandle = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

void ResetHighScores() {
  for (auto& table : HighScoreTables) table.fill(HighScoreEntry{});
}

void LoadHighScoresFrom(const std::string& path) {
  ResetHighScores();
  std::ifstream in(path, std::ios::binary);
  // A path that opens but cannot be read (a folder, an I/O error) counts as no file.
  if (in) in.peek();
  if (!in.is_open() || in.bad()) {
    LogError(15, "top10 file not found");
    return;
  }
  for (auto& table : HighScoreTables) ReadTable(in, table);
}

void LoadHighScores() {
  LoadHighScoresFrom(Top10Path());
}

bool SaveHighScoresTo(const std::string& path) {
  // The tables go to a file beside the old one, which is replaced only once the new one is
  // completely on disk: a crash or a full disk during the save leaves the old results intact.
  const std::string temp = path + ".tmp";
  if (ReadOnlyFile(path)) {
    LogError(15, "can not open top10 file");
    return false;
  }
  std::string content;
  for (const auto& table : HighScoreTables) {
    content += ScrambleText(JoinNames(table)) + "\r\n";
    content += ScrambleText(JoinScores(table)) + "\r\n";
  }

  TFileHandle file(std::fopen(temp.c_str(), "wb"));
  if (!file) {
    LogError(15, "can not open top10 file");
    return false;
  }
  const bool written = std::fwrite(content.data(), 1, content.size(), file.get()) == content.size() &&
                       std::fflush(file.get()) == 0 && ::fsync(::fileno(file.get())) == 0;
  const bool closed = std::fclose(file.release()) == 0;
  std::error_code ec;
  if (!written || !closed) {
    LogError(15, "can not write top10 file");
    std::filesystem::remove(temp, ec);
    return false;
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    LogError(15, "can not replace top10 file");
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

void SaveHighScores() {
  SaveHighScoresTo(Top10Path());
}

int FindPlace(const THighScoreTable& table, int32_t score) {
  if (score == 0) return -1;
  for (size_t i = 0; i < table.size(); ++i) {
    if (table[i].Score <= score) return static_cast<int>(i);
  }
  return -1;
}

void InsertAtPlace(THighScoreTable& table, int place, const HighScoreEntry& entry) {
  if (place < 0 || place >= static_cast<int>(table.size())) return;
  for (int i = static_cast<int>(table.size()) - 1; i > place; --i) table[i] = table[i - 1];
  table[place].Name = entry.Name.substr(0, kMaxNameLength);
  table[place].Score = entry.Score;
}

std::string HighScoreRowText(int row, const HighScoreEntry& entry) {
  constexpr size_t kNameAndScore = 35;
  const std::string score = IntToText(entry.Score);
  const size_t room = kNameAndScore > score.size() ? kNameAndScore - score.size() : 0;
  const std::string_view name = std::string_view(entry.Name).substr(0, room);
  return IntToText(row) + ". " + std::string(name) + std::string(room - name.size(), '.') + score;
}
