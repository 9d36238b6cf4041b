// Balls: what a new ball is like, the motion step, the clamp into the field, bouncing off walls
// and finished lines (also for zero and very long frames), and touching the growing line.
#include <cmath>
#include <set>

#include "game_field_fixture.h"

namespace {

TEST_F(FieldTest, NewBallsOnEasyStartFastAndSettleBetweenTheirBounds) {
  GameState.Difficulty = 1;
  GameState.Round = 1;
  std::set<float> sizes;
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    RandomSeed(seed);
    const TBALL* ball = SpawnBall(*field_);
    EXPECT_EQ(ball->Speed, 10.0f);
    EXPECT_GE(ball->TargetSpeed, 1.0333f);
    EXPECT_LE(ball->TargetSpeed, 1.1584f);
    EXPECT_GE(ball->Deceleration, -149.0f);
    EXPECT_LE(ball->Deceleration, -50.0f);
    EXPECT_EQ(ball->Width, ball->Height);
    sizes.insert(ball->Width);
    EXPECT_NEAR(std::hypot(ball->Direction.x, ball->Direction.y), 1.0f, 1e-5);
    const TColor& c = ball->Color;
    const bool known = c == TColor{1, 0, 0, 1} || c == TColor{0, 0, 1, 1} || c == TColor{0, 1, 1, 1} ||
                       c == TColor{1, 1, 0, 1};
    EXPECT_TRUE(known);
  }
  EXPECT_EQ(sizes, (std::set<float>{4, 5, 6, 7, 8}));
}

TEST_F(FieldTest, AnOrdinaryFrameMovesAndSlowsTheBallByTheWrittenStep) {
  StartGame(1);
  TBALL* ball = OnlyBall(0, 0);
  ball->Speed = 2.0f;
  ball->TargetSpeed = 1.0f;
  ball->Deceleration = -100.0f;
  ball->Direction = TVector3{0.6f, 0.8f, 0.0f};
  Frame(166);
  EXPECT_FLOAT_EQ(ball->X, 2.0f * 0.6f * 100.0f * 166.0f / 200000.0f);
  EXPECT_FLOAT_EQ(ball->Y, 2.0f * 0.8f * 100.0f * 166.0f / 200000.0f);
  EXPECT_FLOAT_EQ(ball->Speed, 2.0f - 166.0f * 100.0f / 200000.0f);

  ball->Speed = 0.5f;  // below the target it snaps up to it
  Frame(166);
  EXPECT_EQ(ball->Speed, ball->TargetSpeed);
}

TEST_F(FieldTest, BallsStandStillDuringTheCountDown) {
  StartGame(1);
  TBALL* ball = OnlyBall(5, 5);
  GameState.GetReady = true;
  ball->Update(5000);
  EXPECT_EQ(ball->X, 5.0f);
  EXPECT_EQ(ball->Y, 5.0f);
}

struct WallCase {
  const char* wall;
  float x, y;
  TVector3 direction;
};

TEST_F(FieldTest, ABallBeyondAWallIsClampedReflectedAndPushedBackInside) {
  const WallCase cases[] = {
      {"right", 36, 0, {1, 0, 0}},
      {"left", -36, 0, {-1, 0, 0}},
      {"top", 0, 45, {0, 1, 0}},
      {"bottom", 0, -45, {0, -1, 0}},
  };
  StartGame(1);
  for (const uint32_t elapsed : {160u, 0u}) {  // a zero step must not hang the push-out
    for (const WallCase& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.wall << " elapsed " << elapsed);
      TBALL* ball = OnlyBall(c.x, c.y);
      ball->Direction = c.direction;
      sounds_.Clear();
      Frame(elapsed);
      EXPECT_EQ(sounds_.PlayCount("bo"), 1);
      const float across = ball->HalfWidth * field_->Aspect();
      EXPECT_EQ(ball->Direction.x, -c.direction.x);
      EXPECT_EQ(ball->Direction.y, -c.direction.y);
      EXPECT_LE(ball->X, 35.0f - across);
      EXPECT_GE(ball->X, -35.0f + across);
      EXPECT_LE(ball->Y, 44.0f - ball->HalfHeight);
      EXPECT_GE(ball->Y, -44.0f + ball->HalfHeight);
    }
  }
}

TEST_F(FieldTest, ABallInAFinishedLinesBandEndsJustOutsideItReflected) {
  StartGame(1);
  AddFinishedLine(0, 44, 0, -44);
  struct Case {
    float x;
    TVector3 direction;
    uint32_t elapsed;
    float expectX;
  };
  const float edge = 3.0f * field_->Aspect();  // half-width 3 across
  const Case cases[] = {
      {-2.0f, {1, 0, 0}, 160, -edge},  // reflected left, to the near edge
      {-1.0f, {1, 0, 0}, 0, -edge},    // zero step
      {-1.0f, {0, 1, 0}, 160, -edge},  // moving along the line: out on its own side
      {1.0f, {0, -1, 0}, 0, edge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    TBALL* ball = OnlyBall(c.x, 0);
    ball->Direction = c.direction;
    sounds_.Clear();
    Frame(c.elapsed);
    EXPECT_EQ(sounds_.PlayCount("bo"), 1);
    EXPECT_EQ(ball->Direction.x, -c.direction.x);
    EXPECT_NEAR(ball->X, c.expectX, 1e-5);
    EXPECT_GE(std::fabs(ball->X), edge);
  }
}

TEST_F(FieldTest, EvenAVeryLongFrameNeverTakesABallThroughALine) {
  StartGame(1);
  AddFinishedLine(0, 44, 0, -44);
  AddFinishedLine(-35, 10, 0, 10);
  TBALL* ball = OnlyBall(-20, 0);
  ball->Direction = TVector3{0.8f, -0.6f, 0.0f};
  ball->Speed = ball->TargetSpeed = 10.0f;
  for (const uint32_t elapsed : {100000u, 30000u, 7777u, 250000u}) {
    Frame(elapsed);
    EXPECT_LT(ball->X, 0.0f);
    EXPECT_LT(ball->Y, 10.0f);
    EXPECT_GT(ball->X, -35.0f);
    EXPECT_GT(ball->Y, -44.0f);
  }
}

TEST_F(FieldTest, TouchingTheGrowingLineCostsALifeAnd500Points) {
  StartGame(2);
  GameState.Score = 1000;
  TBALL* ball = OnlyBall(1, 0);
  FreezeBalls();
  AddBall(1.5f, 1.0f)->Speed = 0.0f;  // a second ball on the same line in the same frame
  field_->Balls.At(1)->TargetSpeed = 0.0f;
  field_->StartLine(TLineDirection::Vertical, 10, 0);
  const int particles = particles_->LiveParticles();
  field_->Update(160);

  EXPECT_EQ(GameState.Lives, 3);
  EXPECT_EQ(GameState.Score, 500);
  EXPECT_EQ(sounds_.PlayCount("ob"), 1);
  EXPECT_EQ(sounds_.StopCount("dgo"), 1);
  // The splash in the ball's colour; the line (updated after the balls, not grown yet) dies in
  // the same frame.
  EXPECT_EQ(particles_->LiveParticles() - particles, 30);
  EXPECT_TRUE(field_->GrowingLines.Empty());
  EXPECT_FALSE(GameState.LineGrowing);
  EXPECT_EQ(ball->X, 1.0f);  // the ball goes on unchanged

  field_->Update(160);
  EXPECT_EQ(GameState.Lives, 3);
}

TEST_F(FieldTest, LosingTheLastLifeEndsTheGameInThatFrame) {
  StartGame(3);
  GameState.Lives = 1;
  GameState.Score = 200;
  OnlyBall(0, 0);
  FreezeBalls();
  field_->StartLine(TLineDirection::Horizontal, 10, 0);
  Frame(160);
  EXPECT_EQ(GameState.Lives, 0);
  EXPECT_EQ(GameState.Score, -300);
  EXPECT_TRUE(GameState.GameOver);
  EXPECT_FALSE(GameState.Playing);
  EXPECT_FALSE(GameState.LineGrowing);
}

TEST_F(FieldTest, AnExplodingBallBurstsAndLeavesTheField) {
  StartGame(1);
  TBALL* ball = OnlyBall(0, 0);
  AddBall(20, 20);
  ball->Exploding = true;
  const int particles = particles_->LiveParticles();
  field_->Update(160);
  EXPECT_EQ(field_->Balls.Count(), 1);
  const int burst = particles_->LiveParticles() - particles;
  EXPECT_GE(burst, 10);
  EXPECT_LE(burst, 59);
}

}  // namespace

// The band across a vertical line is the ball's half-width times the ratio the field was handed
// (a 16:9 window here), whatever the renderer's global holds.
TEST_F(FieldTest, TheBandAcrossALineFollowsTheFieldsAspect) {
  StartGame(1);
  AddFinishedLine(0, 44, 0, -44);
  AspectRatio = 0.75;
  field_->SetAspect(0.5625);
  TBALL* ball = OnlyBall(-1.5f, 0);
  ball->Direction = {1, 0, 0};
  Frame(0);
  EXPECT_EQ(ball->Direction.x, -1.0f);
  EXPECT_NEAR(ball->X, -3.0f * 0.5625f, 1e-5);
}

// The game scene hands the window's ratio to the field in the first pass of a frame that
// reaches it, keys or update (a scene made current in a mouse pass starts with its update).
TEST_F(FieldTest, TheAspectFeedHandsTheWindowsRatioToTheField) {
  TGEN2DScene scene;
  TAspectFeed feed(*field_);
  scene.AddObject(&feed);
  AspectRatio = 0.5625;
  scene.DispatchKeys();
  EXPECT_FLOAT_EQ(field_->Aspect(), 0.5625f);
  AspectRatio = 0.8;
  scene.UpdateObjects(0);
  EXPECT_FLOAT_EQ(field_->Aspect(), 0.8f);
}
