// Growing lines: where their ends stop, how fast they grow, when they become finished lines,
// and what happens when a ball touches one.
#include "game_field_fixture.h"

namespace {

class LineTest : public FieldTest {
 protected:
  // A running round with four still balls, two on each side of field x = 0 and far from any
  // line a test makes, so no capture empties the field.
  void SetUp() override {
    FieldTest::SetUp();
    StartGame(1);
    OnlyBall(-30, -40);
    AddBall(-30, 40);
    AddBall(30, -40);
    AddBall(30, 40);
    FreezeBalls();
    sounds_.Clear();
  }
  int RunUntilDone(uint32_t elapsed = 160) {
    int frames = 0;
    while (!field_->GrowingLines.Empty() && frames < 10000) {
      field_->Update(elapsed);
      ++frames;
    }
    return frames;
  }
};

TEST_F(LineTest, AVerticalLineThroughTheEmptyFieldRunsFromWallToWall) {
  field_->StartLine(TLineDirection::Vertical, 15, 3);
  EXPECT_EQ(sounds_.PlayCount("dstart"), 1);
  EXPECT_TRUE(sounds_.LastPlayLooped("dgo"));
  EXPECT_TRUE(GameState.LineGrowing);
  ASSERT_NE(Growing(), nullptr);
  EXPECT_EQ(Growing()->StopTopLeft, 44.0f);
  EXPECT_EQ(Growing()->StopBottomRight, -44.0f);

  // A click while it grows is dropped.
  field_->StartLine(TLineDirection::Horizontal, 0, 0);
  EXPECT_EQ(field_->GrowingLines.Count(), 1);

  RunUntilDone();
  ASSERT_EQ(field_->Lines.Count(), 5);
  const TLINE* line = field_->Lines.At(0);
  EXPECT_EQ(line->X1, 5.0f);
  EXPECT_EQ(line->Y1, 44.0f);
  EXPECT_EQ(line->X2, 5.0f);
  EXPECT_EQ(line->Y2, -44.0f);
  EXPECT_FALSE(GameState.LineGrowing);
  EXPECT_EQ(sounds_.PlayCount("ladd"), 1);
  EXPECT_GE(sounds_.StopCount("dgo"), 1);
}

TEST_F(LineTest, EndsGrowAtTenTimesTheLineSpeedPerSecond) {
  struct Case {
    uint8_t difficulty;
    float perSecond;
  };
  for (const Case c : {Case{1, 50}, Case{2, 40}, Case{3, 30}}) {
    SCOPED_TRACE(int{c.difficulty});
    EmptyList(field_->GrowingLines);
    GameState.LineGrowing = false;
    GameState.LineSpeed = 6.0f - c.difficulty;
    field_->StartLine(TLineDirection::Vertical, 10, 0);
    field_->Update(1000);  // a tenth of a second
    EXPECT_FLOAT_EQ(Growing()->ExtendUp, c.perSecond / 10);
    EXPECT_FLOAT_EQ(Growing()->ExtendDown, c.perSecond / 10);

    EmptyList(field_->GrowingLines);
    GameState.LineGrowing = false;
    field_->StartLine(TLineDirection::Horizontal, 10, 0);
    field_->Update(1000);
    // Across the screen the ends are scaled to look as fast as up and down.
    EXPECT_FLOAT_EQ(Growing()->ExtendRight, 0.75f * c.perSecond / 10);
    EXPECT_FLOAT_EQ(Growing()->ExtendLeft, 0.75f * c.perSecond / 10);
  }
}

TEST_F(LineTest, ALineCompletesInTheFrameAfterBothEndsArrive) {
  field_->StartLine(TLineDirection::Vertical, 10, 40);  // the upper end arrives long before
  const int lines = field_->Lines.Count();
  int frames = 0;
  bool upperFirst = false;
  while (!(Growing()->FirstEndDone && Growing()->SecondEndDone) && frames < 1000) {
    const int before = particles_->LiveParticles();
    field_->Update(160);
    // Both tips spark every frame, also once one end has arrived.
    EXPECT_EQ(particles_->LiveParticles() - before, 2);
    upperFirst = upperFirst || (Growing()->FirstEndDone && !Growing()->SecondEndDone);
    ++frames;
  }
  EXPECT_TRUE(upperFirst);
  EXPECT_EQ(Growing()->ExtendUp, 4.0f);
  EXPECT_EQ(Growing()->ExtendDown, 84.0f);
  EXPECT_EQ(field_->Lines.Count(), lines);  // arrived, not finished yet
  EXPECT_TRUE(GameState.LineGrowing);

  field_->Update(160);
  EXPECT_TRUE(field_->GrowingLines.Empty());
  EXPECT_EQ(field_->Lines.Count(), lines + 1);
}

TEST_F(LineTest, ABallTouchingTheLineInItsCompletingFrameCostsOneLifeAndMakesNoLine) {
  field_->StartLine(TLineDirection::Vertical, 20, 0);
  while (!(Growing()->FirstEndDone && Growing()->SecondEndDone)) field_->Update(160);
  const int lines = field_->Lines.Count();
  AddBall(11.0f, 20.0f)->Speed = 0.0f;  // balls update before the line
  FreezeBalls();
  const int32_t score = GameState.Score;
  field_->Update(160);
  EXPECT_EQ(GameState.Lives, 4);
  EXPECT_EQ(GameState.Score, score - 500);
  EXPECT_EQ(field_->Lines.Count(), lines);
  EXPECT_TRUE(field_->GrowingLines.Empty());
  EXPECT_FALSE(GameState.LineGrowing);
  EXPECT_EQ(sounds_.PlayCount("ladd"), 0);
}

TEST_F(LineTest, ATouchedLineSpraysSparksAlongItsLengthAndDies) {
  field_->StartLine(TLineDirection::Horizontal, 10, 0);
  for (int i = 0; i < 20; ++i) field_->Update(160);
  Growing()->Hit = 1;
  const int before = particles_->LiveParticles();
  field_->Update(160);
  EXPECT_TRUE(field_->GrowingLines.Empty());
  EXPECT_FALSE(GameState.LineGrowing);
  // 24 units long, sparks at most 4 apart (some steps are 0).
  EXPECT_GE(particles_->LiveParticles() - before, 5);
}

struct StopCase {
  const char* name;
  TLineDirection direction;
  float x, y;  // click, scene units
  float topLeft, bottomRight;
};

TEST_F(LineTest, StopsAreTheNearestLinesAcrossThePath) {
  // Across the field: horizontal at y = 20 and y = -30; vertical at x = -20 and x = 25;
  // a short horizontal line at y = -10 from x = -35 to 0 and a vertical one at x = 5 from
  // y = 44 to 20.
  AddFinishedLine(-35, 20, 35, 20);
  AddFinishedLine(-35, -30, 35, -30);
  AddFinishedLine(-20, 44, -20, -44);
  AddFinishedLine(25, 44, 25, -44);
  AddFinishedLine(-35, -10, 0, -10);
  AddFinishedLine(5, 44, 5, 20);
  const StopCase cases[] = {
      {"vertical between the long ones", TLineDirection::Vertical, 10, 0, 20, -30},
      {"vertical over the short one", TLineDirection::Vertical, 0, 0, 20, -10},
      {"vertical beside the short one", TLineDirection::Vertical, 20, 0, 20, -30},
      {"vertical above y = 20", TLineDirection::Vertical, 20, 30, 44, 20},
      {"horizontal", TLineDirection::Horizontal, 10, 0, -20, 25},
      {"horizontal beside the short vertical", TLineDirection::Horizontal, 20, 30, 5, 25},
      // Just above a horizontal line it cannot cross: parallel lines are ignored.
      {"horizontal just above y = -10", TLineDirection::Horizontal, 0, -9.4f, -20, 25},
      {"horizontal outside the vertical ones", TLineDirection::Horizontal, -20, 0, -35, -20},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    EmptyList(field_->GrowingLines);
    GameState.LineGrowing = false;
    field_->StartLine(c.direction, c.x, c.y);
    EXPECT_EQ(Growing()->StopTopLeft, c.topLeft);
    EXPECT_EQ(Growing()->StopBottomRight, c.bottomRight);
  }
}

TEST_F(LineTest, AnEdgeWhoseNearSideIsRevealedDoesNotStopTheLine) {
  AddFinishedLine(-35, 20, 35, 20);
  AddFinishedLine(-35, -20, 35, -20);
  field_->AddRegion(-35, 19.8f, 35, 18);  // just below y = 20: the near side of that edge
  field_->StartLine(TLineDirection::Vertical, 10, 0);
  EXPECT_EQ(Growing()->StopTopLeft, 44.0f);
  EXPECT_EQ(Growing()->StopBottomRight, -20.0f);
}

}  // namespace
