// The journals of the top-10 rows: a row keeps its game while it moves down the table, loses
// it when it falls out (the file goes too), and a table changed behind the game's back costs at
// most a mark. "last" is the last game played, named once a name is entered.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/user_files.h"
#include "game/replay_journal.h"
#include "game/replay_keep.h"
#include "game_screen_harness.h"
#include "support/temp_files.h"

namespace {

class ReplayKeep : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = UserFiles;
    UserFiles.ReplaysDir = (dir_.Path() / "replays").string() + "/";
    ForgetRowLinks();
  }
  void TearDown() override {
    ForgetRowLinks();
    UserFiles = saved_;
  }

  // A short game of this score ends, and its player's name goes into the EASY table.
  // (The screen starts and leaves with fresh tables: the fixture keeps its own.)
  void GameIntoTable(const std::string& name, int32_t score) {
    {
      TGameScreenHarness screen(static_cast<uint32_t>(score));
      screen.field.NewGame(1, static_cast<uint32_t>(score));
      for (int i = 0; i < 30; ++i) screen.Frame(166);
      GameState.Score = score;
      JournalEndGame(screen.field, /*finished=*/true);
    }
    const int place = FindPlace(tables_[0], score);
    ASSERT_GE(place, 0);
    InsertAtPlace(tables_[0], place, HighScoreEntry{name, score});
    HighScoreTables = tables_;
    ASSERT_TRUE(KeepRowJournal(1, place));
    DropUnlinkedJournals();
  }

  size_t RowFiles() const {
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path() / "replays"))
      count += entry.path().filename().string().rfind("row-", 0) == 0;
    return count;
  }

  bftest::TTempDir dir_{"bf_replays"};
  TUserFiles saved_;
  std::array<THighScoreTable, 3> tables_;
};

TEST_F(ReplayKeep, ARowKeepsItsGameWhileItMovesDownAndLosesItWhenItFallsOut) {
  GameIntoTable("Ann", 500);
  const std::string ann = RowJournalPath(0, 0);
  ASSERT_FALSE(ann.empty());
  for (int row = 1; row < 10; ++row) EXPECT_TRUE(RowJournalPath(0, row).empty()) << "the empty row " << row + 1;
  EXPECT_TRUE(std::filesystem::exists(UserFiles.ReplaysDir + "last"));
  for (int i = 1; i <= 9; ++i) {
    GameIntoTable("Bob" + std::to_string(i), 500 + 100 * i);
    EXPECT_EQ(RowJournalPath(0, i), ann) << "Ann's row is row " << i + 1 << " now";
    EXPECT_FALSE(RowJournalPath(0, 0).empty());
  }
  EXPECT_EQ(RowFiles(), 10u);
  // The links are read back from rows.txt as a new start would.
  ForgetRowLinks();
  EXPECT_EQ(RowJournalPath(0, 9), ann);
  GameIntoTable("Cid", 2000);  // Ann's row falls out of the table, and her journal goes
  EXPECT_FALSE(std::filesystem::exists(ann));
  EXPECT_EQ(RowFiles(), 10u);
  for (int row = 0; row < 10; ++row) EXPECT_FALSE(RowJournalPath(0, row).empty()) << row;
  EXPECT_TRUE(RowJournalPath(1, 0).empty());  // the other tables have none
}

TEST_F(ReplayKeep, ATableChangedElsewhereLosesOnlyTheMarksOfRowsThatChanged) {
  GameIntoTable("Ann", 500);
  GameIntoTable("Bob", 700);
  HighScoreTables[0][1].Score = 501;  // another build, or a hand, changed Ann's row
  EXPECT_FALSE(RowJournalPath(0, 0).empty());
  EXPECT_TRUE(RowJournalPath(0, 1).empty());
  // A damaged rows.txt is read as far as it makes sense; nothing else is touched.
  std::ofstream(UserFiles.ReplaysDir + "rows.txt") << "garbage\n0 700 ../../etc/passwd Bob\n0 x y\n";
  ForgetRowLinks();
  EXPECT_TRUE(RowJournalPath(0, 0).empty());
  EXPECT_EQ(RowFiles(), 2u);
}

}  // namespace
