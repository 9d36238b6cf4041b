// The info window: the score and percentage counters, the lives pulse, the time figure and its
// blink, and what Draw prints.
#include <gtest/gtest.h>

#include "engine/genTimer.h"
#include "game/game_state.h"
#include "game/infowin.h"
#include "game_recording_scope.h"

namespace {

int64_t g_counter = 0;
int64_t FakeCounter() {
  return g_counter;
}

class InfoWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    GameState = TGameState{};
    GameState.GetReady = false;
    GameState.Playing = true;
    GameState.TimeLeft = 500000;
    GameState.Lives = 4;
    GameState.WinPercent = 92;
    g_counter = 0;
    SetTimingSource(&FakeCounter, 10000);  // one count per tick
    info_ = std::make_unique<TInfoWin>();
    info_->Font = &font_;
    font_.Color = GameState.TextColour;
  }
  void TearDown() override {
    info_.reset();
    SetTimingSource(nullptr, 0);
    GameState = TGameState{};
  }
  void Frames(int n, uint32_t elapsed = 160) {
    for (int i = 0; i < n; ++i) info_->Update(elapsed);
  }
  std::vector<TPrintedText> Drawn() {
    TRecordingScope scope;
    info_->Draw();
    EXPECT_EQ(font_.Color, GameState.TextColour) << "the font's colour must be put back";
    EXPECT_EQ(scope.Backend().MatrixDepth(), 0);
    return scope.Texts();
  }

  FontObj font_ = MakeProbeFont();
  std::unique_ptr<TInfoWin> info_;
};

}  // namespace

TEST_F(InfoWindow, ScoreCountsTwentyPerFrameAndSnapsWhenClose) {
  GameState.Score = 616;
  Frames(29);
  EXPECT_EQ(info_->DisplayedScore, 580);
  auto texts = Drawn();
  EXPECT_EQ(Printed(texts, "580").Colour, info_->GainColour);
  EXPECT_FLOAT_EQ(Printed(texts, "580").X, -188.0f - 7.4f * 3);
  Frames(1);
  EXPECT_EQ(info_->DisplayedScore, 616);
  EXPECT_EQ(Printed(Drawn(), "616").Colour, GameState.TextColour);

  GameState.Score = 116;  // a lost life: 500 down, counted in red
  Frames(1);
  EXPECT_EQ(info_->DisplayedScore, 596);
  EXPECT_EQ(Printed(Drawn(), "596").Colour, info_->LossColour);
  Frames(24);
  EXPECT_EQ(info_->DisplayedScore, 116);

  GameState.Score = -7;  // the score may go negative
  Frames(6);
  EXPECT_EQ(info_->DisplayedScore, -7);
}

TEST_F(InfoWindow, PercentCountsUpOnePerFrameAndDropsToZeroAtOnce) {
  GameState.RegionArea = 1848.0f;  // 30 % of the field
  Frames(1);
  EXPECT_EQ(info_->TargetPercent, 30);
  EXPECT_EQ(info_->ShownPercent, 1);
  Frames(28);
  EXPECT_EQ(info_->ShownPercent, 29);
  auto texts = Drawn();
  EXPECT_EQ(Printed(texts, "29%").Colour, info_->GainColour);
  Frames(5);
  EXPECT_EQ(info_->ShownPercent, 30);
  EXPECT_EQ(Printed(Drawn(), "30%").Colour, GameState.TextColour);

  // A won round holds the frozen share whatever the regions measure.
  GameState.FrozenPercent = 95;
  GameState.RegionArea = 6160.0f;
  Frames(3);
  EXPECT_EQ(info_->TargetPercent, 95);
  EXPECT_EQ(info_->ShownPercent, 33);

  // The next round empties the regions.
  GameState.FrozenPercent = -1;
  GameState.RegionArea = 0.0f;
  Frames(1);
  EXPECT_EQ(info_->TargetPercent, 0);
  EXPECT_EQ(info_->ShownPercent, 0);
}

// The share shown is the one the capture decides the win with: exact halves go to the even
// neighbour (these areas are exact halves; a float quotient lands just above or below them).
TEST_F(InfoWindow, TargetIsTheFieldShareRoundedHalfToEven) {
  struct Case {
    float area;
    int32_t percent;
  } cases[] = {{0.0f, 0},     {30.8f, 0},    {61.6f, 1},     {154.0f, 2},   {1078.0f, 18},
               {1848.0f, 30}, {2618.0f, 42}, {2926.0f, 48},  {4466.0f, 72}, {4774.0f, 78},
               {5698.0f, 92}, {5729.0f, 93}, {6129.2f, 100}, {6160.0f, 100}};
  for (const auto& c : cases) {
    GameState.RegionArea = c.area;
    Frames(1);
    EXPECT_EQ(info_->TargetPercent, c.percent) << c.area;
    EXPECT_EQ(PercentOfField(c.area), c.percent) << c.area;
  }
}

TEST_F(InfoWindow, CountDownHoldsEverythingAtTheStart) {
  GameState.Score = 800;
  GameState.RegionArea = 3000.0f;
  Frames(5);
  GameState.GetReady = true;
  GameState.Round = 4;
  Frames(1);
  EXPECT_EQ(info_->DisplayedScore, 0);
  EXPECT_EQ(info_->ShownPercent, 0);
  EXPECT_EQ(GameState.Round, 1);
  EXPECT_EQ(GameState.TimeLeft, 0);
}

TEST(InfoWindowTime, MinutesAndTwoDigitSeconds) {
  struct Case {
    int64_t ticks;
    const char* text;
  } cases[] = {{650000, "1:05"}, {90000, "0:09"}, {99999, "0:09"}, {910000, "1:31"},
               {600000, "1:00"}, {0, "0:00"},     {-3, "0:00"},    {6000000, "10:00"}};
  for (const auto& c : cases) EXPECT_EQ(FormatTimeLeft(c.ticks), c.text) << c.ticks;
}

TEST_F(InfoWindow, TimeBlinksRedInTheLastTenSeconds) {
  GameState.TimeLeft = 100000;  // exactly ten seconds: steady
  Frames(1, 50000);
  EXPECT_FALSE(info_->TimeBlink);
  auto steady = FindPrinted(Drawn(), "0:10");
  ASSERT_TRUE(steady);
  EXPECT_EQ(steady->Colour, GameState.TextColour);
  EXPECT_FLOAT_EQ(steady->X, -210.5f);

  GameState.TimeLeft = 90000;
  Frames(1);  // the blink clock has run long: the first toggle is at once
  EXPECT_TRUE(info_->TimeBlink);
  EXPECT_FALSE(FindPrinted(Drawn(), "0:09"));
  Frames(1, 2000);  // exactly 0.2 s: not yet
  EXPECT_TRUE(info_->TimeBlink);
  Frames(1, 1);
  EXPECT_FALSE(info_->TimeBlink);
  auto red = FindPrinted(Drawn(), "0:09");
  ASSERT_TRUE(red);
  EXPECT_EQ(red->Colour, info_->LossColour);

  Frames(1, 2001);
  EXPECT_TRUE(info_->TimeBlink);
  GameState.GameOver = true;  // the game-over screen always shows the time
  EXPECT_TRUE(FindPrinted(Drawn(), "0:09"));
}

TEST_F(InfoWindow, OneLifeLeftPulsesRed) {
  GameState.Round = 2;
  GameState.Lives = 1;
  Frames(1, 2500);
  EXPECT_FLOAT_EQ(info_->LivesAlpha, 0.5f);
  auto lives = FindPrinted(Drawn(), "1");
  ASSERT_TRUE(lives);
  EXPECT_EQ(lives->Colour, (TColor{1.0f, 0.0f, 0.0f, 0.5f}));
  Frames(1, 3000);  // below 0: turns
  EXPECT_FALSE(info_->LivesFadingOut);
  Frames(1, 100);  // a shorter frame right after the turn keeps rising
  EXPECT_FALSE(info_->LivesFadingOut);
  Frames(1, 6000);
  EXPECT_TRUE(info_->LivesFadingOut);

  GameState.Lives = 3;
  Frames(1);
  EXPECT_FLOAT_EQ(info_->LivesAlpha, 1.0f);
  EXPECT_EQ(Printed(Drawn(), "3").Colour, GameState.TextColour);
}

TEST_F(InfoWindow, GoalAlwaysAndTimeBonusOnceTheRoundIsWon) {
  auto texts = Drawn();
  auto goal = FindPrinted(texts, "92% FOR WIN");
  ASSERT_TRUE(goal);
  // Centred at x -37 of the scene, at y -32, large enough for 9 pixels on a 1280x800 screen.
  const float unit = 0.2f * goal->ScaleX;  // scene units per font unit
  EXPECT_GE(goal->ScaleX, 0.6f);
  EXPECT_NEAR(goal->SceneX + unit * 7.4f * 11, -37.0f, 1e-3f);
  EXPECT_NEAR(goal->SceneY, -32.0f, 1e-3f);
  EXPECT_EQ(goal->Colour, (TColor{1, 1, 1, 1}));
  EXPECT_FALSE(FindPrinted(texts, "TIME BONUS"));

  GameState.FrozenPercent = 93;
  Frames(1);
  texts = Drawn();
  auto bonus = FindPrinted(texts, "TIME BONUS");
  ASSERT_TRUE(bonus);
  EXPECT_NEAR(bonus->SceneX + unit * 7.4f * 10, -37.0f, 1e-3f);
  EXPECT_NEAR(bonus->SceneY, 34.0f, 1e-3f);
  // The share is shown as a gain from the moment the round is won.
  EXPECT_EQ(Printed(texts, "1%").Colour, info_->GainColour);
}
