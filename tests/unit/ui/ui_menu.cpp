// The menu model: the two edge rules, the "bon" on entering a button, clicks on release over a
// button only, and the two orders of a mouse pass.
#include <gtest/gtest.h>

#include <array>

#include "support/frame_input.h"
#include "support/sound_fixture.h"
#include "ui/menu.h"

namespace {

int g_clicks[2] = {0, 0};
constexpr TMenuLook kLook{{1, 0.7f, 0.3f, 0.8f}, {1, 1, 0.7f, 1}};

TEST(HitRectTest, EachEdgeRuleDecidesThePointsOnTheEdges) {
  struct Case {
    float x, y;
    bool strict, inclusive;
  };
  const Case cases[] = {
      {0, 8, true, true},         {-10, 8, false, true},     {10, 8, false, true},
      {0, 6, false, true},        {0, 10, false, true},      {10, 10, false, true},
      {-10.01f, 8, false, false}, {0, 10.01f, false, false}, {9.99f, 6.01f, true, true},
  };
  const THitRect strict{-10, 10, 6, 10};
  const THitRect inclusive{-10, 10, 6, 10, TEdgeRule::Inclusive};
  for (const Case& c : cases) {
    EXPECT_EQ(strict.Contains(c.x, c.y), c.strict) << c.x << "," << c.y;
    EXPECT_EQ(inclusive.Contains(c.x, c.y), c.inclusive) << c.x << "," << c.y;
  }
}

class MenuTest : public ::testing::TestWithParam<TClickPass> {
 protected:
  void SetUp() override {
    g_clicks[0] = g_clicks[1] = 0;
    HoldVerticalLine(false);
    HoldHorizontalLine(false);
  }
  TMenuButton* Pass(float x, float y, bool down, bool clicksAllowed = true) {
    SetPointer(x, y);
    HoldVerticalLine(down);
    return menu.HandleMouse(latch, clicksAllowed);
  }

  static constexpr TMenuItem kLeft{"LEFT", 0, 0, 0.8f, 1.2f, {-10, 10, 6, 10}, [] { ++g_clicks[0]; }};
  static constexpr TMenuItem kRight{"RIGHT", 0, 0, 0.8f, 1.2f, {20, 30, 6, 10}, [] { ++g_clicks[1]; }};
  TSoundFixture sounds;
  TMenuButton left{&kLeft}, right{&kRight};
  std::array<TMenuButton*, 2> order{&left, &right};
  TMenu menu{order, kLook, GetParam()};
  bool latch = false;
};

TEST_P(MenuTest, HoverSoundsOncePerEntryAndPulsesOnlyTheHoveredButton) {
  for (float x : {0.0f, 1.0f, 2.0f}) Pass(x, 8, false);
  EXPECT_EQ(sounds.PlayCount("bon"), 1);
  menu.Update(1000);
  EXPECT_FLOAT_EQ(left.Pulse, 0.8f);
  EXPECT_FLOAT_EQ(right.Pulse, 1.0f);
  Pass(25, 8, false);
  Pass(0, 8, false);
  EXPECT_EQ(sounds.PlayCount("bon"), 3);
  EXPECT_EQ(sounds.PlayCount("le"), 0);
  // Colours: idle as given, hovered in its own colour with the pulse as alpha.
  menu.Update(1000);
  const TColor hovered = LabelColour(left, kLook);
  EXPECT_FLOAT_EQ(hovered.b, 0.7f);
  EXPECT_FLOAT_EQ(hovered.a, left.Pulse);
  EXPECT_FLOAT_EQ(LabelColour(right, kLook).a, 0.8f);
}

TEST_P(MenuTest, AClickIsAReleaseOverTheButtonAndNothingElse) {
  // Press and release over LEFT: one click on the release, with "le", and the latch spent.
  EXPECT_EQ(Pass(0, 8, true), nullptr);
  EXPECT_EQ(Pass(0, 8, false), &left);
  EXPECT_EQ(g_clicks[0], 1);
  EXPECT_FALSE(latch);
  EXPECT_EQ(sounds.Played(), (std::vector<std::string>{"bon", "le"}));
  // Still up over it: no second click.
  EXPECT_EQ(Pass(0, 8, false), nullptr);
  // Pressed over LEFT, released off every button: nothing.
  Pass(0, 8, true);
  EXPECT_EQ(Pass(0, 0, false), nullptr);
  // Pressed elsewhere and released over RIGHT: RIGHT.
  Pass(0, 0, true);
  EXPECT_EQ(Pass(25, 8, false), &right);
  // A release while clicks are not allowed clicks nothing but still spends the latch.
  Pass(25, 8, true);
  EXPECT_EQ(Pass(25, 8, false, /*clicksAllowed=*/false), nullptr);
  EXPECT_FALSE(latch);
  EXPECT_EQ(g_clicks[0], 1);
  EXPECT_EQ(g_clicks[1], 1);
}

INSTANTIATE_TEST_SUITE_P(BothPasses, MenuTest,
                         ::testing::Values(TClickPass::EndsAtClick, TClickPass::HoverAllFirst),
                         [](const ::testing::TestParamInfo<TClickPass>& param) {
                           return param.param == TClickPass::EndsAtClick ? "EndsAtClick" : "HoverAllFirst";
                         });

TEST(MenuPassOrderTest, OnlyHoverAllFirstUpdatesTheButtonsAfterAClick) {
  TSoundFixture sounds;
  static constexpr TMenuItem kA{"A", 0, 0, 0.8f, 1.2f, {-10, 10, 6, 10}};
  static constexpr TMenuItem kB{"B", 0, 0, 0.8f, 1.2f, {20, 30, 6, 10}};
  for (const TClickPass pass : {TClickPass::EndsAtClick, TClickPass::HoverAllFirst}) {
    TMenuButton a{&kA}, b{&kB};
    const std::array<TMenuButton*, 2> order{&a, &b};
    TMenu menu(order, kLook, pass);
    b.Hover = true;  // B was under the pointer before it jumped onto A
    bool latch = true;
    SetPointer(0, 8);
    HoldVerticalLine(false);
    EXPECT_EQ(menu.HandleMouse(latch), &a);
    EXPECT_EQ(b.Hover, pass == TClickPass::EndsAtClick);
  }
}

}  // namespace
