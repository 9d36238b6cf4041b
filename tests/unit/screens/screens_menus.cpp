// Main menu, difficulty screen and the ways back: which screen each button and key leads to,
// the exit question, and that a switch in the mouse pass shows in the same frame.
#include <gtest/gtest.h>

#include "engine/genRandom.h"
#include "engine/genTimer.h"
#include "game/game_scene.h"
#include "game/game_state.h"
#include "platform/platform.h"
#include "render/genTextures.h"
#include "screens/credits_scene.h"
#include "screens/gdiff_scene.h"
#include "screens/instr_scene.h"
#include "screens/mainmenu_scene.h"
#include "screens/options_scene.h"
#include "screens/top10_scene.h"
#include "screens_fixture.h"
#include "support/frame_input.h"

namespace {

class MenusTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    BuildMenuScreens();
    MainMenuScene->MakeCurrent();
    Frame();
    sounds_.Clear();
  }
};

TEST_F(MenusTest, MainMenuButtonsOpenTheirScreensAndEscapeComesBack) {
  struct Case {
    const char* button;
    float x, y;  // a point inside the button's rectangle
    TGEN2DScene** target;
    const char* title;  // drawn in the same frame as the click
    bool escapeSound;   // the high-score screen leaves silently
  };
  const Case cases[] = {
      {"NEW GAME", 0, 8, &DifficultyScene, "GAME DIFFICULTY", true},
      {"HIGH SCORES", -11.9f, 1.1f, &HighScoreScene, "HIGH SCORES:", false},
      {"OPTIONS", 8.9f, -1.1f, &OptionsScene, "OPTIONS:", true},
      {"TUTORIAL", 13.9f, -9.9f, &TutorialScene, "TUTORIAL:", true},
      {"CREDITS", 0, -13, &CreditsScene, "CREDITS:", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    TutorialPage = 4;
    ClickAt(c.x, c.y);
    ASSERT_EQ(CurrentScene, *c.target);
    EXPECT_NE(FindText(DrawnTexts(), c.title), nullptr);
    EXPECT_EQ(sounds_.PlayCount("le"), 1);
    if (*c.target == TutorialScene) {
      EXPECT_EQ(TutorialPage, 1);
    }
    sounds_.Clear();
    MoveTo(-100, -100);
    Type(27);
    EXPECT_EQ(CurrentScene, MainMenuScene);
    EXPECT_EQ(sounds_.PlayCount("le"), c.escapeSound ? 1 : 0);
    sounds_.Clear();
  }
}

TEST_F(MenusTest, ExitQuestionReplacesTheMenu) {
  ClickAt(0, -18);
  ASSERT_TRUE(MenuExitConfirm);
  const auto texts = DrawnTexts();
  EXPECT_NE(FindText(texts, "EXIT GAME?"), nullptr);
  EXPECT_NE(FindText(texts, "YES"), nullptr);
  EXPECT_EQ(FindText(texts, "NEW GAME"), nullptr);
  // The menu buttons are neither shown nor clickable while the question is up.
  ClickAt(0, 8);
  EXPECT_EQ(CurrentScene, MainMenuScene);
  EXPECT_TRUE(MenuExitConfirm);
  // "NO" closes the question.
  ClickAt(5, 0);
  EXPECT_FALSE(MenuExitConfirm);
  EXPECT_NE(FindText(DrawnTexts(), "NEW GAME"), nullptr);
}

TEST_F(MenusTest, ExitKeysWorkOnlyWhileAsking) {
  const int quits = QuitRequestCount();
  // 'Y' in the menu state does nothing.
  Type('Y');
  EXPECT_EQ(QuitRequestCount(), quits);
  EXPECT_FALSE(MenuExitConfirm);
  // Escape opens, a second Escape closes; each plays "le".
  Type(27);
  EXPECT_TRUE(MenuExitConfirm);
  Type(27);
  EXPECT_FALSE(MenuExitConfirm);
  EXPECT_EQ(sounds_.PlayCount("le"), 2);
  // 'n' answers no.
  Type(27);
  Type('n');
  EXPECT_FALSE(MenuExitConfirm);
  // 'y' answers yes: the quit request is posted, silently.
  Type(27);
  sounds_.Clear();
  Type('y');
  EXPECT_EQ(QuitRequestCount(), quits + 1);
  EXPECT_TRUE(sounds_.Played().empty());
}

TEST_F(MenusTest, YesButtonRequestsTheQuit) {
  const int quits = QuitRequestCount();
  Type(27);
  ClickAt(-7, 0);
  EXPECT_EQ(QuitRequestCount(), quits + 1);
}

TEST_F(MenusTest, DifficultyBackButtonAndKeysOtherThanEscapeAreIgnored) {
  ClickAt(0, 8);
  ASSERT_EQ(CurrentScene, DifficultyScene);
  Type('x');
  EXPECT_EQ(CurrentScene, DifficultyScene);
  ClickAt(0, -13);
  EXPECT_EQ(CurrentScene, MainMenuScene);
}

TEST_F(MenusTest, DifficultyButtonsStartAGameAtTheirDifficulty) {
  BuildGameScene();
  struct Case {
    float x, y;
    uint8_t difficulty;
  };
  for (const Case c : {Case{0, 8, 1}, Case{0, 3, 2}, Case{0, -3, 3}}) {
    MainMenuScene->MakeCurrent();
    ClickAt(0, 8);
    ASSERT_EQ(CurrentScene, DifficultyScene);
    ClickAt(c.x, c.y);
    EXPECT_EQ(CurrentScene, GameScene);
    EXPECT_EQ(GameState.Difficulty, c.difficulty);
  }
  FreeGameScene();
}

// ---- the turning background and the difficulty screen's sparks -------------------------------

TEST_F(ScreensTest, TurningBackgroundMakesOneTurnPer500000TicksAndStartsOver) {
  TextureNames = {"bgrot"};
  TextureIds = {31};
  TBGROT rotor;
  struct Step {
    uint32_t elapsed;
    float phase;  // fraction of a turn afterwards
  };
  // A phase of exactly 1 stays; only beyond it does the turn start over.
  for (const Step s : {Step{250000, 0.5f}, Step{250000, 1.0f}, Step{1, 0.0f}, Step{125000, 0.25f}}) {
    rotor.Update(s.elapsed);
    EXPECT_FLOAT_EQ(rotor.Phase, s.phase) << s.elapsed;
  }
  backend_.ClearCalls();
  rotor.Draw();
  float degrees = -1;
  for (const TDrawCall& call : backend_.Calls()) {
    if (call.kind == TDrawCall::Rotate) degrees = call.x;
  }
  EXPECT_FLOAT_EQ(degrees, 90.0f);
  const auto quads = backend_.Quads();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].boundTexture, 31u);
  const TQuadCorner upright[4] = {{-75, 75, 0, 1}, {75, 75, 1, 1}, {75, -75, 1, 0}, {-75, -75, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(quads[0].corners[i].x, upright[i].x) << i;
    EXPECT_FLOAT_EQ(quads[0].corners[i].y, upright[i].y) << i;
    EXPECT_FLOAT_EQ(quads[0].corners[i].s, upright[i].s) << i;
    EXPECT_FLOAT_EQ(quads[0].corners[i].t, upright[i].t) << i;
  }
  EXPECT_EQ(backend_.MatrixDepth(), 0);
}

// The difficulty screen paces its swirls by the wall clock, read through a counter the test
// moves by hand (one count per tick).
int64_t g_wallClock = 0;
int64_t WallClock() {
  return g_wallClock;
}

class DifficultySparksTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    g_wallClock = 0;
    SetTimingSource(&WallClock, 10000);
    RandomSeed(5);
    BuildMenuScreens();
    DifficultyScene->MakeCurrent();
    MoveTo(-100, -100);
  }
  void TearDown() override {
    ScreensTest::TearDown();
    SetTimingSource(nullptr, 0);  // back to the platform counter at the next read
  }
  int Objects() const { return ObjectCount(DifficultyScene); }
};

TEST_F(DifficultySparksTest, ABurstFollowsMoreThan1000TicksOfThisScreensFrames) {
  Frame(0);
  const int base = Objects();
  Frame(1000);  // not more than 1000
  EXPECT_EQ(Objects(), base);
  Frame(1);  // 1001: a burst, and the count starts over
  const int afterBurst = Objects();
  EXPECT_GE(afterBurst, base + 3);
  Frame(1000);
  EXPECT_LE(Objects(), afterBurst);
}

TEST_F(DifficultySparksTest, TheWallClockAndTimeOnOtherScreensDoNotCount) {
  Frame(0);
  const int base = Objects();
  g_wallClock += 50000;  // real time passes: no burst (a replay or a scripted run draws alike)
  Frame(0);
  EXPECT_EQ(Objects(), base);
  MainMenuScene->MakeCurrent();
  Frame(5000);
  DifficultyScene->MakeCurrent();
  Frame(0);
  EXPECT_EQ(Objects(), base);
}

}  // namespace
