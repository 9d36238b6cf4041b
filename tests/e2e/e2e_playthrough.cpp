// The whole game end to end, replayed with a fixed step and a fixed seed so that the balls are
// where the script expects them.
//
// On EASY the first round has four balls that leave the centre along the two axes and keep
// bouncing along them (two vertical movers on x = 0, two horizontal movers on y = 0). The
// script below was found by taking a shot every quarter second of a run with this seed and
// reading the balls' positions off the shots:
//  - a horizontal line started right on the red ball costs a life (the ball goes on unchanged);
//  - a horizontal line at y = 25 while the red ball is near the top wall cuts off the strip
//    above it with that ball alone inside: the strip is revealed and the ball explodes;
//  - a horizontal line at y = -10 while the cyan ball is low does the same below;
//  - a vertical line at x = -18 (scene -8) between the two horizontal movers leaves one ball on
//    each side, so both sides are revealed, both balls explode and the round is won.
// A second run, with steps of 0.1 s, lets the round time run out after one captured strip, so
// the game-over screen places the positive score first and takes a name.
#include <gtest/gtest.h>

#include <cstdlib>

#include "e2e_screens_script.h"
#include "support/e2e_run.h"

namespace {

class Playthrough : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display: run under xvfb-run (./scripts/test.sh does)";
  }
};

constexpr float kNewGame[] = {0, 8}, kHighScores[] = {0, 3}, kCredits[] = {0, -13}, kExit[] = {0, -18},
                kYes[] = {-7, 0};
constexpr float kDiffEasy[] = {0, 8};
constexpr float kPauseBackToMenu[] = {9, -0.6f}, kPauseExitGame[] = {9, -3.4f}, kPauseYes[] = {6.3f, 2.2f},
                kPauseNo[] = {10.7f, 2.2f};
constexpr float kGameOverBackToMenu[] = {-10, -35};

int CountLinesContaining(const std::vector<std::string>& lines, std::string_view a, std::string_view b) {
  int count = 0;
  for (const std::string& line : lines)
    count += (line.find(a) != std::string::npos && line.find(b) != std::string::npos);
  return count;
}

// The pause panel's "PAUSE" caption: white text at the top of the panel.
int PauseCaptionPixels(const TE2EImage& image) {
  return CountPixels(image, 4, 12, 11.5f, 14.5f,
                     [](int r, int g, int b) { return r > 170 && g > 170 && b > 170; });
}

TEST_F(Playthrough, EasyRoundIsWonWithALifeLostAndThePauseMenuAnswered) {
  TScreenScript s(150);
  s.Shot("main_menu", 0);
  s.Click(kNewGame[0], kNewGame[1]).Click(kDiffEasy[0], kDiffEasy[1]);  // released in frame 164
  s.Move(-45, -45);
  s.At(265).Shot("countdown", 0);
  s.At(590).Shot("round_one_running", 0);
  s.PressAt(665, 9.1f, 36.2f, "right");  // right on the red ball
  s.At(690).Shot("life_lost", 0);
  s.PressAt(700, 40, 25, "right");
  s.At(780).Shot("line_growing", 0);
  s.At(880).Shot("top_strip_captured", 0);
  s.PressAt(881, 40, -10, "right");
  s.At(1060).Shot("bottom_strip_captured", 0);
  s.PressAt(1100, -8, 20, "left");
  s.At(1165).Shot("round_won_reveal", 0);
  s.At(1300).Shot("round_won_picture", 0);
  s.At(1600).Shot("round_two", 0);

  // The pause menu and both of its questions, each answered NO.
  s.Key("escape", 10).Shot("paused", 10);
  s.Click(kPauseBackToMenu[0], kPauseBackToMenu[1]).Shot("back_to_menu_question", 10);
  s.Click(kPauseNo[0], kPauseNo[1]).Shot("paused_after_no", 10);
  s.Click(kPauseExitGame[0], kPauseExitGame[1]).Shot("exit_game_question", 10);
  s.Click(kPauseNo[0], kPauseNo[1]);
  s.Move(-45, -45).Key("escape").Shot("resumed", 20);
  // Losing the window's activation pauses the running round.
  s.Command("deactivate 300", 5).Shot("paused_by_deactivation", 5);
  // Leave the program from the pause menu.
  s.Click(kPauseExitGame[0], kPauseExitGame[1]).Click(kPauseYes[0], kPauseYes[1]);

  TE2ERun run;
  TE2EOptions options;
  options.Script = s.Text();
  options.Frames = s.Frame() + 200;
  options.TimeoutSeconds = 540;
  const TE2EResult result = run.Run(options);
  ASSERT_TRUE(result.Ok()) << result.Describe();
  CollectShots(run, s);

  // The round's picture and, after the win, the next one were loaded.
  EXPECT_EQ(CountLinesContaining(result.LogLines, "loading texture: ", "/data/images/"), 2)
      << result.Describe();
  EXPECT_NE(FindLogLine(result.LogLines, "Terminate GENApplication..."), -1);
  // The game was left from the pause menu, not ended: the tables stay fresh.
  const std::vector<std::string> top10 = ReadTop10(run);
  ASSERT_EQ(top10.size(), 6u);
  EXPECT_EQ(top10[1], "0|0|0|0|0|0|0|0|0|0");

  EXPECT_GT(PauseCaptionPixels(Shot(run, "paused")), 20);
  EXPECT_EQ(PauseCaptionPixels(Shot(run, "resumed")), 0);
  EXPECT_GT(PauseCaptionPixels(Shot(run, "paused_by_deactivation")), 20);
}

TEST_F(Playthrough, TimeRunsOutANameIsEnteredAndTheCreditsGarble) {
  // Steps of 0.1 s: the loading screen needs two frames a step, the main menu is up by frame 25.
  TScreenScript s(25);
  s.Click(kNewGame[0], kNewGame[1]).Click(kDiffEasy[0], kDiffEasy[1]);  // released in frame 39
  s.Move(-45, -45);
  // The round starts in frame 79; the red ball is near the top wall from frame 91 on.
  s.PressAt(91, 40, 25, "right");
  s.At(115).Shot("strip_captured", 0);
  // 96 s of round time: negative in frame 1040, the game-over screen fades in for a second.
  s.At(1045).Shot("game_over_fading", 0);
  s.At(1060).Shot("game_over_name_entry", 0);
  s.Type("Tester").Shot("game_over_name_typed", 5);
  s.Key("return").Shot("game_over_name_stored", 8);
  s.Click(kGameOverBackToMenu[0], kGameOverBackToMenu[1]).Shot("main_menu_after_game", 5);
  s.Click(kHighScores[0], kHighScores[1]).Shot("high_scores_with_name", 10);
  s.Key("escape");
  // 7 s on the credits screen garble the names; they step back one code a frame (with steps
  // of 0.1 s the next garbling comes before all three are whole again, so the shot shows them
  // mid-way).
  s.Click(kCredits[0], kCredits[1]).Shot("credits", 5);
  s.Wait(70).Shot("credits_garbled", 0);
  s.Key("escape");
  s.Click(kExit[0], kExit[1]).Click(kYes[0], kYes[1]);

  TE2ERun run;
  // The settings file may use either slash; the picture directory gets its trailing slash and
  // a relative one is taken from the working directory; only the low 8 bits of a volume count.
  run.SetSetting("genPicDir", "\"data\\images\"");
  run.SetSetting("GENMusicVolume", "300");
  TE2EOptions options;
  options.Script = s.Text();
  options.FixedStep = 1000;
  options.Frames = s.Frame() + 100;
  options.TimeoutSeconds = 540;
  const TE2EResult result = run.Run(options);
  ASSERT_TRUE(result.Ok()) << result.Describe();
  CollectShots(run, s);

  EXPECT_NE(FindLogLine(result.LogLines, "Trace image directory: data/images/"), -1) << result.Describe();
  EXPECT_NE(FindLogLine(result.LogLines, "Found JPG image: data/images/"), -1) << result.Describe();
  EXPECT_EQ(SettingValue(run, "GENMusicVolume"), "44");
  EXPECT_EQ(SettingValue(run, "GENSoundsVolume"), "100");

  // The name and the score are in the EASY table, first; the other tables are untouched.
  const std::vector<std::string> top10 = ReadTop10(run);
  ASSERT_EQ(top10.size(), 6u);
  EXPECT_EQ(top10[0], "Tester|empty|empty|empty|empty|empty|empty|empty|empty|empty");
  EXPECT_GT(std::atoi(top10[1].c_str()), 0) << top10[1];
  EXPECT_TRUE(top10[1].ends_with("|0|0|0|0|0|0|0|0|0")) << top10[1];
  EXPECT_EQ(top10[2], "empty|empty|empty|empty|empty|empty|empty|empty|empty|empty");
  EXPECT_EQ(top10[5], "0|0|0|0|0|0|0|0|0|0");

  // The programming names are white until garbled, then green while they step back.
  EXPECT_EQ(CountPixels(Shot(run, "credits"), -4, 17, 0.3f, 5.7f, IsGreenish), 0);
  EXPECT_GT(CountPixels(Shot(run, "credits_garbled"), -4, 17, 0.3f, 5.7f, IsGreenish), 20);
}

}  // namespace
