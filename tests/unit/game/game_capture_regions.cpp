// The capture after a finished line: which sides are revealed, what caught balls score, the
// two ways to win a round, the queries it rests on, and how regions reveal and draw.
#include <cmath>

#include "game/infowin.h"
#include "game_field_fixture.h"
#include "render/genRecordingBackend.h"

namespace {

class CaptureTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    StartGame(2);  // NORMAL: 92 % wins
    EmptyList(field_->Balls);
    GameState.Score = 0;
    GameState.TimeLeft = 523456;  // 52 whole seconds left: a bonus of 520
  }
  // Finishes a line the way a growing line does: into Lines, then the capture.
  bool Finish(float x1, float y1, float x2, float y2) {
    AddFinishedLine(x1, y1, x2, y2);
    return field_->CaptureRegions(x1, y1, x2, y2);
  }
};

TEST_F(CaptureTest, OnlyTheSideWithFewerThanTwoBallsIsRevealed) {
  for (const float y : {-30.0f, -10.0f, 10.0f, 30.0f}) AddBall(-20, y);
  EXPECT_FALSE(Finish(0, 44, 0, -44));
  ASSERT_EQ(field_->Regions.Count(), 1);
  const TFreePart* r = field_->Regions.At(0);
  EXPECT_EQ(r->Left, 0.0f);
  EXPECT_EQ(r->Top, 44.0f);
  EXPECT_EQ(r->Right, 35.0f);
  EXPECT_EQ(r->Bottom, -44.0f);
  EXPECT_FALSE(r->WholeField);
  EXPECT_EQ(GameState.Score, 308);  // round(35 x 88 / 10)
  EXPECT_EQ(sounds_.PlayCount("bexp"), 0);
}

TEST_F(CaptureTest, ASideWithOneBallIsRevealedAndTheBallExplodesForPoints) {
  for (const float y : {-30.0f, 0.0f, 30.0f}) AddBall(-20, y);
  TBALL* caught = AddBall(20, 0);
  caught->Speed = 1.1f;  // width 6: round(10 x 3 x 1.1) = 33
  EXPECT_FALSE(Finish(0, 44, 0, -44));
  EXPECT_TRUE(caught->Exploding);
  EXPECT_EQ(GameState.Score, 308 + 33);
  EXPECT_EQ(sounds_.PlayCount("bexp"), 1);
  EXPECT_EQ(field_->CountLiveBalls(), 3);
  // The caught ball bursts and leaves in the next update.
  field_->Update(160);
  EXPECT_EQ(field_->Balls.Count(), 3);
}

TEST_F(CaptureTest, SidesAreBoundedByTheNearestLinesSpanningTheNewLine) {
  AddFinishedLine(-35, 10, 35, 10);
  AddFinishedLine(-10, 44, -10, 10);  // spans the new line below
  AddFinishedLine(20, 44, 20, 30);    // too short: ignored
  for (const float x : {-30.0f, -20.0f}) AddBall(x, 20);
  for (const float x : {-30.0f, -20.0f}) AddBall(x, -20);
  EXPECT_FALSE(Finish(5, 44, 5, 10));  // between y = 44 and y = 10
  ASSERT_EQ(field_->Regions.Count(), 2);
  const TFreePart* left = field_->Regions.At(0);
  const TFreePart* right = field_->Regions.At(1);
  EXPECT_EQ(left->Left, -10.0f);
  EXPECT_EQ(left->Right, 5.0f);
  EXPECT_EQ(right->Left, 5.0f);
  EXPECT_EQ(right->Right, 35.0f);
  EXPECT_EQ(right->Top, 44.0f);
  EXPECT_EQ(right->Bottom, 10.0f);

  // Horizontal: the nearest horizontal lines above and below spanning it.
  EmptyList(field_->Regions);
  EXPECT_FALSE(Finish(-35, 0, 35, 0));
  // Up to the line at y = 10 there is no ball; down to the bottom wall there are two.
  ASSERT_EQ(field_->Regions.Count(), 1);
  const TFreePart* above = field_->Regions.At(0);
  EXPECT_EQ(above->Top, 10.0f);
  EXPECT_EQ(above->Bottom, 0.0f);
  EXPECT_EQ(above->Left, -35.0f);
  EXPECT_EQ(above->Right, 35.0f);
}

TEST_F(CaptureTest, CatchingTheLastBallWinsWithTheWholePictureAndTheTimeBonus) {
  AddBall(-30, 0)->Speed = 1.0f;
  AddFinishedLine(0, 44, 0, -44);
  AddFinishedLine(-35, 20, 0, 20);
  GameState.Score = 1000;
  EXPECT_TRUE(Finish(-25, 20, -25, -44));  // the ball is alone on the left
  ASSERT_EQ(field_->Regions.Count(), 1);
  EXPECT_TRUE(field_->Regions.At(0)->WholeField);
  EXPECT_TRUE(field_->Lines.Empty());
  // left part round(10 x 64 / 10) = 64, right part round(25 x 64 / 10) = 160, the ball
  // round(10 x 3 x 1) = 30, the whole field 616, and 52 seconds x 10.
  EXPECT_EQ(GameState.Score, 1000 + 64 + 160 + 30 + 616 + 520);
  EXPECT_EQ(sounds_.PlayCount("ma"), 1);
  field_->MeasureRegions();
  EXPECT_EQ(std::lround(GameState.RegionArea / 6160 * 100), 100);
  EXPECT_EQ(GameState.FrozenPercent, -1);
}

TEST_F(CaptureTest, ARevealOfExactlyTheGoalAfterRoundingWinsAndOneLessDoesNot) {
  struct Case {
    float lineX;  // the right side (revealed) is 35 - lineX wide
    bool wins;
    int32_t percent;
  };
  // 64.4 x 88 is exactly 92.0 % of the field, 63.7 x 88 is 91.0 %, 64.75 x 88 is 92.5 % (even: 92).
  for (const Case c : {Case{-29.4f, true, 92}, Case{-28.7f, false, 91}, Case{-29.75f, true, 92}}) {
    SCOPED_TRACE(c.lineX);
    EmptyList(field_->Regions);
    EmptyList(field_->Balls);
    EmptyList(field_->Lines);
    for (const float x : {-35.0f, 35.0f}) AddFinishedLine(x, 44, x, -44);
    AddBall(-34, 30);
    AddBall(-34, -30);
    GameState.Score = 0;
    GameState.FrozenPercent = -1;
    const bool won = Finish(c.lineX, 44, c.lineX, -44);
    EXPECT_EQ(won, c.wins);
    if (c.wins) {
      EXPECT_EQ(GameState.FrozenPercent, c.percent);
      EXPECT_TRUE(field_->Balls.Empty());  // the rest vanish, unpaid
      EXPECT_TRUE(field_->Lines.Empty());
      ASSERT_EQ(field_->Regions.Count(), 1);
      EXPECT_TRUE(field_->Regions.At(0)->WholeField);
      const int32_t side = static_cast<int32_t>(std::nearbyint((35 - c.lineX) * 88 / 10));
      EXPECT_EQ(GameState.Score, side + 616 + 520);
      EXPECT_EQ(sounds_.PlayCount("bexp"), 0);
    } else {
      EXPECT_EQ(GameState.FrozenPercent, -1);
      EXPECT_EQ(field_->Balls.Count(), 2);
      EXPECT_EQ(field_->Regions.Count(), 1);
    }
  }
}

// 92.5 % rounds to 92: on HARD that is no win, and the info window must not show it as one
// either, or the clock would stop in a round that goes on.
TEST_F(CaptureTest, AHalfPercentShortOfTheGoalNeitherWinsNorStopsTheClock) {
  GameState.WinPercent = 93;
  AddBall(-34, 30);
  AddBall(-34, -30);
  EXPECT_FALSE(Finish(-29.75f, 44, -29.75f, -44));  // 64.75 x 88 = 5698, exactly 92.5 %
  EXPECT_EQ(GameState.FrozenPercent, -1);
  EXPECT_EQ(field_->Balls.Count(), 2);

  TInfoWin info;
  field_->InfoWindow = &info;
  info.Update(160);
  EXPECT_EQ(info.TargetPercent, 92);
  const int64_t before = GameState.TimeLeft;
  FreezeBalls();
  Frame(160);
  EXPECT_EQ(GameState.TimeLeft, before - 160);
  field_->InfoWindow = nullptr;
}

TEST_F(CaptureTest, RevealedRegionsAndLinesTakeHalfAUnitAroundThem) {
  field_->AddRegion(0, 10, 10, 0);
  AddFinishedLine(-20, 44, -20, -44);
  AddFinishedLine(-35, -20, 0, -20);
  struct Case {
    float x, y;
    bool revealed, onLine;
  };
  const Case cases[] = {
      {5, 5, true, false},         {10.5f, 5, true, false},    {10.6f, 5, false, false},
      {-0.5f, -0.5f, true, false}, {5, 10.6f, false, false},   {-20.5f, 0, false, true},
      {-19.4f, 0, false, false},   {-10, -19.5f, false, true}, {0.5f, -20, false, false},
      {-27, 44.4f, false, true},  // the top wall
  };
  for (const Case& c : cases) {
    EXPECT_EQ(field_->InRevealedRegion(c.x, c.y), c.revealed) << c.x << ", " << c.y;
    EXPECT_EQ(field_->OnLine(c.x, c.y), c.onLine) << c.x << ", " << c.y;
  }
  // Regions score a tenth of their area, rounded half to even.
  struct Area {
    float w, h;
    int32_t points;
  };
  for (const Area a : {Area{10, 10, 10}, Area{1, 5, 0}, Area{3, 5, 2}, Area{5, 5, 2}, Area{7, 5, 4}}) {
    GameState.Score = 0;
    field_->AddRegion(-30, 40, -30 + a.w, 40 - a.h);
    EXPECT_EQ(GameState.Score, a.points) << a.w << " x " << a.h;
  }
}

TEST_F(CaptureTest, BallsAreCountedStrictlyInside) {
  AddBall(0, 0);
  AddBall(10, 0);
  EXPECT_EQ(field_->CountBallsIn(-1, 1, 10, -1), 1);
  EXPECT_EQ(field_->CountBallsIn(-1, 1, 10.1f, -1), 2);
  EXPECT_EQ(field_->CountBallsIn(0, 1, 20, -1), 1);
  EXPECT_EQ(field_->CountBallsIn(-5, 0, 20, -1), 0);
}

TEST_F(CaptureTest, ARegionFadesInOverASecondAndThenCountsAsRevealed) {
  field_->AddRegion(0, 44, 35, -44);
  TFreePart* r = field_->Regions.At(0);
  r->Update(5000);
  EXPECT_EQ(r->Alpha, 0.5f);
  r->Update(5000);
  EXPECT_EQ(r->Alpha, 1.0f);
  EXPECT_FALSE(r->Complete);
  EXPECT_EQ(field_->MeasureRegions(), 0.0f);
  r->Update(160);  // the first update after reaching 1
  EXPECT_TRUE(r->Complete);
  EXPECT_EQ(r->Alpha, 1.0f);
  field_->AddRegion(-35, 44, 0, 0);
  EXPECT_FLOAT_EQ(field_->MeasureRegions(), 35 * 88);
  EXPECT_FLOAT_EQ(GameState.RegionArea, 35 * 88 + 35 * 44);
}

TEST_F(CaptureTest, TheWholeFieldHoldsFadesOutSparklesAndAsksForTheNextPicture) {
  field_->AddRegion(-35, 44, 35, -44);
  TFreePart* whole = field_->Regions.At(0);
  ASSERT_TRUE(whole->WholeField);
  const int particles = particles_->LiveParticles();
  int frame = 0;
  int fadeStart = -1;
  for (; frame < 1000 && !whole->Complete; ++frame) {
    whole->Update(160);
    if (fadeStart < 0 && whole->FadingOut) {
      fadeStart = frame;
      EXPECT_EQ(whole->Alpha, 3.5f);
    }
  }
  EXPECT_EQ(fadeStart, 62);  // past alpha 1 after 63 frames of 0.016
  EXPECT_TRUE(GameState.NextPictureRequested);
  EXPECT_LT(whole->Alpha, 0.02f);
  EXPECT_NEAR(frame - 1 - fadeStart, 175, 1);  // 3.5 at 0.02 a frame
  EXPECT_GT(particles_->LiveParticles(), particles);
}

TEST_F(CaptureTest, RegionsDrawTheirPartOfThePicture) {
  TRecordingBackend backend;
  SetDrawBackend(&backend);
  GameState.PictureTexture = 77;
  field_->AddRegion(0, 44, 35, 0);
  TFreePart* r = field_->Regions.At(0);
  r->Alpha = 2.0f;
  r->Draw();
  SetDrawBackend(nullptr);
  const auto quads = backend.Quads();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].boundTexture, 77u);
  EXPECT_EQ(quads[0].color, (TColor{1, 1, 1, 1}));  // alpha above 1 shows as 1
  const TQuadCorner expected[4] = {
      {0, 44, -0.5f, 88.0f / 90}, {35, 44, 0, 88.0f / 90}, {35, 0, 0, 44.0f / 90}, {0, 0, -0.5f, 44.0f / 90}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(quads[0].corners[i].x, expected[i].x);
    EXPECT_FLOAT_EQ(quads[0].corners[i].y, expected[i].y);
    EXPECT_FLOAT_EQ(quads[0].corners[i].s, expected[i].s);
    EXPECT_FLOAT_EQ(quads[0].corners[i].t, expected[i].t);
  }
  EXPECT_EQ(backend.GetColor(), (TColor{1, 1, 1, 1}));

  // Without a picture a region draws nothing.
  backend.ClearCalls();
  GameState.PictureTexture = 0;
  field_->AddRegion(-35, 44, 0, 0);
  SetDrawBackend(&backend);
  field_->Regions.At(1)->Draw();
  SetDrawBackend(nullptr);
  EXPECT_TRUE(backend.Quads().empty());
}

}  // namespace
