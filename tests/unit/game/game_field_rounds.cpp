// The course of a game on a bare field: the count-down, what every round starts with, the
// clock, the pause toggle, the pause on losing activation, and when a won round advances.
#include <cmath>
#include <numbers>
#include <set>
#include "support/frame_input.h"

#include "game/infowin.h"
#include "game_field_fixture.h"
#include "sound/genSounds.h"

namespace {

// The count-down is measured in ticks, at 10,000 per second. Each of these four 10,000-tick frames
// leaves GetReady set, because the round starts only once the sum goes past 40,000 and not when it
// reaches it.
TEST_F(FieldTest, CountDownStartsTheRoundInTheFirstFramePastFourSeconds) {
  field_->NewGame(1);
  sounds_.Clear();
  for (int i = 0; i < 4; ++i) {
    GameState.Score = 55;  // the count-down holds the score at 0 and the round at 1
    GameState.Round = 3;
    Frame(10000);
    EXPECT_TRUE(GameState.GetReady) << "frame " << i;
    EXPECT_EQ(GameState.Score, 0);
    EXPECT_EQ(GameState.Round, 1);
  }
  // Four frames of 10,000 ticks add up to exactly 40,000, the limit itself.
  EXPECT_EQ(field_->GetReadyTicks, 40000u);
  EXPECT_EQ(sounds_.PlayCount("bon"), 3);  // as seconds 1, 2 and 3 begin, not at 4
  EXPECT_EQ(sounds_.PlayCount("rgo"), 0);

  // One more tick brings the sum to 40,001, which is past the limit, so StartRound runs. On
  // difficulty 1, round 1 that gives four balls and the single "rgo".
  Frame(1);
  EXPECT_FALSE(GameState.GetReady);
  EXPECT_TRUE(GameState.Playing);
  EXPECT_EQ(sounds_.PlayCount("rgo"), 1);
  EXPECT_EQ(sounds_.PlayCount("bon"), 3);
  EXPECT_EQ(field_->Balls.Count(), 4);
}

TEST_F(FieldTest, CountDownWithShortFramesSoundsOncePerSecond) {
  field_->NewGame(2);
  sounds_.Clear();
  int frames = 0;
  // The 1000-frame guard ends the loop even if the count-down never finishes, so the count check
  // below fails instead of hanging.
  while (GameState.GetReady && frames < 1000) {
    Frame(160);
    ++frames;
  }
  EXPECT_EQ(frames, 251);  // 250 frames make exactly 40,000 ticks, which is not past it
  EXPECT_EQ(sounds_.PlayCount("bon"), 3);
}

// fewestBalls and mostBalls bound the random ball count, both ends included. ticks is the exact
// TimeLeft the round must start with.
struct RoundCase {
  uint8_t difficulty;
  uint8_t round;
  int fewestBalls, mostBalls;
  int64_t ticks;
};

TEST_F(FieldTest, RoundsStartWithBallsTimeLivesAndSpeedsOfDifficultyAndRound) {
  // Each row sets a difficulty and a round. The expected times fall as the difficulty rises and
  // shift with the round, for example 960,000 ticks for difficulty 1, round 1 but 840,000 for
  // difficulty 3, round 4.
  const RoundCase cases[] = {
      {1, 1, 4, 4, 960000}, {1, 2, 5, 5, 950000},  {1, 3, 5, 5, 950000},  {2, 1, 5, 6, 910000},
      {3, 1, 6, 8, 860000}, {3, 4, 8, 10, 840000}, {2, 9, 9, 10, 870000},
  };
  for (const RoundCase& c : cases) {
    std::set<int> counts;
    // Forty seeds are enough for every count in the range to turn up at least once, which the
    // check after the loop demands.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      SCOPED_TRACE(::testing::Message()
                   << "difficulty " << int{c.difficulty} << " round " << int{c.round} << " seed " << seed);
      GameState.Seed = seed;
      GameState.Difficulty = c.difficulty;
      GameState.Round = c.round;
      // Cleared as the end of the count-down leaves it, so StartRound begins a running round.
      GameState.GetReady = false;
      field_->StartRound();
      const int n = field_->Balls.Count();
      counts.insert(n);
      ASSERT_GE(n, c.fewestBalls);
      ASSERT_LE(n, c.mostBalls);
      EXPECT_EQ(GameState.TimeLeft, c.ticks);
      // The lives, the goal and the line speed depend only on the difficulty. For difficulty 3
      // that gives 3 lives, a goal of 93 percent and line speed 3.
      EXPECT_EQ(GameState.Lives, 6 - c.difficulty);
      EXPECT_EQ(GameState.WinPercent, 90 + c.difficulty);
      EXPECT_FLOAT_EQ(GameState.LineSpeed, 6.0f - c.difficulty);
      EXPECT_TRUE(GameState.Playing);
      // For difficulty 3, round 4: slowest = 1 + 4/30 ≈ 1.133 and fastest ≈ 1.133 + 3/8 = 1.508.
      // Each TargetSpeed must lie in [slowest, fastest).
      const float slowest = 1.0f + c.round / 30.0f;
      const float fastest = slowest + c.difficulty / 8.0f;
      for (int k = 0; k < n; ++k) {
        const TBALL* ball = BallAt(k);
        // Every ball bursts out of the centre at speed 10, and TargetSpeed is the slower speed it
        // settles to.
        EXPECT_EQ(ball->Speed, 10.0f);
        EXPECT_GE(ball->TargetSpeed, slowest);
        EXPECT_LT(ball->TargetSpeed, fastest);
        EXPECT_EQ(ball->X, 0.0f);
        EXPECT_EQ(ball->Y, 0.0f);
        // An even star: ball k leaves at k times 2 pi / n.
        const float angle = 2.0f * std::numbers::pi_v<float> * k / n;
        // With n = 4, ball 1 leaves at pi/2, so its direction is (0, 1).
        EXPECT_NEAR(ball->Direction.x, std::cos(angle), 1e-5);
        EXPECT_NEAR(ball->Direction.y, std::sin(angle), 1e-5);
      }
    }
    // The random part of the count really varies with the seed.
    EXPECT_EQ(static_cast<int>(counts.size()), c.mostBalls - c.fewestBalls + 1);
  }
}

TEST_F(FieldTest, EveryRoundStartsWithTheFourWallsAndNothingElse) {
  StartGame(2);
  AddFinishedLine(0, 44, 0, -44);
  // A revealed right half and a growing line, which NextRound must clear away.
  field_->AddRegion(0, 44, 35, -44);
  field_->StartLine(TLineDirection::Horizontal, -10, 10);
  GameState.Score = 1234;
  field_->NextRound();

  ASSERT_EQ(field_->Lines.Count(), 4);
  // The walls in order are top, bottom, left and right, around a field from -35 to 35 across and
  // from -44 to 44 up.
  const float walls[4][4] = {{-35, 44, 35, 44}, {-35, -44, 35, -44}, {-35, 44, -35, -44}, {35, 44, 35, -44}};
  for (int i = 0; i < 4; ++i) {
    const TLINE* line = field_->Lines.At(i);
    EXPECT_EQ(line->X1, walls[i][0]);
    EXPECT_EQ(line->Y1, walls[i][1]);
    EXPECT_EQ(line->X2, walls[i][2]);
    EXPECT_EQ(line->Y2, walls[i][3]);
  }
  EXPECT_TRUE(field_->Regions.Empty());
  EXPECT_TRUE(field_->GrowingLines.Empty());
  EXPECT_EQ(GameState.Round, 2);
  EXPECT_EQ(GameState.Score, 1234);  // only round 1 starts from 0
  // StartGame cleared the sounds, so this single "rgo" comes from the round that NextRound began.
  EXPECT_EQ(sounds_.PlayCount("rgo"), 1);
}

TEST_F(FieldTest, StartRoundShowsTheScoreAtOnceAndStopsTheTimeBlink) {
  TInfoWin info;
  field_->InfoWindow = &info;
  info.DisplayedScore = 10;
  info.TimeBlink = true;
  GameState.Round = 2;
  GameState.Score = 4321;
  GameState.GetReady = false;
  // StartRound fills in the info window at once rather than letting it count up.
  field_->StartRound();
  EXPECT_EQ(info.DisplayedScore, 4321);
  EXPECT_FALSE(info.TimeBlink);
}

TEST_F(FieldTest, TimeReachingExactlyZeroLeavesTheRoundRunning) {
  StartGame(1);
  FreezeBalls();
  // Exactly one frame's worth of time, so the next frame brings TimeLeft to 0 and not below it.
  GameState.TimeLeft = 160;
  Frame(160);
  EXPECT_EQ(GameState.TimeLeft, 0);
  EXPECT_TRUE(GameState.Playing);
  EXPECT_FALSE(GameState.GameOver);

  // One more tick takes the clock below zero, which ends the game. The game-over fade starts from
  // 0.
  Frame(1);
  EXPECT_TRUE(GameState.GameOver);
  EXPECT_FALSE(GameState.Playing);
  EXPECT_EQ(over_->GameOverFade, 0.0f);
}

TEST_F(FieldTest, ClockStopsOnceTheShownPercentageReachesTheGoal) {
  StartGame(2);  // WinPercent 92
  FreezeBalls();
  TInfoWin info;
  field_->InfoWindow = &info;
  struct Case {
    int32_t target;
    int64_t spent;
  };
  // When the target is below WinPercent 92 (91 or 0), a frame costs its 160 ticks. At 92 or above
  // the clock stands still.
  for (const Case c : {Case{91, 160}, Case{92, 0}, Case{100, 0}, Case{0, 160}}) {
    info.TargetPercent = c.target;
    const int64_t before = GameState.TimeLeft;
    Frame(160);
    EXPECT_EQ(before - GameState.TimeLeft, c.spent) << "target " << c.target;
  }
  // A bare field (no info window) reads the frozen percentage the same way.
  field_->InfoWindow = nullptr;
  // The frozen 93 is at or above the goal of 92, so the clock stops just as it does with the info
  // window.
  GameState.FrozenPercent = 93;
  const int64_t before = GameState.TimeLeft;
  Frame(160);
  EXPECT_EQ(GameState.TimeLeft, before);
}

// The keyboard pass of one frame with this key; the next frame starts without it.
void KeyFrame(TField& field, uint8_t key) {
  SetKey(key);
  field.HandleKeys();
  // Cleared so the key counts for this keyboard pass only.
  ClearFrameKeys();
}

TEST_F(FieldTest, PauseKeysToggleOneFrameAfterTheKey) {
  // Key 27 is Escape, and each key in the list goes through the same toggle cycle.
  for (const uint8_t key : {uint8_t{27}, uint8_t{'p'}, uint8_t{'P'}, uint8_t{19}}) {
    SCOPED_TRACE(int{key});
    StartGame(1);
    // The key frame itself changes nothing. The pause follows in the next pass.
    KeyFrame(*field_, key);
    EXPECT_TRUE(GameState.Playing);
    KeyFrame(*field_, 0);
    EXPECT_FALSE(GameState.Playing);
    KeyFrame(*field_, 0);
    EXPECT_FALSE(GameState.Playing);
    KeyFrame(*field_, key);
    KeyFrame(*field_, 0);
    EXPECT_TRUE(GameState.Playing);
  }
  // A key that is not on the list leaves the round running.
  KeyFrame(*field_, 'x');
  KeyFrame(*field_, 0);
  EXPECT_TRUE(GameState.Playing);
}

TEST_F(FieldTest, PauseKeyClosesAnOpenQuestionBackToThePauseMenu) {
  StartGame(1);
  // This sound plays while the question is open, and closing the question must stop it exactly
  // once.
  PlaySound("test");
  GameState.Playing = false;
  pause_->ExitConfirm = true;
  KeyFrame(*field_, 27);
  KeyFrame(*field_, 0);
  EXPECT_FALSE(GameState.Playing);
  EXPECT_FALSE(pause_->ExitConfirm);
  EXPECT_EQ(sounds_.StopCount("test"), 1);
}

TEST_F(FieldTest, PauseKeyDuringTheCountDownDoesNotKeepTheFirstRoundFromRunning) {
  field_->NewGame(1);
  KeyFrame(*field_, 'p');
  KeyFrame(*field_, 0);
  EXPECT_FALSE(GameState.Playing);
  // Five 10,000-tick frames make 50,000 ticks, past the 40,000 count-down, even though the pause
  // key was pressed during it.
  for (int i = 0; i < 5; ++i) Frame(10000);
  EXPECT_TRUE(GameState.Playing);
  EXPECT_FALSE(GameState.GetReady);
}

TEST_F(FieldTest, PauseKeyDoesNotResumeARoundBehindTheGameOverScreen) {
  StartGame(1);
  field_->EndGame();
  // The fade is halfway in, so the game-over screen already covers the round.
  over_->GameOverFade = 0.5f;
  KeyFrame(*field_, 27);
  KeyFrame(*field_, 0);
  EXPECT_FALSE(GameState.Playing);
  EXPECT_TRUE(GameState.GameOver);
}

TEST_F(FieldTest, APausedRoundStandsStillAndSilencesTheGrowingLine) {
  StartGame(1);
  Frame(160);
  field_->StartLine(TLineDirection::Vertical, 10, 0);
  GameState.Playing = false;
  const float x = BallAt(0)->X;
  const float up = Growing()->ExtendUp;
  const int64_t time = GameState.TimeLeft;
  Frame(160);
  Frame(160);
  EXPECT_EQ(BallAt(0)->X, x);
  EXPECT_EQ(Growing()->ExtendUp, up);
  EXPECT_EQ(GameState.TimeLeft, time);
  // Silenced in the first paused frame; the second frame's stop finds nothing of it to stop.
  EXPECT_EQ(sounds_.StopCount("dgo"), 1);
}

TEST_F(FieldTest, LosingActivationPausesOnlyARunningRound) {
  StartGame(1);
  field_->StartLine(TLineDirection::Vertical, 10, 0);
  // The growing line's "dgo" sound is stopped together with the round.
  field_->PauseForDeactivation();
  EXPECT_FALSE(GameState.Playing);
  EXPECT_EQ(sounds_.StopCount("dgo"), 1);

  field_->NewGame(1);  // count-down: nothing to pause
  field_->PauseForDeactivation();
  EXPECT_TRUE(GameState.Playing);
  EXPECT_TRUE(GameState.GetReady);
}

TEST_F(FieldTest, WonRoundAdvancesInTheFrameAfterTheWholeRevealCompletes) {
  // Paths that cannot load still fill the two-entry list that PictureIndex steps through.
  PictureList = {"/nonexistent/one.tga", "/nonexistent/two.tga"};
  StartGame(1);
  const int firstPicture = GameState.PictureIndex;
  OnlyBall(-30, 0);
  FreezeBalls();
  field_->StartLine(TLineDirection::Vertical, -10, 0);  // field x = -20: one ball on its left
  int frames = 0;
  while (!field_->GrowingLines.Empty() && frames < 1000) {
    Frame(160);
    ++frames;
  }
  // Closing off the only ball's side reveals the whole field as one region, and the field's lines
  // are taken away.
  ASSERT_EQ(field_->Regions.Count(), 1);
  const TFreePart* whole = field_->Regions.At(0);
  EXPECT_TRUE(whole->WholeField);
  EXPECT_TRUE(field_->Lines.Empty());

  int completeFrame = -1;
  // The loop keeps going until NextRound moves the game to round 2, with 1000 frames as the guard.
  for (frames = 0; frames < 1000 && GameState.Round == 1; ++frames) {
    Frame(160);
    if (completeFrame < 0 && !field_->Regions.Empty() && field_->Regions.At(0)->Complete) {
      completeFrame = frames;
      // The next picture is loaded at the end of the frame that completed the reveal.
      EXPECT_EQ(GameState.PictureIndex, (firstPicture + 1) % 2);
      EXPECT_FALSE(GameState.NextPictureRequested);
      EXPECT_EQ(GameState.Round, 1);
    }
  }
  ASSERT_GE(completeFrame, 0);
  // frames - 1 is the index of the frame that advanced the round, which must be the frame right
  // after the completing one.
  EXPECT_EQ(frames - 1, completeFrame + 1);
  // About 1 s in, 2 s held, 0.78 s out.
  EXPECT_NEAR(completeFrame * 160, 37800, 800);
  EXPECT_EQ(GameState.Round, 2);
  EXPECT_EQ(field_->Lines.Count(), 4);
  // Round 2 on difficulty 1 always starts with five balls, as in the RoundCase table.
  EXPECT_EQ(field_->Balls.Count(), 5);
}

TEST_F(FieldTest, RoundDoesNotAdvanceWhileABallIsLeft) {
  StartGame(1);
  OnlyBall(-30, 0);
  FreezeBalls();
  // The whole field is revealed even though a ball is still inside it.
  field_->AddRegion(-35, 44, 35, -44);
  for (int i = 0; i < 500; ++i) Frame(160);
  EXPECT_TRUE(field_->Regions.At(0)->Complete);
  EXPECT_EQ(GameState.Round, 1);
}

}  // namespace
