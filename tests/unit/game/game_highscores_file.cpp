// The top-10 tables: the place rule and the file data/user/top10.dat.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "engine/genUtils.h"
#include "game/highscores.h"
#include "support/temp_files.h"

namespace fs = std::filesystem;

namespace {

// Rows are named p1, p2 and so on by position. Rows after the given scores keep the table's
// defaults.
THighScoreTable TableOfScores(std::initializer_list<int32_t> scores) {
  THighScoreTable table;
  int i = 0;
  for (int32_t s : scores) {
    table[i].Name = "p" + std::to_string(i + 1);
    table[i].Score = s;
    ++i;
  }
  return table;
}

using bftest::ReadFileText;
using bftest::WriteFileText;

// One line of the file: the scrambled text followed by CRLF.
std::string Line(std::string_view plain) {
  return ScrambleText(plain) + "\r\n";
}

class HighScoreFile : public ::testing::Test {
 protected:
  // Every test gets its own temporary top10.dat, a capture of the log, and fresh tables both
  // before and after.
  void SetUp() override {
    file_ = dir_.File("top10.dat");
    log_.emplace(dir_.Path() / "log.txt");
    ResetHighScores();
  }
  void TearDown() override {
    log_.reset();
    ResetHighScores();
  }
  // What was written to the log so far.
  std::string LogText() { return log_->Text(); }

  bftest::TTempDir dir_{"bf_top10"};
  std::string file_;
  std::optional<bftest::TLogCapture> log_;
};

}  // namespace

// FindPlace returns the first row whose score is at or below the given score, or -1. A score of 0
// or less can never place in a row of 0, but a negative score can place above lower negative rows.
TEST(HighScorePlaceRule, FirstRowAtOrBelowTheScoreTiesGoAboveZeroNeverEnters) {
  const THighScoreTable ranked = TableOfScores({1000, 900, 800, 700, 600, 500, 400, 300, 200, 100});
  const THighScoreTable fresh;  // ten "empty" rows of 0
  const THighScoreTable mixed = TableOfScores({50, 10, 0, -3, -3, -10, -20, -30, -40, -50});
  struct Case {
    const THighScoreTable* table;
    int32_t score;
    int place;
  } cases[] = {
      {&ranked, 1000, 0},  // a tie goes above the older entry
      {&ranked, 5000, 0}, {&ranked, 600, 4}, {&ranked, 599, 5},
      {&ranked, 100, 9},  {&ranked, 99, -1},                   // below the tenth row
      {&ranked, 0, -1},   {&fresh, 1, 0},    {&fresh, 0, -1},  // 0 never enters, not even "empty" rows
      {&fresh, -5, -1},   {&mixed, -3, 3},   {&mixed, -4, 5},
      {&mixed, -51, -1},  {&mixed, 0, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindPlace(*c.table, c.score), c.place) << "score " << c.score;
  }
}

TEST(HighScorePlaceRule, InsertMovesRowsDownAndDropsTheTenth) {
  THighScoreTable table = TableOfScores({1000, 900, 800, 700, 600, 500, 400, 300, 200, 100});
  // 600 ties row 4 (p5), so the new row goes in at 4 and p5 to p9 move down one.
  InsertAtPlace(table, FindPlace(table, 600), {"new", 600});
  EXPECT_EQ(table[3].Name, "p4");
  EXPECT_EQ(table[4].Name, "new");
  EXPECT_EQ(table[4].Score, 600);
  EXPECT_EQ(table[5].Name, "p5");  // the old row with the same score is now below
  EXPECT_EQ(table[9].Name, "p9");  // the old tenth row is gone
  EXPECT_EQ(table[9].Score, 200);

  InsertAtPlace(table, 9, {std::string(300, 'x'), 1});
  // Names are cut to 255 characters when they are inserted.
  EXPECT_EQ(table[9].Name.size(), 255u);
  const THighScoreTable before = table;
  // Places outside 0 to 9 leave the table exactly as it was.
  InsertAtPlace(table, -1, {"never", 5});
  InsertAtPlace(table, 10, {"never", 5});
  for (int i = 0; i < 10; ++i) EXPECT_EQ(table[i].Name, before[i].Name);
}

TEST_F(HighScoreFile, FreshTablesAreSixScrambledLines) {
  ASSERT_TRUE(SaveHighScoresTo(file_));
  // Each of the three tables is a line of ten names followed by a line of ten scores, with "|"
  // between the pieces.
  const std::string names = Line("empty|empty|empty|empty|empty|empty|empty|empty|empty|empty");
  const std::string scores = Line("0|0|0|0|0|0|0|0|0|0");
  EXPECT_EQ(ReadFileText(file_), names + scores + names + scores + names + scores);
  // A successful save leaves no temporary file behind.
  EXPECT_FALSE(fs::exists(file_ + ".tmp"));
}

TEST_F(HighScoreFile, SavedTablesLoadBackUnchanged) {
  // These rows test the edges of what a save must keep: bytes above 127, leading, trailing and
  // doubled spaces, a 255-character name, the int32 extremes and an empty name.
  HighScoreTables[0][0] = {"Zo\xEB \xC5ngstr\xF6m", 12345};
  HighScoreTables[0][1] = {"  two  spaces ", 600};
  HighScoreTables[1][9] = {"\xE9mile", -500};
  HighScoreTables[2][4] = {std::string(255, 'N'), 2147483647};
  HighScoreTables[2][5] = {"", -2147483647 - 1};
  const auto saved = HighScoreTables;
  ASSERT_TRUE(SaveHighScoresTo(file_));

  ResetHighScores();
  LoadHighScoresFrom(file_);
  for (int t = 0; t < 3; ++t) {
    for (int r = 0; r < 10; ++r) {
      EXPECT_EQ(HighScoreTables[t][r].Name, saved[t][r].Name) << t << "/" << r;
      EXPECT_EQ(HighScoreTables[t][r].Score, saved[t][r].Score) << t << "/" << r;
    }
  }
  // The scrambled lines hold no line break of their own: six lines exactly.
  const std::string bytes = ReadFileText(file_);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 6);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), 6);
}

TEST_F(HighScoreFile, MissingOrUnreadableFileLeavesFreshTablesAndLogsCode15) {
  HighScoreTables[1][0] = {"stale", 99};
  LoadHighScoresFrom(dir_.File("absent.dat"));
  EXPECT_EQ(HighScoreTables[1][0].Name, "empty");
  EXPECT_EQ(HighScoreTables[1][0].Score, 0);

  HighScoreTables[1][0] = {"stale", 99};
  // A folder path can be opened but not read, so the load takes the same fallback as a missing
  // file.
  LoadHighScoresFrom(dir_.Path().string());  // a folder opens but cannot be read
  EXPECT_EQ(HighScoreTables[1][0].Name, "empty");
  EXPECT_EQ(HighScoreTables[1][0].Score, 0);

  const std::string log = LogText();
  const std::string line = "ERROR: code = 15 comment: top10 file not found";
  const size_t first = log.find(line);
  ASSERT_NE(first, std::string::npos);
  // Each failed load logs once, so the line must appear twice.
  EXPECT_NE(log.find(line, first + 1), std::string::npos);
}

TEST_F(HighScoreFile, FileEndingEarlyGivesRowOneAnEmptyName) {
  // Only the EASY table, then nothing: NORMAL and HARD read past the end.
  WriteFileText(file_, Line("a|b") + Line("10|5"));
  // Row 1 of the two unread tables gets an empty name and score 0, while their other rows keep
  // "empty".
  LoadHighScoresFrom(file_);
  EXPECT_EQ(HighScoreTables[0][0].Name, "a");
  EXPECT_EQ(HighScoreTables[0][1].Score, 5);
  EXPECT_EQ(HighScoreTables[0][2].Name, "empty");
  for (int t : {1, 2}) {
    EXPECT_EQ(HighScoreTables[t][0].Name, "");
    EXPECT_EQ(HighScoreTables[t][0].Score, 0);
    EXPECT_EQ(HighScoreTables[t][1].Name, "empty");
    EXPECT_EQ(HighScoreTables[t][9].Name, "empty");
  }
}

TEST_F(HighScoreFile, OddPieceCountsNeverReadPastEitherList) {
  // EASY: twelve names, ten scores. NORMAL: five names, two scores ("x7" reads as 0, "12ab" as
  // 12). HARD: names, then the file ends before its scores line.
  WriteFileText(file_, Line("n1|n2|n3|n4|n5|n6|n7|n8|n9|n10|n11|n12") + Line("9|8|7|6|5|4|3|2|1|0") +
                        Line("a|b|c|d|e") + Line("12ab|x7") + Line("h1|h2"));
  LoadHighScoresFrom(file_);
  // Only the first ten of the twelve names are used.
  EXPECT_EQ(HighScoreTables[0][9].Name, "n10");
  EXPECT_EQ(HighScoreTables[0][0].Score, 9);
  // A score is read from its leading digits, so "12ab" gives 12 and "x7" gives 0. Rows without a
  // score piece keep 0.
  EXPECT_EQ(HighScoreTables[1][0].Score, 12);
  EXPECT_EQ(HighScoreTables[1][1].Score, 0);
  EXPECT_EQ(HighScoreTables[1][4].Name, "e");
  EXPECT_EQ(HighScoreTables[1][4].Score, 0);
  EXPECT_EQ(HighScoreTables[1][5].Name, "empty");
  EXPECT_EQ(HighScoreTables[2][1].Name, "h2");
  EXPECT_EQ(HighScoreTables[2][1].Score, 0);
  EXPECT_EQ(HighScoreTables[2][2].Name, "empty");
}

TEST_F(HighScoreFile, BrokenBytesLoadWithoutHarm) {
  std::string junk(200000, '\0');
  for (size_t i = 0; i < junk.size(); ++i) {
    // The bytes come from (i * 7919) mod 251, and every newline is turned into "|" so that the
    // only line break is the one set at byte 150.
    junk[i] = static_cast<char>((i * 7919u) % 251u);
    if (junk[i] == '\n') junk[i] = '|';
  }
  junk[150] = '\n';  // one short line, then one very long one
  WriteFileText(file_, junk);
  LoadHighScoresFrom(file_);
  for (const auto& table : HighScoreTables) {
    // However long the line, a loaded name never exceeds 255 characters.
    for (const auto& row : table) EXPECT_LE(row.Name.size(), 255u);
  }
}

TEST_F(HighScoreFile, FailedSaveKeepsTheOldFile) {
  HighScoreTables[0][0] = {"old", 7};
  ASSERT_TRUE(SaveHighScoresTo(file_));
  const std::string old = ReadFileText(file_);

  // The new tables cannot be written beside the old file: it must survive untouched.
  fs::create_directory(file_ + ".tmp");
  HighScoreTables[0][0] = {"new", 8};
  EXPECT_FALSE(SaveHighScoresTo(file_));
  EXPECT_EQ(ReadFileText(file_), old);

  // A path inside a missing folder also fails, and the failure is logged.
  EXPECT_FALSE(SaveHighScoresTo((dir_.Path() / "no_such_dir" / "top10.dat").string()));
  EXPECT_NE(LogText().find("ERROR: code = 15 comment: can not open top10 file"), std::string::npos);
}

TEST_F(HighScoreFile, AReadOnlyFileIsLeftAsItIs) {
  HighScoreTables[2][0] = {"kept", 70};
  ASSERT_TRUE(SaveHighScoresTo(file_));
  const std::string old = ReadFileText(file_);
  fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

  HighScoreTables[2][0] = {"lost", 80};
  EXPECT_FALSE(SaveHighScoresTo(file_));
  EXPECT_EQ(ReadFileText(file_), old);
  // The failed save against a read-only file leaves no ".tmp" behind.
  EXPECT_FALSE(fs::exists(file_ + ".tmp"));
  EXPECT_NE(LogText().find("ERROR: code = 15 comment: can not open top10 file"), std::string::npos);
  // Write permission is given back, presumably so the temporary folder can be removed afterwards.
  fs::permissions(file_, fs::perms::owner_write, fs::perm_options::add);
}
