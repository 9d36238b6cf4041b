// Main menu, difficulty screen and the ways back: which screen each button and key leads to,
// the exit question, and that a switch in the mouse pass shows in the same frame.
#include <gtest/gtest.h>

#include "engine/genInput.h"
#include "game/game_scene.h"
#include "game/game_state.h"
#include "platform/platform.h"
#include "screens/credits_scene.h"
#include "screens/gdiff_scene.h"
#include "screens/instr_scene.h"
#include "screens/mainmenu_scene.h"
#include "screens/options_scene.h"
#include "screens/top10_scene.h"
#include "screens_fixture.h"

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
    EXPECT_EQ(LastChar, 0);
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
  // 'Y' in the menu state does nothing and stays in LastChar.
  Type('Y');
  EXPECT_EQ(QuitRequestCount(), quits);
  EXPECT_EQ(LastChar, 'Y');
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
  EXPECT_EQ(LastChar, 0);
  // 'y' answers yes: the quit request is posted.
  Type(27);
  Type('y');
  EXPECT_EQ(QuitRequestCount(), quits + 1);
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
  EXPECT_EQ(LastChar, 'x');
  LastChar = 0;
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

}  // namespace
