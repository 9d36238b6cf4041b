// A whole game without a mouse, once with a pad (a virtual game controller that goes through
// SDL's game-controller path) and once with the keyboard alone: the menus to EASY, the pointer
// moved and both kinds of line drawn, a pause and its resume, the game lost on time, a name
// entered, the high-score table shown and left; with the pad, unplugging it in a new round
// pauses that round.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e_screens_script.h"
#include "support/e2e_run.h"

namespace {

// The words of one step for each way of playing.
struct TControls {
  std::string confirm, back, pause, down;
  std::string holdUp, releaseUp, holdRight, releaseRight;
  std::string vertical, horizontal;
};

// A pad button pressed in one frame and let go in the next.
std::string PadTap(const std::string& button) {
  return "pad down " + button;
}

class NoMouseWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display: run under xvfb-run (./scripts/test.sh does)";
  }
};

// Taps: for the pad a down and an up command a frame apart; for keys the harness's own tap.
void Tap(TScreenScript& s, const std::string& command, int frame) {
  s.At(frame - 1);
  if (command.rfind("pad down ", 0) == 0) {
    s.Command(command, 1);
    s.Command("pad up " + command.substr(9), 1);
  } else {
    s.Command(command, 1);
  }
}

// The walk, frame by frame in steps of 0.1 s (the main menu is up by frame 25).
TScreenScript Walk(const TControls& c, const std::string& prefix, bool typeName) {
  TScreenScript s(20);
  Tap(s, c.confirm, 30);  // NEW GAME has the focus from the start
  s.At(32).Shot(prefix + "_difficulty_hints", 0);
  Tap(s, c.confirm, 40);  // EASY; the round starts near frame 80
  // Up about 22 units, then a horizontal line where the red ball has just left (the lost-game
  // playthrough cuts the same strip), then far right for a vertical line against the wall.
  s.At(79).Command(c.holdUp, 1);
  s.At(82).Command(c.releaseUp, 1);
  s.At(89).Shot(prefix + "_pointer", 0);
  Tap(s, c.horizontal, 91);
  s.At(99).Command(c.holdRight, 1);
  s.At(108).Command(c.releaseRight, 1);
  Tap(s, c.vertical, 120);
  s.At(125).Shot(prefix + "_lines", 0);
  Tap(s, c.pause, 150);
  s.At(155).Shot(prefix + "_paused", 0);
  Tap(s, c.pause, 160);
  s.At(170).Shot(prefix + "_resumed", 0);
  // 96 s of round time: the game is over near frame 1050, faded in by 1070.
  s.At(1100).Shot(prefix + "_name_entry", 0);
  if (typeName) {
    s.At(1110).Type("KB");
    s.At(1130).Shot(prefix + "_name_typed", 0);
    Tap(s, "key return", 1140);
  } else {
    // A, next, B, B: "AB"; then Start.
    Tap(s, c.down, 1110);
    Tap(s, c.confirm, 1115);
    Tap(s, c.down, 1120);
    Tap(s, c.down, 1125);
    s.At(1130).Shot(prefix + "_name_typed", 0);
    Tap(s, PadTap("start"), 1140);
  }
  s.At(1150).Shot(prefix + "_name_stored", 0);
  Tap(s, c.confirm, 1160);  // BACK TO MENU has the focus
  Tap(s, c.down, 1170);     // HIGH SCORES
  Tap(s, c.confirm, 1175);
  s.At(1185).Shot(prefix + "_high_scores", 0);
  Tap(s, c.back, 1190);
  s.At(1200).Shot(prefix + "_main_menu", 0);
  return s;
}

// Runs a walk's script at 0.1 s a frame (the whole game takes some 1,300 frames).
TE2EResult RunWalk(TE2ERun& run, const TScreenScript& s, int frames) {
  TE2EOptions options;
  options.Script = s.Text();
  options.FixedStep = 1000;
  options.Frames = frames;
  options.TimeoutSeconds = 540;
  return run.Run(options);
}

// The pause menu's orange labels (RESTART, BACK TO MENU, EXIT GAME) in scene units; a yellow
// ball there has red and green alike.
int PausePanelAmber(const TE2EImage& image) {
  return CountPixels(image, 3, 16, -4.6f, 3.35f, [](int r, int g, int b) {
    return r > 150 && g > 80 && g < 180 && b < 100 && r - g > 50;
  });
}

TEST_F(NoMouseWalk, APadAloneWalksTheMenusPlaysEntersANameAndAnUnpluggedPadPausesTheRound) {
  const TControls pad{PadTap("a"),         PadTap("b"),        PadTap("start"),    PadTap("dpdown"),
                      "pad axis lefty -1", "pad axis lefty 0", "pad axis leftx 1", "pad axis leftx 0",
                      PadTap("a"),         PadTap("x")};
  TScreenScript s = Walk(pad, "pad", /*typeName=*/false);
  s.At(20).Command("pad connect playstation", 0);
  // A new game, and the pad pulled out while its round runs.
  Tap(s, pad.confirm, 1210);
  Tap(s, pad.confirm, 1220);
  s.At(1280).Command("pad disconnect", 0);
  s.At(1290).Shot("pad_unplugged", 0);
  s.At(1300).Command("quit", 0);

  TE2ERun run;
  const TE2EResult result = RunWalk(run, s, 1400);
  ASSERT_TRUE(result.Ok()) << result.Describe();
  CollectShots(run, s);

  EXPECT_NE(FindLogLine(result.LogLines, "Game controller added: Virtual PlayStation pad"), -1)
      << result.Describe();
  EXPECT_NE(FindLogLine(result.LogLines, "Game controller removed: Virtual PlayStation pad"), -1)
      << result.Describe();
  // The name the pad built is first in the EASY table, with the game's points.
  const std::vector<std::string> top10 = ReadTop10(run);
  ASSERT_EQ(top10.size(), 6u);
  EXPECT_TRUE(top10[0].starts_with("AB|empty")) << top10[0];
  EXPECT_GT(std::atoi(top10[1].c_str()), 0) << top10[1];
  // Paused by Start, running again after the second Start, paused by the unplugging.
  EXPECT_GT(PausePanelAmber(Shot(run, "pad_paused")), 50);
  EXPECT_EQ(PausePanelAmber(Shot(run, "pad_resumed")), 0);
  EXPECT_GT(PausePanelAmber(Shot(run, "pad_unplugged")), 50);
  // The high-score screen came up, and BACK (the east button) left it for the main menu.
  EXPECT_GT(CountPixels(Shot(run, "pad_high_scores"), -30, 30, 35, 45, IsTitleBlue), 20);
}

TEST_F(NoMouseWalk, TheKeyboardAloneWalksTheSameWay) {
  const TControls keys{"key space",  "key escape", "key escape",    "key down", "hold up",
                       "release up", "hold right", "release right", "key z",    "key x"};
  TScreenScript s = Walk(keys, "keys", /*typeName=*/true);
  s.At(1210).Command("quit", 0);

  TE2ERun run;
  const TE2EResult result = RunWalk(run, s, 1300);
  ASSERT_TRUE(result.Ok()) << result.Describe();
  CollectShots(run, s);

  const std::vector<std::string> top10 = ReadTop10(run);
  ASSERT_EQ(top10.size(), 6u);
  EXPECT_TRUE(top10[0].starts_with("KB|empty")) << top10[0];
  EXPECT_GT(std::atoi(top10[1].c_str()), 0) << top10[1];
  EXPECT_GT(PausePanelAmber(Shot(run, "keys_paused")), 50);
  EXPECT_EQ(PausePanelAmber(Shot(run, "keys_resumed")), 0);
  EXPECT_GT(CountPixels(Shot(run, "keys_high_scores"), -30, 30, 35, 45, IsTitleBlue), 20);
}

}  // namespace
