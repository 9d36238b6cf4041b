// Fuzz target: arbitrary bytes as top10.dat. Whatever the file held, the tables read from it
// hold names of at most 255 characters without "|", and saving and reading them again gives
// the same tables and the same file.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "game/highscores.h"

namespace {

bool SameTables(const std::array<THighScoreTable, 3>& a, const std::array<THighScoreTable, 3>& b) {
  for (size_t t = 0; t < a.size(); ++t) {
    for (size_t r = 0; r < a[t].size(); ++r) {
      if (a[t][r].Name != b[t][r].Name || a[t][r].Score != b[t][r].Score) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  ReadHighScores(in);
  for (const auto& table : HighScoreTables) {
    for (const auto& row : table) {
      if (row.Name.size() > 255 || row.Name.find('|') != std::string::npos) std::abort();
    }
  }
  const auto first = HighScoreTables;
  const std::string saved = HighScoreFileText();

  std::istringstream again(saved);
  ReadHighScores(again);
  if (!SameTables(first, HighScoreTables)) std::abort();
  if (HighScoreFileText() != saved) std::abort();
  return 0;
}
