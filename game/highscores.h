// The three top-10 tables (EASY, NORMAL, HARD), their file data/user/top10.dat and the rule by
// which a new result takes its place.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <string>

struct HighScoreEntry {
  std::string Name = "empty";  // at most 255 characters
  int32_t Score = 0;
};

using THighScoreTable = std::array<HighScoreEntry, 10>;

// Index 0 EASY, 1 NORMAL, 2 HARD (the game's Difficulty minus 1).
extern std::array<THighScoreTable, 3> HighScoreTables;

// Every row of every table becomes "empty" / 0.
void ResetHighScores();
// Start-up (game-settings load): reset, then read ProgramDir + data/user/top10.dat.
void LoadHighScores();
// Shutdown (game-settings shutdown): write the file through SaveFileSafely.
void SaveHighScores();
// The same against an explicit path (tests).
void LoadHighScoresFrom(const std::string& path);
bool SaveHighScoresTo(const std::string& path);
// Reset, then fill the tables from the file's bytes (the fuzz target's way in).
void ReadHighScores(std::istream& in);
// The six scrambled lines the save writes for the current tables.
std::string HighScoreFileText();

// The row a new score takes: the first row whose score is <= score, -1 when none or when the
// score is 0.
int FindPlace(const THighScoreTable& table, int32_t score);
// Moves rows place..8 one down (row 10 is lost) and puts the entry at place.
void InsertAtPlace(THighScoreTable& table, int place, const HighScoreEntry& entry);

// The text of one row (row 1 to 10) as the high-score screen and the game-over table draw it:
// the row number, ". ", the name, a run of dots and the score; the dots make 35 characters of
// name, dots and score together. The rows' font gives every character the same width, so a
// name too long for those 35 characters (from an edited file) is cut short in the row; the
// table keeps the whole name.
std::string HighScoreRowText(int row, const HighScoreEntry& entry);
