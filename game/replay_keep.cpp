/*
 * Keeps replay journals of high-score rows on disk and maps each table row to its file. The links
 * are the lines of rows.txt in the replays folder: LoadLinks reads them once into g_links, and
 * SaveLinks writes the whole list back. MatchRows pairs links with table rows by difficulty, score
 * and name. KeepRowJournal saves the last game's journal for a new row and appends a link.
 * DropUnlinkedJournals prunes links and row files that no row matches, and RowJournalPath resolves
 * a row for playback. ForgetRowLinks makes the next call reread the file.
 */
#include "game/replay_keep.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/error_codes.h"
#include "engine/genSafeSave.h"
#include "engine/genUtils.h"
#include "engine/user_files.h"
#include "game/game_state.h"
#include "game/highscores.h"
#include "game/replay_journal.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kLinksFile = "rows.txt";
constexpr const char* kLinksHeading = "# Bramblefold replays: difficulty score file name";

// One line of the links file. Difficulty is the table index, one less than the difficulty the
// journal header holds.
struct TRowLink {
  int Difficulty = 0;  // index 0..2
  int32_t Score = 0;
  std::string File;
  std::string Name;
};

std::vector<TRowLink> g_links;
bool g_loaded = false;

// Accepts only names that begin with row-, are longer than eight characters and contain no slash
// or double dot. Only names of this form are read as links or considered for deletion.
bool SafeFileName(const std::string& name) {
  return name.size() > 8 && name.rfind("row-", 0) == 0 && name.find('/') == std::string::npos &&
         name.find("..") == std::string::npos;
}

void LoadLinks() {
  if (g_loaded) return;
  g_loaded = true;
  g_links.clear();
  std::ifstream in(ReplaysFolder() + kLinksFile);
  std::string line;
  // A missing or unreadable file yields no lines and leaves the list empty. Malformed lines and
  // out-of-range difficulties are skipped silently.
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    TRowLink link;
    if (!(fields >> link.Difficulty >> link.Score >> link.File)) continue;
    if (link.Difficulty < 0 || link.Difficulty > 2 || !SafeFileName(link.File)) continue;
    fields.get();  // the one space before the name
    // The name is the rest of the line, so it may contain spaces.
    std::getline(fields, link.Name);
    g_links.push_back(link);
  }
}

bool SaveLinks() {
  std::string text = std::string(kLinksHeading) + "\n";
  for (const TRowLink& link : g_links) {
    text += std::to_string(link.Difficulty) + " " + std::to_string(link.Score) + " " + link.File + " " +
            link.Name + "\n";
  }
  return SaveFileSafely(ReplaysFolder() + kLinksFile, text);
}

// For each row of a table, the link it has (index into g_links), or -1. Rows with the same
// name and score take the newest links first: a new row stands above equal older ones.
std::array<int, 10> MatchRows(int difficulty) {
  std::array<int, 10> match{};
  match.fill(-1);
  std::vector<bool> used(g_links.size(), false);
  const THighScoreTable& table = HighScoreTables[static_cast<size_t>(difficulty)];
  for (size_t row = 0; row < table.size(); ++row) {
    // Walks the links from the newest (the end) backwards and marks each one as used, so two rows
    // with the same name and score get two different links.
    for (size_t i = g_links.size(); i-- > 0;) {
      const TRowLink& link = g_links[i];
      if (used[i] || link.Difficulty != difficulty || link.Score != table[row].Score ||
          link.Name != table[row].Name)
        continue;
      used[i] = true;
      match[row] = static_cast<int>(i);
      break;
    }
  }
  return match;
}

bool PrepareFolder() {
  std::string reason;
  if (MakeReplaysFolder(reason)) return true;
  LogError(TErrorCode::ReplayFile,
           "can not create folder " + ReplaysFolder() + " (" + reason + "), replays are not saved");
  return false;
}

std::string NewRowFileName(int difficulty) {
  char name[64];
  std::snprintf(name, sizeof name, "row-%s-%08x-%08x", DifficultyName(difficulty + 1),
                LastJournal().Header().Seed, LastJournal().Frames());
  std::string base = name;
  // The seed and frame count in hex make up the name, and its letters are lowercased. When the
  // file already exists, -2, -3 and so on are tried before the extension.
  for (char& c : base) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  std::string file = base + ".bfj";
  std::error_code ec;
  for (int n = 2; fs::exists(ReplaysFolder() + file, ec); ++n) file = base + "-" + std::to_string(n) + ".bfj";
  return file;
}

}  // namespace

bool SaveLastJournalFile() {
  if (!HaveLastJournal() || !PrepareFolder()) return false;
  const std::string path = ReplaysFolder() + "last";
  if (SaveFileSafely(path, LastJournal().FileBytes(LastJournalEnd()))) return true;
  LogError(TErrorCode::ReplayFile, "can not save the last game's journal " + path);
  return false;
}

bool KeepRowJournal(int difficulty, int place) {
  // Here difficulty runs 1..3, unlike the 0..2 index used by the links and RowJournalPath.
  if (difficulty < 1 || difficulty > 3 || place < 0 || place > 9) return false;
  const int index = difficulty - 1;
  const HighScoreEntry& row = HighScoreTables[static_cast<size_t>(index)][static_cast<size_t>(place)];
  // Only the game that just ended can be this row's.
  if (!HaveLastJournal() || LastJournal().Header().Difficulty != difficulty ||
      LastJournalEnd().Score != row.Score)
    return false;
  if (!PrepareFolder()) return false;
  LoadLinks();
  TJournalEnd end = LastJournalEnd();
  end.PlayerName = row.Name;
  const std::string bytes = LastJournal().FileBytes(end);
  const std::string file = NewRowFileName(index);
  if (!SaveFileSafely(ReplaysFolder() + file, bytes)) {
    LogError(TErrorCode::ReplayFile, "can not save the journal " + ReplaysFolder() + file);
    return false;
  }
  // Also refreshes the last-game file with the copy that carries the player's name. A failure here
  // is not reported.
  SaveFileSafely(ReplaysFolder() + "last", bytes);
  g_links.push_back(TRowLink{index, row.Score, file, row.Name});
  if (!SaveLinks()) {
    LogError(TErrorCode::ReplayFile, "can not save " + ReplaysFolder() + kLinksFile);
    return false;
  }
  LogLine("Replay kept: " + file + " for row " + IntToText(place + 1) + " of " + DifficultyName(difficulty));
  return true;
}

void DropUnlinkedJournals() {
  LoadLinks();
  std::vector<bool> keep(g_links.size(), false);
  for (int d = 0; d < 3; ++d) {
    for (const int i : MatchRows(d)) {
      if (i >= 0) keep[static_cast<size_t>(i)] = true;
    }
  }
  std::vector<TRowLink> kept;
  for (size_t i = 0; i < g_links.size(); ++i) {
    if (keep[i]) kept.push_back(g_links[i]);
  }
  if (kept.size() != g_links.size()) {
    g_links = kept;
    if (!SaveLinks()) return;  // the files stay until the links are written
  }
  // Row journals no link names: those of rows that fell out, and any a crash left behind.
  std::error_code ec;
  // With an unreadable folder, ec is set and the loop runs no iterations.
  for (const auto& entry : fs::directory_iterator(ReplaysFolder(), ec)) {
    const std::string name = entry.path().filename().string();
    if (!SafeFileName(name) || !entry.is_regular_file(ec)) continue;
    bool linked = false;
    for (const TRowLink& link : g_links) linked = linked || link.File == name;
    if (!linked) fs::remove(entry.path(), ec);
  }
}

std::string RowJournalPath(int difficultyIndex, int row) {
  if (difficultyIndex < 0 || difficultyIndex > 2 || row < 0 || row > 9) return "";
  LoadLinks();
  const int i = MatchRows(difficultyIndex)[static_cast<size_t>(row)];
  if (i < 0) return "";
  const std::string path = ReplaysFolder() + g_links[static_cast<size_t>(i)].File;
  std::error_code ec;
  // Returns an empty string when the row has no link or its file is gone.
  return fs::is_regular_file(path, ec) ? path : "";
}

void ForgetRowLinks() {
  g_loaded = false;
  g_links.clear();
}
