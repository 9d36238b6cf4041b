// Alt+Enter and F11: the window becomes full screen at the desktop's size (the test's X screen
// is 1280 x 1024) with the 640 x 480 scene kept at 4:3 between black bars, and goes back to
// the window; the choice is stored and the next start begins in it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "e2e_screens_script.h"
#include "support/e2e_run.h"

namespace {

class FullScreenToggle : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display: run under xvfb-run (./scripts/test.sh does)";
  }
};

// Pixels of a row band that are not black.
int LitPixels(const TE2EImage& image, int top, int bottom) {
  int lit = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < image.Width; ++x) lit += image.Pixel(x, y) != 0;
  return lit;
}

}  // namespace

TEST_F(FullScreenToggle, AltEnterShowsTheSceneBetweenBarsAndF11GoesBackToTheWindow) {
  TE2ERun run;
  run.SetSetting("genWindowWidth", "640");
  run.SetSetting("genWindowHeight", "480");
  TE2EOptions options;
  options.Script =
      "30 shot shots/window.png\n"
      "31 key alt+return\n"
      "40 move 640 512\n"
      "45 shot shots/full.png\n"
      "46 key f11\n"
      "55 shot shots/back.png\n"
      "56 key alt+return\n"
      // EXIT and YES where the letterbox shows them (scene (0, -18) and (-7, 0)): the cursor is
      // mapped through the bars, so the game ends by these clicks alone.
      "70 move 640 685\n72 down left\n74 up left\n"
      "90 move 550 512\n92 down left\n94 up left\n";
  options.FixedStep = 1000;
  options.TimeoutSeconds = 90;
  const TE2EResult result = run.Run(options);
  ASSERT_TRUE(result.Ok()) << result.Describe();
  EXPECT_TRUE(HasLogLinesInOrder(
      result.LogLines, {"Full screen at desktop size...", "Reshape Window...", "Back to the window...",
                        "Full screen at desktop size...", "Terminate GENApplication..."}));

  TE2EImage window, full, back;
  ASSERT_TRUE(ReadPNG(run.Path("shots/window.png"), window));
  ASSERT_TRUE(ReadPNG(run.Path("shots/full.png"), full));
  ASSERT_TRUE(ReadPNG(run.Path("shots/back.png"), back));
  EXPECT_EQ(window.Width, 640);
  EXPECT_EQ(window.Height, 480);
  ASSERT_EQ(full.Width, 1280);
  ASSERT_EQ(full.Height, 1024);
  // 1280 x 960 at 4:3 in the middle: bars of 32 rows above and below, black; the scene fills
  // the rows between (the menu's background reaches every edge).
  EXPECT_EQ(LitPixels(full, 0, 32), 0);
  EXPECT_EQ(LitPixels(full, 992, 1024), 0);
  EXPECT_GT(LitPixels(full, 32, 34), 1200);
  EXPECT_GT(LitPixels(full, 990, 992), 1200);
  EXPECT_EQ(back.Width, 640);
  EXPECT_EQ(back.Height, 480);

  // The last switch went to full screen: stored, and the next start opens that way.
  EXPECT_EQ(SettingValue(run, "genDesktopFullScreen"), "1");
  options.Script = "20 shot shots/started_full.png\n25 quit\n";
  options.TimeoutSeconds = 120;
  const TE2EResult second = run.Run(options);
  ASSERT_TRUE(second.Ok()) << second.Describe();
  TE2EImage startedFull;
  ASSERT_TRUE(ReadPNG(run.Path("shots/started_full.png"), startedFull));
  EXPECT_EQ(startedFull.Width, 1280);
  EXPECT_EQ(startedFull.Height, 1024);
  EXPECT_EQ(LitPixels(startedFull, 0, 32), 0);
}
