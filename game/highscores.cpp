// The three top-10 tables and their file data/user/top10.dat: six lines (names and scores of
// EASY, NORMAL, HARD), each line's ten fields joined by "|", XORed with 0x1D and ended by CR LF.
#include "game/highscores.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

#include "engine/genSafeSave.h"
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

}  // namespace

void ResetHighScores() {
  for (auto& table : HighScoreTables) table.fill(HighScoreEntry{});
}

void LoadHighScoresFrom(const std::string& path) {
  ResetHighScores();
  // A named pipe would block the start until written to: only a regular file is read.
  std::error_code ec;
  std::ifstream in;
  if (std::filesystem::is_regular_file(path, ec)) in.open(path, std::ios::binary);
  // A path that opens but cannot be read (a folder, an I/O error) counts as no file.
  if (in) in.peek();
  if (!std::filesystem::is_regular_file(path, ec) || !in.is_open() || in.bad()) {
    LogError(TErrorCode::TopTenFile, "top10 file not found");
    return;
  }
  ReadHighScores(in);
}

void ReadHighScores(std::istream& in) {
  ResetHighScores();
  for (auto& table : HighScoreTables) ReadTable(in, table);
}

std::string HighScoreFileText() {
  std::string content;
  for (const auto& table : HighScoreTables) {
    content += ScrambleText(JoinNames(table)) + "\r\n";
    content += ScrambleText(JoinScores(table)) + "\r\n";
  }
  return content;
}

void LoadHighScores() {
  LoadHighScoresFrom(Top10Path());
}

bool SaveHighScoresTo(const std::string& path) {
  const std::string content = HighScoreFileText();
  // Either the old results or the new ones survive a crash, a kill or a full disk.
  if (!SaveFileSafely(path, content)) {
    LogError(TErrorCode::TopTenFile, "can not open top10 file");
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
