// The end of a game: the place of its score in the difficulty's table and the name entry.
#include <string>
#include <vector>

#include "game/result_entry.h"
#include "game_panels_fixture.h"

namespace {

void FillRanked(THighScoreTable& table) {
  for (int i = 0; i < 10; ++i) table[i] = {"old" + std::to_string(i + 1), 1000 - 100 * i};
}

}  // namespace

TEST_F(PanelTest, PlaceFollowsTheTableOfTheDifficulty) {
  GameState.Difficulty = 2;
  FillRanked(HighScoreTables[1]);
  struct Case {
    int32_t score;
    int place;
    bool cheer;
  } cases[] = {{600, 4, false}, {1000, 0, true}, {950, 1, true}, {800, 2, true},  {700, 3, false},
               {100, 9, false}, {50, -1, false}, {0, -1, false}, {-20, -1, false}};
  for (const auto& c : cases) {
    sounds_.Clear();
    over_->NameText = "leftover";
    over_->CursorAlpha = 0.2f;
    GameState.Score = c.score;
    over_->PlaceResult();
    EXPECT_EQ(over_->Place, c.place) << c.score;
    EXPECT_EQ(over_->ShownPlace, c.place) << c.score;
    EXPECT_EQ(GameState.NameEntry, c.place >= 0) << c.score;
    EXPECT_EQ(sounds_.PlayCount("cheer"), c.cheer ? 1 : 0) << c.score;
    EXPECT_TRUE(over_->NameText.empty());
    EXPECT_FLOAT_EQ(over_->CursorAlpha, 1.0f);
    EXPECT_TRUE(over_->CursorFadingOut);
  }
  // The table itself changes only when the name is entered.
  EXPECT_EQ(HighScoreTables[1][4].Name, "old5");
}

TEST_F(PanelTest, EnteredNameGoesIntoTheTableAtItsPlace) {
  GameOverWithButtons();
  GameState.Difficulty = 1;
  FillRanked(HighScoreTables[0]);
  GameState.Score = 600;  // equal to row 5: above it
  over_->PlaceResult();
  ASSERT_EQ(over_->Place, 4);

  // The moment the name is done, the app is told to save: the name is in the table by then.
  static std::vector<std::string> saved;
  saved.clear();
  OnResultEntered = [](int difficulty, int place) {
    saved.push_back(std::to_string(difficulty) + ":" + std::to_string(place) + ":" +
                    HighScoreTables[difficulty - 1][place].Name);
  };
  Type("Ren\xE9 B");
  EXPECT_TRUE(saved.empty());
  Key(13);
  OnResultEntered = nullptr;
  EXPECT_EQ(saved, std::vector<std::string>{"1:4:Ren\xE9 B"});
  EXPECT_FALSE(GameState.NameEntry);
  EXPECT_EQ(over_->Place, -1);
  EXPECT_TRUE(over_->NameText.empty());
  EXPECT_EQ(sounds_.PlayCount("ladd"), 1);
  const auto& table = HighScoreTables[0];
  EXPECT_EQ(table[3].Name, "old4");
  EXPECT_EQ(table[4].Name, "Ren\xE9 B");
  EXPECT_EQ(table[4].Score, 600);
  EXPECT_EQ(table[5].Name, "old5");
  EXPECT_EQ(table[9].Name, "old9");                // the old tenth row is gone
  EXPECT_EQ(HighScoreTables[1][0].Name, "empty");  // other difficulties untouched
}

TEST_F(PanelTest, EmptyNameIsStoredAsUnknownAndEscapeFinishesToo) {
  GameOverWithButtons();
  GameState.Difficulty = 3;
  GameState.Score = 10;
  over_->PlaceResult();
  Key(27);
  EXPECT_FALSE(GameState.NameEntry);
  EXPECT_EQ(HighScoreTables[2][0].Name, "Unknown");
  EXPECT_EQ(HighScoreTables[2][0].Score, 10);
  EXPECT_EQ(CurrentScene, nullptr);  // Escape ended the entry, it did not leave the screen
}

TEST_F(PanelTest, NameEntryKeys) {
  struct Case {
    const char* what;
    std::string keys;
    std::string name;
    int le;  // "le" sounds
  } cases[] = {
      {"letters and blanks", "Al B", "Al B", 4},
      {"a point deletes", "abc.", "ab", 3},
      {"backspace deletes", "abc\b\b", "a", 3},
      {"deleting nothing", "..\b", "", 0},
      {"a bar is refused silently", "a|b", "ab", 2},
      {"control codes are refused", std::string("a\x01\tb", 4), "ab", 4},
      {"DEL and C1 codes are refused",
       "a\x7F\x85\x9F"
       "b",
       "ab", 5},
      {"Latin-1 letters are kept", "\xC4\xE9\xFF", "\xC4\xE9\xFF", 3},
      {"at most 26 characters", std::string(30, 'x'), std::string(26, 'x'), 30},
  };
  // Typed one key per frame, or all in one frame (a slow frame, fast typing): every key counts,
  // in the order typed.
  for (const bool oneFrame : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(oneFrame ? "all keys in one frame" : "a key per frame");
      GameOverWithButtons();
      GameState.NameEntry = true;
      over_->Place = 0;
      over_->NameText.clear();
      sounds_.Clear();
      if (oneFrame) {
        TInputRecord frame;
        frame.Typed = c.keys;
        SetFrameInput(frame);
        over_->HandleKeys();
        ClearFrameKeys();
      } else {
        Type(c.keys);
      }
      EXPECT_EQ(over_->NameText, c.name) << c.what;
      EXPECT_EQ(sounds_.PlayCount("le"), c.le) << c.what;
      EXPECT_TRUE(GameState.NameEntry) << c.what;
    }
  }
}

TEST_F(PanelTest, KeysWaitForTheFadeIn) {
  GameOverWithButtons();
  GameState.NameEntry = true;
  over_->Place = 0;
  over_->GameOverFade = 0.9f;
  Key('a');
  EXPECT_TRUE(over_->NameText.empty());
}
