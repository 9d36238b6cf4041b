// Clicks just inside a wall or just beside a finished line: the line grows from the clicked
// point inside the area that holds it, never in the neighbouring area and never with zero
// length.
#include "game_field_fixture.h"
#include "support/frame_input.h"

namespace {

struct Area {
  float left, top, right, bottom;  // field units
};

// A vertical line at x = 0 over the whole height and a horizontal one at y = 10 on the left
// half split the field into three areas.
constexpr Area kTopLeft{-35, 44, 0, 10};
constexpr Area kBottomLeft{-35, 10, 0, -44};
constexpr Area kRight{0, 44, 35, -44};

class NearEdgeTest : public FieldTest {
 protected:
  // A fresh running round with the two inner lines and still balls, two on either side of every
  // line a case makes and away from it, so each capture reveals only the thin slice.
  void Reset() {
    EmptyList(field_->GrowingLines);
    StartGame(1);
    EmptyList(field_->Balls);
    for (const float x : {-28.0f, -10.0f}) {
      for (const float y : {35.0f, 20.0f, -5.0f, -35.0f}) AddBall(x, y);
    }
    for (const float x : {10.0f, 25.0f}) {
      for (const float y : {30.0f, -35.0f}) AddBall(x, y);
    }
    FreezeBalls();
    AddFinishedLine(0, 44, 0, -44);
    AddFinishedLine(-35, 10, 0, 10);
    HoldVerticalLine(false);
    HoldHorizontalLine(false);
    field_->LeftButtonLatch = field_->RightButtonLatch = false;
  }
  // A press of one button with the pointer at (x, y) in field units, through the field's mouse.
  void Click(float x, float y, bool left) {
    SetPointer(x + 10.0f, y);
    HoldVerticalLine(left);
    HoldHorizontalLine(!left);
    field_->HandleMouse();
    HoldVerticalLine(false);
    HoldHorizontalLine(false);
  }
  void RunUntilDone() {
    for (int i = 0; i < 10000 && !field_->GrowingLines.Empty(); ++i) field_->Update(160);
  }
};

TEST_F(NearEdgeTest, ALineStartedWithinAUnitOfAnEdgeStaysInTheClickedArea) {
  struct Case {
    const char* name;
    float x, y;    // the edge's point nearest the click, field units
    float dx, dy;  // unit step from the edge into the clicked area
    Area area;
  };
  const Case cases[] = {
      {"top wall", -20, 44, 0, -1, kTopLeft},
      {"bottom wall", -20, -44, 0, 1, kBottomLeft},
      {"left wall", -35, -20, 1, 0, kBottomLeft},
      {"right wall", 35, -20, -1, 0, kRight},
      {"inner vertical line, left side", 0, -20, -1, 0, kBottomLeft},
      {"inner vertical line, right side", 0, -20, 1, 0, kRight},
      {"inner horizontal line, above", -20, 10, 0, 1, kTopLeft},
      {"inner horizontal line, below", -20, 10, 0, -1, kBottomLeft},
  };
  for (const Case& c : cases) {
    for (const float distance : {0.51f, 0.75f, 0.99f}) {
      for (const bool left : {true, false}) {
        SCOPED_TRACE(testing::Message()
                     << c.name << ", " << distance << " inside, " << (left ? "vertical" : "horizontal"));
        Reset();
        const float x = c.x + c.dx * distance;
        const float y = c.y + c.dy * distance;
        Click(x, y, left);
        ASSERT_EQ(field_->GrowingLines.Count(), 1);
        const TDET* growing = Growing();
        // The stops are the clicked area's edges across the line, on either side of the click.
        if (left) {
          EXPECT_GT(growing->StopTopLeft, y);
          EXPECT_LT(growing->StopBottomRight, y);
          EXPECT_EQ(growing->StopTopLeft, c.area.top);
          EXPECT_EQ(growing->StopBottomRight, c.area.bottom);
        } else {
          EXPECT_LT(growing->StopTopLeft, x);
          EXPECT_GT(growing->StopBottomRight, x);
          EXPECT_EQ(growing->StopTopLeft, c.area.left);
          EXPECT_EQ(growing->StopBottomRight, c.area.right);
        }

        const int lines = field_->Lines.Count();
        RunUntilDone();
        ASSERT_EQ(field_->Lines.Count(), lines + 1);
        const TLINE* made = field_->Lines.At(0);
        EXPECT_EQ(made->Vertical(), left);
        if (left) {
          EXPECT_FLOAT_EQ(made->X1, x);  // through the scene shift and back
          EXPECT_EQ(made->Y1, c.area.top);
          EXPECT_EQ(made->Y2, c.area.bottom);
        } else {
          EXPECT_EQ(made->Y1, y);
          EXPECT_EQ(made->X1, c.area.left);
          EXPECT_EQ(made->X2, c.area.right);
        }
        // A line along the edge reveals the thin slice between them, a line across it
        // leaves two balls on each side; either way nothing outside the area is touched and
        // no ball pays.
        EXPECT_EQ(field_->Regions.Count(), made->Vertical() == (c.dx != 0) ? 1 : 0);
        field_->Regions.ForEach([&c](const TFreePart* region) {
          EXPECT_GE(region->Left, c.area.left);
          EXPECT_LE(region->Right, c.area.right);
          EXPECT_LE(region->Top, c.area.top);
          EXPECT_GE(region->Bottom, c.area.bottom);
          EXPECT_LT((region->Right - region->Left) * (region->Top - region->Bottom), 88.0f);
        });
        EXPECT_EQ(field_->CountLiveBalls(), 12);
      }
    }
  }
}

TEST_F(NearEdgeTest, NoLineIsMadeWhereItsStopsWouldMeet) {
  struct Case {
    const char* name;
    TLineDirection direction;
    float x, y;  // scene units, straight to StartLine
  };
  const Case cases[] = {
      {"vertical, on the inner horizontal line", TLineDirection::Vertical, -10, 10},
      {"horizontal, on the inner vertical line", TLineDirection::Horizontal, 10, -20},
      {"vertical, on the bottom wall", TLineDirection::Vertical, 0, -44},
      {"horizontal, on the right wall", TLineDirection::Horizontal, 45, 0},
      {"vertical, outside the field", TLineDirection::Vertical, 0, 50},
      {"horizontal, outside the field", TLineDirection::Horizontal, -30, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    field_->StartLine(c.direction, c.x, c.y);
    EXPECT_TRUE(field_->GrowingLines.Empty());
    EXPECT_FALSE(GameState.LineGrowing);
    EXPECT_EQ(sounds_.PlayCount("dstart"), 0);
  }
}

}  // namespace
