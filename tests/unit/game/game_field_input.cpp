// The field's mouse in a running round (press edges, the electric dot instead of the system
// pointer, no lines on revealed parts or lines), what each phase draws, and that pieces taken
// off the field are released.
#include "game_field_fixture.h"
#include "render/genRecordingBackend.h"
#include "support/frame_input.h"

namespace {

class MouseTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    StartGame(1);
    OnlyBall(-30, -40);  // two still balls per side keep every capture closed
    AddBall(-30, 40);
    AddBall(30, -40);
    AddBall(30, 40);
    FreezeBalls();
  }
  // One mouse pass with the pointer at (x, y) scene units and the buttons as given.
  void Mouse(float x, float y, bool left, bool right = false) {
    SetPointer(x, y);
    HoldVerticalLine(left);
    HoldHorizontalLine(right);
    field_->HandleMouse();
  }
  void FinishGrowingLine() {
    for (int i = 0; i < 1000 && !field_->GrowingLines.Empty(); ++i) field_->Update(160);
  }
};

TEST_F(MouseTest, APressStartsOneLineAndAHeldButtonNoMore) {
  Mouse(10, 0, true);
  ASSERT_EQ(field_->GrowingLines.Count(), 1);
  EXPECT_EQ(Growing()->Horizontal, 0);
  EXPECT_EQ(Growing()->X, 10.0f);
  FinishGrowingLine();
  const int lines = field_->Lines.Count();

  Mouse(20, 5, true);  // still held, elsewhere
  EXPECT_TRUE(field_->GrowingLines.Empty());
  Mouse(20, 5, false);
  Mouse(20, 5, false, true);  // right button: horizontal
  ASSERT_EQ(field_->GrowingLines.Count(), 1);
  EXPECT_EQ(Growing()->Horizontal, 1);
  FinishGrowingLine();
  EXPECT_EQ(field_->Lines.Count(), lines + 1);
}

TEST_F(MouseTest, NoLineStartsOnALineOrARevealedPart) {
  AddFinishedLine(0, 44, 0, -44);
  field_->AddRegion(-35, 44, -25, 30);
  struct Case {
    float x, y;  // scene units
    bool starts;
  };
  const Case cases[] = {{10.5f, 0, false},  {10.6f, 0, true},    {-14.5f, 35, false},
                        {-14.4f, 35, true}, {-20, 29.5f, false}, {20, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
    EmptyList(field_->GrowingLines);
    GameState.LineGrowing = false;
    Mouse(c.x, c.y, false);
    Mouse(c.x, c.y, true);
    EXPECT_EQ(field_->GrowingLines.Count(), c.starts ? 1 : 0);
  }
}

TEST_F(MouseTest, TheDotReplacesTheSystemPointerOnlyOverTheRunningField) {
  const int particles = particles_->LiveParticles();
  Mouse(10, 0, false);
  EXPECT_FALSE(GameState.SystemCursorShown);
  EXPECT_EQ(particles_->LiveParticles(), particles + 1);  // the electric dot
  Mouse(-25, 0, false);                                   // the field's edges are outside
  EXPECT_TRUE(GameState.SystemCursorShown);
  EXPECT_EQ(particles_->LiveParticles(), particles + 1);
  Mouse(44.9f, 43.9f, false);
  EXPECT_FALSE(GameState.SystemCursorShown);

  // No dot while a line grows.
  field_->StartLine(TLineDirection::Vertical, 0, 0);
  const int growing = particles_->LiveParticles();
  Mouse(30, 10, false);
  EXPECT_EQ(particles_->LiveParticles(), growing);

  // Paused: the pointer comes back; during a count-down the mouse is not looked at at all.
  GameState.Playing = false;
  Mouse(10, 0, false);
  EXPECT_TRUE(GameState.SystemCursorShown);
  GameState.Playing = true;
  Mouse(10, 0, false);
  EXPECT_FALSE(GameState.SystemCursorShown);
  field_->NewGame(1);
  Mouse(-40, 0, true);
  EXPECT_FALSE(GameState.SystemCursorShown);
  EXPECT_FALSE(field_->LeftButtonLatch);
}

// What each phase of the game screen draws, told apart by the textures of the pieces.
TEST_F(MouseTest, OnlyARunningRoundShowsItsPieces) {
  field_->StartLine(TLineDirection::Vertical, 20, 0);
  field_->Update(160);
  field_->Balls.ForEach([](TBALL* b) { b->Texture = 11; });
  field_->Lines.ForEach([](TLINE* l) { l->Texture = 12; });
  Growing()->Texture = 13;
  field_->PauseImage->Texture = 14;

  auto draw = [this]() {
    TRecordingBackend backend;
    SetDrawBackend(&backend);
    field_->Draw();
    pause_->Draw();
    over_->Draw();
    SetDrawBackend(nullptr);
    EXPECT_EQ(backend.MatrixDepth(), 0);
    std::vector<std::pair<uint32_t, int>> quads;  // texture, matrix depth
    for (const TDrawCall& q : backend.Quads()) quads.emplace_back(q.boundTexture, q.matrixDepth);
    return quads;
  };
  const auto playing = draw();
  ASSERT_EQ(playing.size(), 4u + 4u + 1u);
  // Lines, then balls, inside the field's shift (one level) and their own transform; the
  // growing line last, in scene units.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(playing[i], (std::pair<uint32_t, int>{12, 2}));
  for (int i = 4; i < 8; ++i) EXPECT_EQ(playing[i], (std::pair<uint32_t, int>{11, 2}));
  EXPECT_EQ(playing[8], (std::pair<uint32_t, int>{13, 1}));

  GameState.Playing = false;  // the pause menu instead
  for (const auto& q : draw()) EXPECT_TRUE(q.first != 11 && q.first != 12 && q.first != 13);
  GameState.GetReady = true;  // the count-down panel
  for (const auto& q : draw()) EXPECT_TRUE(q.first != 11 && q.first != 12 && q.first != 13);
}

TEST_F(MouseTest, PiecesTakenOffTheFieldAreReleasedAtTheEndOfTheUpdate) {
  for (int round = 0; round < 30; ++round) {
    Mouse(10, 0, false);
    Mouse(10, 0, true);
    for (int i = 0; i < 20; ++i) Frame(160);
    field_->AddRegion(-35, 44, -34, 43);
    field_->NextRound();
    Frame(160);
    const TFieldStore& store = FieldStore(*field_);
    EXPECT_EQ(static_cast<int>(store.Balls.size()), field_->Balls.Count());
    EXPECT_EQ(static_cast<int>(store.Lines.size()), field_->Lines.Count());
    EXPECT_EQ(static_cast<int>(store.GrowingLines.size()), field_->GrowingLines.Count());
    EXPECT_EQ(static_cast<int>(store.Regions.size()), field_->Regions.Count());
  }
}

}  // namespace
