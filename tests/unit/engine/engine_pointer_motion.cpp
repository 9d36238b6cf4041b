// The stick-to-pointer function (dead zone, response curve, speed, slow modifier, the area's
// edges) and the collector that turns held keys, the d-pad and the stick into repeated presses
// and pointer motion inside the frame's record.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input_record.h"
#include "engine/pointer_motion.h"

namespace {

// The dead zone is measured on the stick's length, not per axis: (0.12, 0.12) has length 0.1697,
// past 0.15, so it moves even though each axis is inside; the half case gives (0.35 / 0.85)^2,
// about 0.170.
TEST(PointerMotion, TheStickIsShapedByARadialScaledDeadZoneAndAFasterThanLinearCurve) {
  struct Case {
    const char* what;
    TStickTilt raw;
    float expectedX, expectedY;
  };
  // Past the dead zone the tilt is scaled from 0 at 0.15 to 1 at the rim, then squared.
  const float half = (0.5f - 0.15f) / 0.85f;
  // Beyond the rim the length counts as 1, and a unit-length diagonal such as (0.8, 0.6) keeps its
  // components exactly, because its scaled length squared is 1.
  const Case cases[] = {
      {"rest", {0, 0}, 0, 0},
      {"inside the dead zone", {0.1f, 0.1f}, 0, 0},
      {"just on the dead zone", {0.15f, 0}, 0, 0},
      {"full right", {1, 0}, 1, 0},
      {"full down (y up)", {0, -1}, 0, -1},
      {"half right", {0.5f, 0}, half * half, 0},
      {"beyond the rim is full", {1.2f, 0}, 1, 0},
      {"diagonal keeps its direction", {0.8f, 0.6f}, 0.8f * std::pow((1.0f - 0.15f) / 0.85f, 2.0f), 0.6f},
      {"small but outside on a diagonal",
       {0.12f, 0.12f},
       0.70710678f * std::pow((0.16970563f - 0.15f) / 0.85f, 2.0f),
       0.70710678f * std::pow((0.16970563f - 0.15f) / 0.85f, 2.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TStickTilt shaped = ShapeTilt(c.raw);
    EXPECT_NEAR(shaped.X, c.expectedX, 1e-4f);
    // A tolerance of 1e-4 allows for float rounding yet stays below the smallest nonzero
    // expectation, about 0.00038 on each axis of the small diagonal.
    EXPECT_NEAR(shaped.Y, c.expectedY, 1e-4f);
  }
  // Faster than linear: half the tilt past the dead zone gives a quarter of the speed.
  EXPECT_LT(ShapeTilt({0.575f, 0}).X, 0.5f * ShapeTilt({1, 0}).X);
}

// The pointer moves 88 units per 12000 ticks, at 10000 ticks a second: one 100-tick frame is 88 /
// 120, about 0.733, and 12000 ticks up from -43.95 would reach 44.05, so the top edge holds it at
// 43.95.
TEST(PointerMotion, FullTiltCrossesTheFieldHeightInAboutOnePointTwoSecondsAndTheEdgesHold) {
  const TPointerArea field{-24.95f, 44.95f, -43.95f, 43.95f};
  struct Case {
    const char* what;
    TPointerPoint from;
    TStickTilt shaped;
    bool slow;
    uint32_t ticks;
    float x, y;
  };
  // The half-height start at -44 lies just below the area, and the expected 0 is -44 plus 44, so
  // the move starts from the point as given; slow moves a quarter as far, 11 units in 6000 ticks.
  const Case cases[] = {
      {"1.2 s up from the bottom reaches the top", {10, -43.95f}, {0, 1}, false, 12000, 10, 43.95f},
      {"0.6 s goes half the height", {10, -44}, {0, 1}, false, 6000, 10, 0},
      {"slow goes a quarter as far", {10, 0}, {0, 1}, true, 6000, 10, 11},
      {"stopped at the right wall", {40, 0}, {1, 0}, false, 12000, 44.95f, 0},
      {"stopped at the left wall", {-20, 0}, {-1, 0}, false, 12000, -24.95f, 0},
      {"stopped at the bottom", {0, -40}, {0, -1}, false, 12000, 0, -43.95f},
      {"no time, no motion", {3, 4}, {1, 1}, false, 0, 3, 4},
      {"no tilt, no motion", {3, 4}, {0, 0}, false, 5000, 3, 4},
      {"one 10 ms frame", {0, 0}, {1, 0}, false, 100, 88.0f / 120.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TPointerPoint to = MovePointer(c.from, c.shaped, c.slow, c.ticks, field);
    EXPECT_NEAR(to.X, c.x, 1e-3f);
    EXPECT_NEAR(to.Y, c.y, 1e-3f);
  }
}

// Each Advance(100) is a 10 ms frame, and now is read before it is increased, so the first repeat,
// after 3000 ticks of holding, is recorded at 2900 and the rest follow every 1500 ticks; the press
// at 0 is the key going down.
TEST(InputCollectorKeys, HeldDirectionsRepeatAfter300msThenEvery150ms) {
  TInputCollector input;
  input.Key(TNavKey::Down, true);
  std::vector<uint32_t> pressedAt;
  uint32_t now = 0;
  for (int frame = 0; frame < 80; ++frame) {  // 10 ms frames: 0.8 s
    input.Advance(100, TPointerArea{});
    if (input.TakeFrame().Pressed(kPressFocusDown)) pressedAt.push_back(now);
    now += 100;
  }
  // The 80 frames end at 8000 ticks, before the next repeat at 9000, so there are exactly five
  // presses.
  EXPECT_EQ(pressedAt, (std::vector<uint32_t>{0, 2900, 4400, 5900, 7400}));
  input.Key(TNavKey::Down, false);
  // Once the key is released nothing repeats, however long the advance.
  input.Advance(5000, TPointerArea{});
  EXPECT_FALSE(input.TakeFrame().Pressed(kPressFocusDown));
}

// Holds are separate from presses: Z and the right trigger hold the vertical line with no press, X
// and the left trigger hold the horizontal one, and Space or pad A both press and hold.
TEST(InputCollectorKeys, KeysAndThePadGiveTheirPressesHoldsAndDevice) {
  struct Case {
    const char* what;
    void (*act)(TInputCollector&);
    uint16_t presses;
    bool vertical, horizontal;
    TInputDevice device;
  };
  const Case cases[] = {
      {"space", [](TInputCollector& in) { in.Key(TNavKey::Space, true); }, kPressConfirm, true, false,
       TInputDevice::Keyboard},
      {"z", [](TInputCollector& in) { in.Key(TNavKey::Z, true); }, 0, true, false, TInputDevice::Keyboard},
      {"x", [](TInputCollector& in) { in.Key(TNavKey::X, true); }, 0, false, true, TInputDevice::Keyboard},
      {"tab", [](TInputCollector& in) { in.Key(TNavKey::Tab, true); }, kPressFocusNext, false, false,
       TInputDevice::Keyboard},
      {"shift+tab", [](TInputCollector& in) { in.Key(TNavKey::ShiftTab, true); }, kPressFocusPrev, false,
       false, TInputDevice::Keyboard},
      {"pad A", [](TInputCollector& in) { in.PadButtonChanged(TPadButton::A, true); }, kPressConfirm, true,
       false, TInputDevice::Pad},
      {"pad B", [](TInputCollector& in) { in.PadButtonChanged(TPadButton::B, true); }, kPressBack, false,
       false, TInputDevice::Pad},
      {"pad X", [](TInputCollector& in) { in.PadButtonChanged(TPadButton::X, true); }, kPressDelete, false,
       true, TInputDevice::Pad},
      {"pad Start", [](TInputCollector& in) { in.PadButtonChanged(TPadButton::Start, true); },
       kPressPause | kPressDone, false, false, TInputDevice::Pad},
      {"pad Back", [](TInputCollector& in) { in.PadButtonChanged(TPadButton::Back, true); }, kPressPause,
       false, false, TInputDevice::Pad},
      {"right shoulder", [](TInputCollector& in) { in.PadButtonChanged(TPadButton::RightShoulder, true); },
       kPressShoulderRight, false, false, TInputDevice::Pad},
      {"right trigger", [](TInputCollector& in) { in.PadAxisMoved(TPadAxis::RightTrigger, 0.9f); }, 0, true,
       false, TInputDevice::Pad},
      {"left trigger", [](TInputCollector& in) { in.PadAxisMoved(TPadAxis::LeftTrigger, 0.9f); }, 0, false,
       true, TInputDevice::Pad},
      {"d-pad up", [](TInputCollector& in) { in.PadButtonChanged(TPadButton::DpUp, true); }, kPressFocusUp,
       false, false, TInputDevice::Pad},
      {"stick left", [](TInputCollector& in) { in.PadAxisMoved(TPadAxis::LeftX, -0.8f); }, kPressFocusLeft,
       false, false, TInputDevice::Pad},
      {"stick resting", [](TInputCollector& in) { in.PadAxisMoved(TPadAxis::LeftY, 0.1f); }, 0, false, false,
       TInputDevice::Mouse},
      {"Escape leaves the mouse in charge", [](TInputCollector& in) { in.Character(27); },
       kPressBack | kPressPause, false, false, TInputDevice::Mouse},
      {"a letter leaves the mouse in charge", [](TInputCollector& in) { in.Character('a'); }, 0, false, false,
       TInputDevice::Mouse},
      {"Return is the keyboard", [](TInputCollector& in) { in.Character(13); }, kPressConfirm, false, false,
       TInputDevice::Keyboard},
      {"unplugged", [](TInputCollector& in) { in.PadRemoved(); }, kPressPadLost, false, false,
       TInputDevice::Mouse},
      {"unplugged in use",
       [](TInputCollector& in) {
         // B is pressed before the pad goes, so the loss frame carries both presses and the device
         // falls back to Keyboard rather than Mouse.
         in.PadButtonChanged(TPadButton::B, true);
         in.PadRemoved();
       },
       kPressBack | kPressPadLost, false, false, TInputDevice::Keyboard},
  };
  // A fresh collector is made for each case, so the device starts as Mouse, as the case of the
  // stick resting inside its dead zone shows.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TInputCollector input;
    c.act(input);
    const TInputRecord frame = input.TakeFrame();
    EXPECT_EQ(frame.Presses, c.presses);
    EXPECT_EQ(frame.VerticalLine, c.vertical);
    EXPECT_EQ(frame.HorizontalLine, c.horizontal);
    EXPECT_EQ(frame.Device, c.device);
    // Presses belong to one frame; holds carry over.
    const TInputRecord next = input.TakeFrame();
    // A second TakeFrame sees no presses, while the repeated hold and a frame number one higher
    // show that the rest of the record persists.
    EXPECT_EQ(next.Presses, 0);
    EXPECT_EQ(next.VerticalLine, c.vertical);
    EXPECT_EQ(next.Frame, frame.Frame + 1);
  }
}

// Keys move the pointer as a full tilt would: Shift with Up for 1200 ticks gives 88 / 12000 * 1200
// * 0.25 = 2.2 units.
TEST(InputCollectorKeys, TheKeysAndTheStickMoveThePointerInsideTheAreaAndShiftSlowsIt) {
  const TPointerArea field{-24.95f, 44.95f, -43.95f, 43.95f};
  TInputCollector input;
  input.PointerMoved(-40, 0);  // the mouse left it outside the field
  input.Key(TNavKey::Right, true);
  // From -40, one frame to the right would only reach about -39.27, still outside the area, yet
  // the result is the left edge, -24.95.
  input.Advance(100, field);
  TInputRecord frame = input.TakeFrame();
  EXPECT_NEAR(frame.PointerX, -24.95f, 1e-3f);  // brought inside at once
  input.Key(TNavKey::Right, false);
  input.Key(TNavKey::Shift, true);
  input.Key(TNavKey::Up, true);
  input.Advance(1200, field);
  frame = input.TakeFrame();
  EXPECT_NEAR(frame.PointerY, 88.0f / 12000.0f * 1200.0f * 0.25f, 1e-3f);
  input.Key(TNavKey::Up, false);
  input.Key(TNavKey::Shift, false);
  // The stick: y grows downwards on a pad.
  input.PadAxisMoved(TPadAxis::LeftY, 1.0f);
  // Thirty advances of 1000 ticks could carry the pointer 220 units, far more than the 46 from 2.2
  // down to the bottom, so it ends on the edge; a positive pad Y moves it down the field.
  for (int i = 0; i < 30; ++i) input.Advance(1000, field);
  frame = input.TakeFrame();
  EXPECT_NEAR(frame.PointerY, -43.95f, 1e-3f);
  // The mouse may go anywhere; the area does not pull it back while nothing else moves it.
  input.PadAxisMoved(TPadAxis::LeftY, 0.0f);
  // This point lies outside both edges, yet the advance leaves it there because no key or stick is
  // moving the pointer.
  input.PointerMoved(-45, 48);
  input.Advance(100, field);
  frame = input.TakeFrame();
  EXPECT_FLOAT_EQ(frame.PointerX, -45);
  // MouseMoved marks only the frame in which the mouse moved; the next TakeFrame reports false.
  EXPECT_TRUE(frame.MouseMoved);
  EXPECT_FALSE(input.TakeFrame().MouseMoved);
}

}  // namespace
