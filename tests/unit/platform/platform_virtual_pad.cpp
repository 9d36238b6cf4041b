// The harness's virtual pad of every kind: each of its buttons and axes reaches the game as the
// button or axis it was set as. SDL would otherwise read a virtual pad that carries a known
// maker's numbers through that real pad's built-in layout (the Xbox 360 pad's has its d-pad on
// a hat the virtual pad does not have), and the scripted runs would lose presses.
#include <SDL.h>
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/platform_gamepad.h"
#include "platform/platform_gamepad_events.h"
#include "platform/platform_input.h"

namespace {

std::vector<TWindowMessage> PumpPadMessages() {
  SDL_PumpEvents();
  std::deque<TWindowMessage> out;
  SDL_Event e;
  while (SDL_PollEvent(&e)) platform_detail::TranslatePadEvent(e, out, /*scripted=*/true);
  return {out.begin(), out.end()};
}

bool Has(const std::vector<TWindowMessage>& messages, uint32_t message, uint32_t wparam, int32_t x) {
  for (const TWindowMessage& m : messages) {
    if (m.Message == message && m.WParam == wparam && m.X == x) return true;
  }
  return false;
}

class VirtualPad : public ::testing::TestWithParam<uint32_t> {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_TRUE(PlatformGamepadsInit(""));
  }
  void TearDown() override { PlatformGamepadsQuit(); }
};

TEST_P(VirtualPad, EveryButtonAndAxisArrivesAsItself) {
  ASSERT_TRUE(PlatformVirtualPadConnect(GetParam()));
  EXPECT_TRUE(Has(PumpPadMessages(), kMsgPadAdded, GetParam(), 0));
  for (uint32_t button = 0; button < kPadButtonCount; ++button) {
    PlatformVirtualPadButton(button, true);
    EXPECT_TRUE(Has(PumpPadMessages(), kMsgPadButton, button, 1)) << "button " << button << " down";
    PlatformVirtualPadButton(button, false);
    EXPECT_TRUE(Has(PumpPadMessages(), kMsgPadButton, button, 0)) << "button " << button << " up";
  }
  for (uint32_t axis = 0; axis < kPadAxisCount; ++axis) {
    PlatformVirtualPadAxis(axis, 1.0f);
    EXPECT_TRUE(Has(PumpPadMessages(), kMsgPadAxis, axis, 32767)) << "axis " << axis;
    const bool trigger = axis == kPadAxisLeftTrigger || axis == kPadAxisRightTrigger;
    PlatformVirtualPadAxis(axis, trigger ? 0.0f : -1.0f);
    EXPECT_TRUE(Has(PumpPadMessages(), kMsgPadAxis, axis, trigger ? 0 : -32767)) << "axis " << axis;
  }
  PlatformVirtualPadDisconnect();
}

INSTANTIATE_TEST_SUITE_P(EveryKind, VirtualPad,
                         ::testing::Values(kPadKindXbox, kPadKindPlayStation, kPadKindNintendo),
                         [](const ::testing::TestParamInfo<uint32_t>& kind) {
                           return std::string(kind.param == kPadKindXbox          ? "Xbox"
                                              : kind.param == kPadKindPlayStation ? "PlayStation"
                                                                                  : "Nintendo");
                         });

}  // namespace
