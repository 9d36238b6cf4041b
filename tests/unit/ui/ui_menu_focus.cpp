// The focus of a menu: how the presses move it (wrapping, skipping what cannot be chosen, the
// first press only showing it), where it starts when a menu comes up, and how a TMenu hovers,
// sounds and clicks the focused button while the pointer's pass stands aside.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "support/frame_input.h"
#include "support/sound_fixture.h"
#include "ui/menu.h"

namespace {

// Every test leaves the mouse driving, as the other menu tests expect.
class FocusRingTest : public ::testing::Test {
 protected:
  void TearDown() override { ResetFrameInput(); }
};

TEST_F(FocusRingTest, PressesMoveTheFocusInVisualOrder) {
  struct Case {
    const char* what;
    std::vector<bool> selectable;
    int start;
    std::vector<uint16_t> presses;  // one frame each, after the frame that shows the focus
    int expected;
  };
  const std::vector<bool> all4{true, true, true, true};
  const Case cases[] = {
      {"starts on the first", all4, 0, {}, 0},
      {"down", all4, 0, {kPressFocusDown}, 1},
      {"right", all4, 0, {kPressFocusRight}, 1},
      {"tab twice", all4, 0, {kPressFocusNext, kPressFocusNext}, 2},
      {"up wraps to the last", all4, 0, {kPressFocusUp}, 3},
      {"left wraps to the last", all4, 0, {kPressFocusLeft}, 3},
      {"shift+tab wraps", all4, 0, {kPressFocusPrev}, 3},
      {"down wraps to the first",
       all4,
       0,
       {kPressFocusDown, kPressFocusDown, kPressFocusDown, kPressFocusDown},
       0},
      {"down then up", all4, 0, {kPressFocusDown, kPressFocusUp}, 0},
      {"first not choosable: starts on the second", {false, true, true, true}, 0, {}, 1},
      {"skips a hidden one", {true, false, true, true}, 0, {kPressFocusDown}, 2},
      {"skips a hidden one going back", {true, false, true, true}, 0, {kPressFocusDown, kPressFocusUp}, 0},
      {"wraps over a hidden last", {true, true, true, false}, 0, {kPressFocusUp}, 2},
      {"only one choosable: stays", {false, true, false, false}, 0, {kPressFocusDown, kPressFocusUp}, 1},
      {"starts where asked", all4, 3, {}, 3},
      {"starts after a hidden start", {true, true, true, false}, 3, {}, 0},
      {"no press: stays", all4, 0, {0, 0}, 0},
      {"confirm does not move", all4, 0, {kPressConfirm}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetFrameInput();
    TFocusRing ring;
    ring.StartAt(c.start);
    const auto selectable = [&c](int i) { return c.selectable[static_cast<size_t>(i)]; };
    SetPresses(0);
    EXPECT_TRUE(ring.Follow(4, selectable));
    for (uint16_t press : c.presses) {
      SetPresses(press);
      ring.Follow(4, selectable);
    }
    EXPECT_EQ(ring.Index(), c.expected);
  }
}

TEST_F(FocusRingTest, TheFirstPressAfterTheMouseOnlyShowsTheFocus) {
  ResetFrameInput();
  TFocusRing ring;
  const auto all = [](int) { return true; };
  NextFrame();
  EXPECT_FALSE(ring.Follow(3, all));  // the mouse drives: hidden
  ring.PointTo(1);                    // the pointer hovered the second control
  SetPresses(kPressFocusDown);
  EXPECT_TRUE(ring.Follow(3, all));
  EXPECT_EQ(ring.Index(), 1);  // shown where the pointer left it
  SetPresses(kPressFocusDown);
  ring.Follow(3, all);
  EXPECT_EQ(ring.Index(), 2);
}

TEST_F(FocusRingTest, AMenuThatWasNotPassedInTheFrameBeforeStartsOnItsFirstControl) {
  ResetFrameInput();
  TFocusRing ring;
  const auto all = [](int) { return true; };
  SetPresses(0);
  ring.Follow(3, all);
  SetPresses(kPressFocusDown);
  ring.Follow(3, all);
  ASSERT_EQ(ring.Index(), 1);
  NextFrame(2);  // one frame without this menu: another screen or question was up
  UseDevice(TInputDevice::Keyboard);
  ring.Follow(3, all);
  EXPECT_EQ(ring.Index(), 0);
  EXPECT_TRUE(ring.JustReset());
}

TEST_F(FocusRingTest, SomeMenusLeaveLeftAndRightToTheirControls) {
  ResetFrameInput();
  TFocusRing ring;
  const auto all = [](int) { return true; };
  const uint16_t back = kPressFocusUp | kPressFocusPrev;
  const uint16_t on = kPressFocusDown | kPressFocusNext;
  SetPresses(0);
  ring.Follow(3, all, back, on);
  SetPresses(kPressFocusRight);
  ring.Follow(3, all, back, on);
  EXPECT_EQ(ring.Index(), 0);
  SetPresses(kPressFocusNext);
  ring.Follow(3, all, back, on);
  EXPECT_EQ(ring.Index(), 1);
}

int g_clicks[3] = {0, 0, 0};
constexpr TMenuLook kLook{{1, 0.7f, 0.3f, 0.8f}, {1, 1, 0.7f, 1}};

class MenuFocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFrameInput();
    g_clicks[0] = g_clicks[1] = g_clicks[2] = 0;
  }
  void TearDown() override { ResetFrameInput(); }
  // A frame as the main loop runs it: the keys' pass, then the mouse pass.
  TMenuButton* FramePass(uint16_t presses) {
    SetPresses(presses);
    TMenuButton* clicked = menu.HandleKeys();
    if (!clicked) clicked = menu.HandleMouse(latch);
    return clicked;
  }

  static constexpr TMenuItem kTop{"TOP", 0, 0, 0.8f, 1.2f, {-10, 10, 6, 10}, [] { ++g_clicks[0]; }};
  static constexpr TMenuItem kMiddle{"MIDDLE", 0, 0, 0.8f, 1.2f, {-10, 10, 0, 4}, [] { ++g_clicks[1]; }};
  static constexpr TMenuItem kBottom{"BOTTOM", 0, 0, 0.8f, 1.2f, {-10, 10, -6, -2}, [] { ++g_clicks[2]; }};
  TSoundFixture sounds;
  TMenuButton top{&kTop}, middle{&kMiddle}, bottom{&kBottom};
  // Clicks are tested bottom first; the focus goes top to bottom.
  std::array<TMenuButton*, 3> order{&bottom, &middle, &top};
  std::array<TMenuButton*, 3> visual{&top, &middle, &bottom};
  TMenu menu{order, visual, kLook, TClickPass::EndsAtClick};
  bool latch = false;
};

TEST_F(MenuFocusTest, TheFocusedButtonIsHoveredWithBonAndConfirmClicksIt) {
  FramePass(0);
  EXPECT_TRUE(top.Hover);
  EXPECT_EQ(sounds.PlayCount("bon"), 0);  // where a menu starts is no move
  FramePass(kPressFocusDown);
  EXPECT_FALSE(top.Hover);
  EXPECT_TRUE(middle.Hover);
  EXPECT_EQ(sounds.PlayCount("bon"), 1);
  menu.Update(1000);
  EXPECT_FLOAT_EQ(middle.Pulse, 0.8f);  // drawn as a hovered button
  EXPECT_EQ(FramePass(kPressConfirm), &middle);
  EXPECT_EQ(g_clicks[1], 1);
  EXPECT_EQ(sounds.PlayCount("le"), 1);
  EXPECT_EQ(menu.Focused(), &middle);
}

TEST_F(MenuFocusTest, ThePointerStandsAsideWhileTheFocusDrivesAndTakesOverWhenTheMouseMoves) {
  SetPointer(0, -4);  // over BOTTOM
  FramePass(0);
  FramePass(kPressFocusDown);
  EXPECT_TRUE(middle.Hover);
  EXPECT_FALSE(bottom.Hover);
  // A held button released over BOTTOM clicks nothing while the focus drives.
  HoldVerticalLine(true);
  FramePass(0);
  HoldVerticalLine(false);
  EXPECT_EQ(FramePass(0), nullptr);
  EXPECT_EQ(g_clicks[2], 0);
  // The mouse moves onto TOP: the pointer hovers, and the focus follows it.
  NextFrame();
  UseDevice(TInputDevice::Mouse);
  SetPointer(0, 8);
  menu.HandleKeys();
  menu.HandleMouse(latch);
  EXPECT_TRUE(top.Hover);
  EXPECT_FALSE(middle.Hover);
  // A key again: the focus shows on TOP, and the next press moves on from there.
  FramePass(kPressFocusDown);
  EXPECT_TRUE(top.Hover);
  FramePass(kPressFocusDown);
  EXPECT_TRUE(middle.Hover);
}

TEST_F(MenuFocusTest, AButtonThatCannotBeChosenIsSkippedAndNeverClicked) {
  middle.Testable = false;
  FramePass(0);
  FramePass(kPressFocusDown);
  EXPECT_TRUE(bottom.Hover);
  EXPECT_FALSE(middle.Hover);
  // The focused button becomes hidden: the focus moves on, and Confirm clicks what it shows.
  bottom.Testable = false;
  EXPECT_EQ(FramePass(kPressConfirm), &top);
}

TEST_F(MenuFocusTest, ClicksCanBeHeldBack) {
  FramePass(0);
  SetPresses(kPressConfirm);
  EXPECT_EQ(menu.HandleKeys(/*clicksAllowed=*/false), nullptr);
  EXPECT_EQ(g_clicks[0], 0);
}

}  // namespace
