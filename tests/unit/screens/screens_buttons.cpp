// The button model every menu screen shares: the strict hit test, clicks on release only, the
// entry sound and the hover pulse.
#include <gtest/gtest.h>

#include <array>

#include "engine/genRandom.h"
#include "game/particles.h"
#include "screens/screen_common.h"
#include "support/frame_input.h"
#include "support/sound_fixture.h"

namespace {

int g_actions[2] = {0, 0};
constexpr TMenuItem kLeft{"LEFT", 0, 0, 0.8f, 1.2f, {-10, 10, 6, 10}, [] { ++g_actions[0]; }};
constexpr TMenuItem kRight{"RIGHT", 0, 0, 0.8f, 1.2f, {20, 30, 6, 10}, [] { ++g_actions[1]; }};

class ButtonPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_actions[0] = g_actions[1] = 0;
    HoldVerticalLine(false);
    HoldHorizontalLine(false);
  }
  // One mouse pass with the cursor at (x, y) and the left button as given.
  TMenuButton* Pass(float x, float y, bool down) {
    SetPointer(x, y);
    HoldVerticalLine(down);
    return TMenu(order, kScreenLook, TClickPass::EndsAtClick).HandleMouse(latch);
  }

  TSoundFixture sounds;
  TMenuButton left{&kLeft}, right{&kRight};
  std::array<TMenuButton*, 2> order{&left, &right};
  bool latch = false;
};

TEST(HitRectTest, EdgesAreOutside) {
  const THitRect rect{-10, 10, 6, 10};
  struct Case {
    float x, y;
    bool inside;
  };
  const Case cases[] = {
      {0, 8, true},    {-9.99f, 6.01f, true}, {9.99f, 9.99f, true}, {-10, 8, false},
      {10, 8, false},  {0, 6, false},         {0, 10, false},       {-10, 6, false},
      {10, 10, false}, {-10.01f, 8, false},   {0, 10.01f, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rect.Contains(c.x, c.y), c.inside) << c.x << "," << c.y;
  }
}

TEST_F(ButtonPassTest, PressAndReleaseOverAButtonClicksItOnRelease) {
  EXPECT_EQ(Pass(0, 8, true), nullptr);
  EXPECT_EQ(g_actions[0], 0);
  EXPECT_TRUE(latch);
  EXPECT_EQ(Pass(0, 8, false), &left);
  EXPECT_EQ(g_actions[0], 1);
  EXPECT_FALSE(latch);
  EXPECT_EQ(sounds.Played(), (std::vector<std::string>{"bon", "le"}));
  // Holding the button up over it afterwards clicks nothing more.
  EXPECT_EQ(Pass(0, 8, false), nullptr);
  EXPECT_EQ(g_actions[0], 1);
}

TEST_F(ButtonPassTest, OnlyTheCursorAtTheReleaseCounts) {
  // Pressed on LEFT, released off every button: nothing.
  Pass(0, 8, true);
  Pass(0, 0, true);
  EXPECT_EQ(Pass(0, 0, false), nullptr);
  // Pressed elsewhere, dragged onto RIGHT and released there: RIGHT.
  Pass(0, 0, true);
  Pass(25, 8, true);
  EXPECT_EQ(Pass(25, 8, false), &right);
  EXPECT_EQ(g_actions[0], 0);
  EXPECT_EQ(g_actions[1], 1);
}

TEST_F(ButtonPassTest, DraggingAcrossButtonsSoundsOncePerEntryAndClicksNothing) {
  Pass(-50, 8, true);
  for (float x : {0.0f, 1.0f, 2.0f, 15.0f, 25.0f, 26.0f, 0.0f}) EXPECT_EQ(Pass(x, 8, true), nullptr);
  EXPECT_EQ(sounds.PlayCount("bon"), 3);
  EXPECT_EQ(sounds.PlayCount("le"), 0);
  EXPECT_EQ(g_actions[0] + g_actions[1], 0);
}

TEST_F(ButtonPassTest, TheRightButtonNeverClicks) {
  HoldHorizontalLine(true);
  Pass(0, 8, false);
  HoldHorizontalLine(false);
  EXPECT_EQ(Pass(0, 8, false), nullptr);
  EXPECT_EQ(g_actions[0], 0);
}

TEST_F(ButtonPassTest, AClickEndsThePassBeforeLaterButtons) {
  // RIGHT was hovered before; the click on LEFT ends the pass, so RIGHT keeps its flag this
  // frame even though the cursor is no longer over it.
  right.Hover = true;
  Pass(0, 8, true);
  right.Hover = true;
  EXPECT_EQ(Pass(0, 8, false), &left);
  EXPECT_TRUE(right.Hover);
  // Without a click, every button is tested.
  Pass(0, 8, false);
  EXPECT_FALSE(right.Hover);
}

TEST_F(ButtonPassTest, AButtonThatIsNotTestableIsNeverOver) {
  left.Testable = false;
  Pass(0, 8, true);
  EXPECT_EQ(Pass(0, 8, false), nullptr);
  EXPECT_FALSE(left.Hover);
  EXPECT_EQ(sounds.PlayCount("bon"), 0);
}

TEST(HoverPulseTest, FallsToTheFloorAndSnapsBack) {
  struct Case {
    float floor;
    uint32_t period;  // ticks from opaque to the floor
  };
  for (const Case c : {Case{kButtonPulseFloor, 3500}, Case{kFramePulseFloor, 2000}}) {
    TMenuButton button;
    button.Hover = true;
    // A little before the whole period the pulse is just above the floor; a little after it
    // it has restarted at opaque.
    UpdatePulse(button, c.period - 10, c.floor);
    EXPECT_NEAR(button.Pulse, c.floor + 0.002f, 1e-4f) << c.floor;
    UpdatePulse(button, 20, c.floor);
    EXPECT_FLOAT_EQ(button.Pulse, 1.0f) << c.floor;
    UpdatePulse(button, 500, c.floor);
    EXPECT_NEAR(button.Pulse, 0.9f, 1e-4f);
    // Leaving restores full opacity at the next update.
    UpdatePulse(button, 1000, c.floor);
    button.Hover = false;
    UpdatePulse(button, 100, c.floor);
    EXPECT_FLOAT_EQ(button.Pulse, 1.0f);
  }
}

}  // namespace

namespace {

TEST(EdgeSparksTest, ABurstComesOnlyOnceMoreThan2000TicksHavePassed) {
  TGEN2DScene scene;
  TParticleSystem particles(&scene);
  RandomSeed(1);
  uint32_t clock = 0;
  PaceEdgeSparks(clock, 2000, &particles);
  PaceEdgeSparks(clock, 10, &particles);  // exactly 2000 before this update: not yet
  EXPECT_EQ(particles.LiveParticles(), 0);
  EXPECT_EQ(clock, 2010u);
  PaceEdgeSparks(clock, 10, &particles);
  // At least one swirl in each of the three rows; the clock restarts before this update's ticks.
  EXPECT_GE(particles.LiveParticles(), 3);
  EXPECT_EQ(clock, 10u);
}

}  // namespace
