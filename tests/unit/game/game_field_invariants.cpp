// The field's invariant checker, which the replay and the random-play bot trust: a sound
// field passes frame after frame, and each kind of damage is named.
#include "game/field_invariants.h"
#include "game_field_fixture.h"

namespace {

class InvariantTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    Reset();
  }
  // A running round: two still balls either side of a line at x = 0, the top right revealed.
  void Reset() {
    invariants_ = TFieldInvariants{};
    StartGame(2);
    OnlyBall(-20, 0);
    AddBall(20, 0);
    FreezeBalls();
    AddFinishedLine(0, 44, 0, -44);
    field_->AddRegion(0, 44, 35, 20);
    field_->MeasureRegions();
  }
  TFieldInvariants invariants_;
};

TEST_F(InvariantTest, ASoundFieldPassesFrameAfterFrame) {
  for (int frame = 0; frame < 50; ++frame) {
    Frame();
    ASSERT_EQ(invariants_.Check(*field_), "") << "frame " << frame;
  }
}

TEST_F(InvariantTest, EachKindOfDamageIsNamed) {
  struct Case {
    const char* name;
    void (*damage)(TField& field, TBALL* ball);
    const char* expected;  // a part of the complaint
  };
  const Case cases[] = {
      {"ball outside", [](TField&, TBALL* ball) { ball->X = -35.5f; }, "outside the walls"},
      {"ball through a line", [](TField&, TBALL* ball) { ball->X = 0.3f; }, "crossed the line"},
      {"line without length",
       [](TField& field, TBALL*) { AddLine(field, 10, -44, 10, -44, /*atFront=*/true); }, "has no length"},
      {"region without area", [](TField& field, TBALL*) { field.AddRegion(-35, 0, -35, -10); },
       "has no area"},
      {"overlapping regions", [](TField& field, TBALL*) { field.AddRegion(10, 30, 35, 0); }, "overlap"},
      {"area not counted", [](TField&, TBALL*) { GameState.RegionArea = 0; }, "the field counts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    ASSERT_EQ(invariants_.Check(*field_), "");
    c.damage(*field_, BallAt(0));
    EXPECT_NE(invariants_.Check(*field_).find(c.expected), std::string::npos);
  }
}

}  // namespace
