// The menu screens end to end: the loading screen, every screen reached from the main menu and
// back, the high-score tabs, a volume dragged on the options screen, the five tutorial pages,
// games started at NORMAL and HARD and left through the pause menu, and the exit from the main
// menu's question. Every screen's shot is kept in <build>/e2e-shots/ for review.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "e2e_screens_script.h"
#include "support/e2e_run.h"

namespace {

class ScreensEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display: run under xvfb-run (./scripts/test.sh does)";
  }
};

// Points inside the buttons' rectangles (scene units).
constexpr float kNewGame[] = {0, 8}, kHighScores[] = {0, 3}, kOptions[] = {0, -3}, kTutorial[] = {0, -8},
                kCredits[] = {0, -13}, kExit[] = {0, -18}, kYes[] = {-7, 0};
constexpr float kDiffNormal[] = {0, 3}, kDiffHard[] = {0, -3}, kDiffBack[] = {0, -13};
constexpr float kLowBack[] = {0, -36};  // "<BACK" / "<MAIN MENU" at the bottom
constexpr float kNextPage[] = {40, -35};
// The pause menu of the game screen.
constexpr float kPauseBackToMenu[] = {9, -0.6f}, kPauseExitGame[] = {9, -3.4f}, kPauseYes[] = {6.3f, 2.2f},
                kPauseNo[] = {10.7f, 2.2f};

// The rightmost scene x of the sound bar's pixels on its middle row (-100 when none). The bar
// at volume v is drawn from x = -2 in the colour (v / 100, 1 - v / 100, 0).
float SoundBarEnd(const TE2EImage& image) {
  float end = -100.0f;
  for (float x = -2.0f; x <= 17.0f; x += 0.05f) {
    const uint32_t p = image.Pixel(TScreenScript::PixelX(x), TScreenScript::PixelY(4.75f));
    const int r = static_cast<int>(p >> 16) & 0xFF, g = static_cast<int>(p >> 8) & 0xFF,
              b = static_cast<int>(p & 0xFF);
    if (g > 100 && b < 60 && g > r) end = x;
  }
  return end;
}

TEST_F(ScreensEndToEnd, EveryMenuScreenIsReachedAndLeftAgain) {
  TScreenScript s(0);
  s.At(2).Shot("loading_first_frame", 1);
  s.At(60).Shot("loading_bar", 0);
  s.At(150).Shot("main_menu", 0);
  s.Move(kNewGame[0], kNewGame[1]).Shot("main_menu_hover_new_game", 25);

  s.Click(kHighScores[0], kHighScores[1]).Shot("high_scores_easy", 30);
  s.Click(-41, 6).Shot("high_scores_normal", 30);
  s.Click(-41.5f, 2).Shot("high_scores_hard", 30);
  s.Click(kLowBack[0], kLowBack[1]);

  // The sound bar dragged to 40; the music bar left alone.
  s.Click(kOptions[0], kOptions[1]).Shot("options", 30);
  s.Move(10, 5, 3).Command("down left", 2).Move(7, 5, 2).Move(5.2f, 5, 2).Command("up left", 2);
  // The cursor leaves and the drag's sparks die out before the shot.
  s.Move(30, 30, 2).Shot("options_sound_40", 150);
  s.Key("escape");

  s.Click(kTutorial[0], kTutorial[1]).Shot("tutorial_page_1", 30);
  for (int page = 2; page <= 5; ++page) {
    // Long enough for the page-turn splashes to fade.
    s.Click(kNextPage[0], kNextPage[1]).Shot("tutorial_page_" + std::to_string(page), 150);
  }
  s.Click(kLowBack[0], kLowBack[1]);

  s.Click(kNewGame[0], kNewGame[1]).Shot("difficulty", 30);
  s.Click(kDiffBack[0], kDiffBack[1]);
  s.Click(kCredits[0], kCredits[1]).Shot("credits", 30);
  s.Key("escape");

  s.Key("escape", 10).Shot("main_menu_exit_question", 10);
  s.Command("char 110", 2);  // 'n'
  s.Shot("main_menu_after_no", 10);

  // A NORMAL game: count-down, running round, pause, back to the main menu.
  s.Click(kNewGame[0], kNewGame[1]).Click(kDiffNormal[0], kDiffNormal[1]);
  s.Shot("normal_countdown", 100).Shot("normal_running", 350);
  s.Key("escape").Shot("normal_paused", 10);
  s.Click(kPauseBackToMenu[0], kPauseBackToMenu[1]).Shot("normal_back_to_menu_question", 10);
  s.Click(kPauseYes[0], kPauseYes[1]).Shot("main_menu_after_normal", 10);

  // A HARD game: the exit question of the pause menu answered NO, resumed, then left.
  s.Click(kNewGame[0], kNewGame[1]).Click(kDiffHard[0], kDiffHard[1]);
  s.Shot("hard_running", 450);
  s.Key("escape").Click(kPauseExitGame[0], kPauseExitGame[1]).Shot("hard_exit_question", 10);
  s.Click(kPauseNo[0], kPauseNo[1]).Shot("hard_paused_again", 10);
  s.Key("escape").Shot("hard_resumed", 20);
  s.Key("escape").Click(kPauseBackToMenu[0], kPauseBackToMenu[1]).Click(kPauseYes[0], kPauseYes[1]);

  // Leave from the main menu.
  s.Click(kExit[0], kExit[1]).Click(kYes[0], kYes[1]);

  TE2ERun run;
  TE2EOptions options;
  options.Script = s.Text();
  options.Frames = s.Frame() + 200;  // only a safety net: the exit ends the run first
  options.TimeoutSeconds = 540;
  const TE2EResult result = run.Run(options);
  ASSERT_TRUE(result.Ok()) << result.Describe();
  CollectShots(run, s);

  // Loading: the three lists, then every screen built once (the game screen scans its
  // pictures first), then the frames go on until the exit.
  EXPECT_TRUE(HasLogLinesInOrder(
      result.LogLines,
      {"Begin program loop...", "loading fonts sounds file " + run.Path("data/sounds.cfg"),
       "loading fonts config file " + run.Path("data/fonts.cfg"),
       "loading textures config file " + run.Path("data/texs.cfg"), "Creating game scene",
       "Creating game scene", "Trace image directory", "Creating game scene", "Creating game scene",
       "Creating game scene", "Creating game scene", "Creating game scene", "Terminate GENApplication...",
       "Begin save settings strings... : " + run.Path("data/default.cfg")}))
      << result.Describe();
  // A first start has no top-10 file yet; nothing else may go wrong (the main menu's exit asks
  // the shell for exitgame.url, which is absent, and that is no error).
  for (const std::string& line : result.LogLines) {
    if (line.starts_with("###################### ERROR")) {
      EXPECT_EQ(line, ErrorLine(15, "top10 file not found"));
    }
  }

  // The volumes reach the settings file at shutdown: the dragged sound volume, the untouched
  // music volume.
  EXPECT_EQ(SettingValue(run, "GENSoundsVolume"), "40");
  EXPECT_EQ(SettingValue(run, "GENMusicVolume"), "100");
  // No game ended, so the saved tables are the fresh ones.
  const std::vector<std::string> top10 = ReadTop10(run);
  ASSERT_EQ(top10.size(), 6u);
  for (size_t i = 0; i < 6; i += 2) {
    EXPECT_EQ(top10[i], "empty|empty|empty|empty|empty|empty|empty|empty|empty|empty");
    EXPECT_EQ(top10[i + 1], "0|0|0|0|0|0|0|0|0|0");
  }

  // What the shots show.
  const TE2EImage loading = Shot(run, "loading_first_frame");
  EXPECT_GT(CountPixels(loading, -5, 5, -1, 1, IsBright), 100) << "the loading picture";
  EXPECT_EQ(CountPixels(loading, -50, -20, 20, 50, IsBright), 0) << "a black screen around it";
  const TE2EImage menu = Shot(run, "main_menu");
  EXPECT_GT(CountPixels(menu, -14, 14, 16, 23, IsTitleBlue), 200) << "MAIN MENU: in the title colour";
  const int newGameLit = CountPixels(menu, -10, 10, 6, 10, IsButtonAmber);
  EXPECT_GT(newGameLit, 200) << "NEW GAME in the button colour";
  // 2,500 ticks of hover fade the label to half its opacity.
  EXPECT_LT(CountPixels(Shot(run, "main_menu_hover_new_game"), -10, 10, 6, 10, IsButtonAmber),
            newGameLit / 2);
  EXPECT_GT(CountPixels(Shot(run, "main_menu_exit_question"), -12, 12, 6.5f, 11.5f, IsReddish), 50)
      << "EXIT GAME? in red";
  EXPECT_EQ(CountPixels(Shot(run, "main_menu_after_no"), -12, 12, 6.5f, 11.5f, IsReddish), 0);
  EXPECT_GT(CountPixels(Shot(run, "main_menu_after_no"), -10, 10, 6, 10, IsButtonAmber), 200);
  EXPECT_NEAR(SoundBarEnd(Shot(run, "options_sound_40")), -2.0f + 18.0f * 0.4f, 0.6f);
  EXPECT_GT(CountPixels(Shot(run, "main_menu_after_normal"), -14, 14, 16, 23, IsTitleBlue), 200)
      << "back in the main menu after the NORMAL game";
}

TEST_F(ScreensEndToEnd, GameSettingsWithoutVolumeLinesGetThemAppendedAtExit) {
  // Steps of 0.1 s: the main menu is up by frame 25.
  TScreenScript s(25);
  s.Click(kOptions[0], kOptions[1]);
  s.Move(10, 5, 3).Command("down left", 2).Move(5.2f, 5, 2).Command("up left", 2);
  s.Key("escape");
  s.Click(kExit[0], kExit[1]).Click(kYes[0], kYes[1]);

  TE2ERun run;
  // No volume lines at all, and a music directory typed relative and without a closing slash.
  std::istringstream original(run.ReadFile("data/default.cfg"));
  std::string kept, line;
  while (std::getline(original, line)) {
    if (line.starts_with("GENSoundsVolume") || line.starts_with("GENMusicVolume")) continue;
    kept += line + "\n";
  }
  run.WriteFile("data/default.cfg", kept);
  run.SetSetting("genMusicDir", "\"data\\music\"");
  const TE2EResult result = RunInTenthSeconds(run, s);
  ASSERT_TRUE(result.Ok()) << result.Describe();

  // The music directory is used as written: no program folder before it, no slash after it.
  int traced = 0;
  for (const std::string& logLine : result.LogLines) {
    if (logLine.starts_with("Trace music directory: ")) {
      EXPECT_EQ(logLine, "Trace music directory: data/music");
      ++traced;
    }
  }
  EXPECT_EQ(traced, 1) << result.Describe();
  // ... and its songs are found inside it and played.
  const int played = FindLogLine(result.LogLines, "Play music: data/music/");
  ASSERT_GE(played, 0) << result.Describe();
  EXPECT_TRUE(
      run.Exists(result.LogLines[static_cast<size_t>(played)].substr(std::string("Play music: ").size())))
      << result.LogLines[static_cast<size_t>(played)];
  // Only the main routine's frame timer writes its lines: the screens' timers stay quiet.
  for (const char* timerLine : {"Init GENTimer. done.", "Delete GENTimer. done."}) {
    EXPECT_EQ(std::count(result.LogLines.begin(), result.LogLines.end(), timerLine), 1) << timerLine;
  }
  // Both volumes started at 100; the sound volume was dragged to 40. The file gains both
  // entries at its end, each after a "//" line, in the spelling the game stores them under.
  std::istringstream saved(run.ReadFile("data/default.cfg"));
  std::vector<std::string> lines;
  while (std::getline(saved, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  ASSERT_GE(lines.size(), 4u);
  const std::vector<std::string> tail(lines.end() - 4, lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"//", "GenSoundsVolume 40", "//", "GenMusicVolume 100"}));
}

TEST_F(ScreensEndToEnd, VolumesAbove100AreShownAndStoredAs100) {
  TScreenScript s(25);
  s.Click(kOptions[0], kOptions[1]).Move(30, 30, 2).Shot("options_loud_file", 20);
  s.Key("escape");
  s.Click(kExit[0], kExit[1]).Click(kYes[0], kYes[1]);

  TE2ERun run;
  run.SetSetting("GENSoundsVolume", "200");  // low 8 bits 200
  run.SetSetting("GENMusicVolume", "383");   // low 8 bits 127
  const TE2EResult result = RunInTenthSeconds(run, s);
  ASSERT_TRUE(result.Ok()) << result.Describe();
  CollectShots(run, s);
  // Both bars are full, red, and end at x = 16, inside their frames (sound bar at y 4.75,
  // music bar at y -1.25).
  const TE2EImage shot = Shot(run, "options_loud_file");
  for (const float y : {4.75f, -1.25f}) {
    EXPECT_GT(CountPixels(shot, 10, 15.5f, y - 0.3f, y + 0.3f, IsReddish), 20) << y;
    EXPECT_EQ(CountPixels(shot, 16.6f, 40, y - 0.3f, y + 0.3f, IsReddish), 0) << y;
  }
  EXPECT_EQ(SettingValue(run, "GENSoundsVolume"), "100");
  EXPECT_EQ(SettingValue(run, "GENMusicVolume"), "100");
}

}  // namespace
