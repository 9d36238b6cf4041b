// Menu buttons of the pause menu and the game-over screen: clicks act on the release, hover
// sounds once per entry, blinking, and what each button does.
#include <vector>

#include "game_panels_fixture.h"
#include "platform/platform.h"

namespace {

struct TMouseStep {
  float x, y;
  bool down;
};

constexpr float kResumeX = 8, kResumeY = 6.5f;
constexpr float kAwayX = 30, kAwayY = 30;

}  // namespace

TEST_F(PanelTest, PauseButtonActsOnReleaseOverIt) {
  struct Case {
    const char* what;
    std::vector<TMouseStep> steps;
    bool resumed;
  } cases[] = {
      {"press and release on the button", {{kResumeX, kResumeY, true}, {kResumeX, kResumeY, false}}, true},
      {"press elsewhere, drag on, release",
       {{kAwayX, kAwayY, true}, {kResumeX, kResumeY, true}, {kResumeX, kResumeY, false}},
       true},
      {"press on the button, release off it",
       {{kResumeX, kResumeY, true}, {kAwayX, kAwayY, true}, {kAwayX, kAwayY, false}},
       false},
      {"press on the button and hold", {{kResumeX, kResumeY, true}, {kResumeX, kResumeY, true}}, false},
      {"no press at all", {{kResumeX, kResumeY, false}, {kResumeX, kResumeY, false}}, false},
      {"edges of the rectangle count", {{2.4f, 7.85f, true}, {2.4f, 7.85f, false}}, true},
  };
  for (const auto& c : cases) {
    Pause();
    GameState.LeftButtonLatch = false;
    sounds_.Clear();
    for (const auto& s : c.steps) PauseMouse(s.x, s.y, s.down);
    EXPECT_EQ(GameState.Playing, c.resumed) << c.what;
    EXPECT_EQ(sounds_.PlayCount("le"), c.resumed ? 1 : 0) << c.what;
  }
}

TEST_F(PanelTest, HoverSoundsOncePerEntryAndBlinks) {
  Pause();
  for (int i = 0; i < 3; ++i) PauseMouse(kResumeX, kResumeY, false);
  EXPECT_EQ(sounds_.PlayCount("bon"), 1);
  EXPECT_TRUE(field_->ResumeButton.Hover);

  field_->UpdatePauseMenu(1000);
  EXPECT_FLOAT_EQ(field_->ResumeButton.Blink, 0.8f);
  field_->UpdatePauseMenu(2500);
  EXPECT_NEAR(field_->ResumeButton.Blink, 0.3f, 1e-5f);
  field_->UpdatePauseMenu(100);  // below 0.3: back to full
  EXPECT_FLOAT_EQ(field_->ResumeButton.Blink, 1.0f);
  field_->UpdatePauseMenu(1000);

  PauseMouse(kAwayX, kAwayY, false);
  field_->UpdatePauseMenu(1000);
  EXPECT_FALSE(field_->ResumeButton.Hover);
  EXPECT_FLOAT_EQ(field_->ResumeButton.Blink, 1.0f);
  PauseMouse(kResumeX, kResumeY, false);
  EXPECT_EQ(sounds_.PlayCount("bon"), 2);
}

// While a question is up the main set does not follow the pointer; closing the question with
// the pointer where it was leaves the button it opened from hovered, without a second "bon".
// A button that the pointer reached meanwhile greets it once the set is back.
TEST_F(PanelTest, ClosingAQuestionDoesNotGreetTheButtonStillUnderThePointerAgain) {
  struct Case {
    const char* what;
    float openX, openY;    // the button that opens the question
    float afterX, afterY;  // where the pointer is when the main set is back
    int bonAfterClose;
  } cases[] = {
      {"EXIT GAME, pointer unmoved", 8, -3.5f, 8, -3.5f, 0},
      {"BACK TO MENU, pointer unmoved", 8, -0.5f, 8, -0.5f, 0},
      {"EXIT GAME, pointer now on RESUME GAME", 8, -3.5f, kResumeX, kResumeY, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Pause();
    field_->MenuConfirm = field_->ExitConfirm = false;
    PauseMouse(kAwayX, kAwayY, false);
    PauseMouse(c.openX, c.openY, true);
    PauseMouse(c.openX, c.openY, false);
    ASSERT_TRUE(field_->MenuConfirm || field_->ExitConfirm);
    PauseMouse(c.afterX, c.afterY, false);
    field_->UpdatePauseMenu(1000);
    // The pause key closes the question, one frame after the key.
    LastChar = 27;
    field_->HandleKeys();
    field_->HandleKeys();
    ASSERT_FALSE(field_->MenuConfirm || field_->ExitConfirm);
    sounds_.Clear();
    PauseMouse(c.afterX, c.afterY, false);
    PauseMouse(c.afterX, c.afterY, false);
    EXPECT_EQ(sounds_.PlayCount("bon"), c.bonAfterClose);
  }
}

TEST_F(PanelTest, QuestionsOpenAnswerAndClose) {
  Pause();
  GameState.Round = 3;
  GameState.Score = 1200;
  auto click = [&](float x, float y) {
    PauseMouse(x, y, true);
    PauseMouse(x, y, false);
  };

  click(8, -0.5f);  // BACK TO MENU
  EXPECT_TRUE(field_->MenuConfirm);
  click(10.5f, 2);  // NO
  EXPECT_FALSE(field_->MenuConfirm);
  // RESTART lies under NO: the release that answered must not restart the game.
  PauseMouse(10.5f, 2, false);
  PauseMouse(10.5f, 2, false);
  EXPECT_EQ(GameState.Round, 3);
  EXPECT_EQ(GameState.Score, 1200);

  click(8, -0.5f);
  click(6, 2);  // YES: back to the main menu
  EXPECT_EQ(CurrentScene, &menu_);
  EXPECT_FALSE(GameState.LeftButtonLatch);
  field_->MenuConfirm = false;

  click(8, -3.5f);  // EXIT GAME
  EXPECT_TRUE(field_->ExitConfirm);
  click(8, 6.5f);  // RESUME is not a button while the question is up
  EXPECT_FALSE(GameState.Playing);
  click(10.5f, 2);  // NO
  EXPECT_FALSE(field_->ExitConfirm);

  click(8, -3.5f);
  const int quits = QuitRequestCount();
  click(6, 2);  // YES: the program ends (exitgame.url is missing, which is normal)
  EXPECT_EQ(QuitRequestCount(), quits + 1);
}

TEST_F(PanelTest, RestartBeginsRoundOneAtOnce) {
  Pause();
  GameState.Round = 4;
  GameState.Score = 3000;
  PauseMouse(8, 2, true);
  PauseMouse(8, 2, false);
  EXPECT_EQ(GameState.Round, 1);
  EXPECT_EQ(GameState.Score, 0);
  EXPECT_TRUE(GameState.Playing);
  EXPECT_FALSE(GameState.GameOver);
  EXPECT_FALSE(GameState.GetReady);  // no count-down
  EXPECT_TRUE(GameState.LeftButtonLatch);
}

TEST_F(PanelTest, GameOverButtonsWaitForTheFadeAndTheName) {
  GameOverWithButtons();
  field_->GameOverFade = 0.5f;
  GameState.Difficulty = 3;
  auto clickPlayAgain = [&] {
    GameOverMouse(36, -35, true);
    GameOverMouse(36, -35, false);
  };

  clickPlayAgain();
  EXPECT_EQ(sounds_.PlayCount("bon"), 1);  // hover is followed while the button is hidden
  EXPECT_TRUE(GameState.GameOver);

  field_->GameOverFade = 1.0f;
  GameState.NameEntry = true;
  clickPlayAgain();
  EXPECT_TRUE(GameState.GameOver);
  EXPECT_EQ(sounds_.PlayCount("le"), 0);

  GameState.NameEntry = false;
  clickPlayAgain();
  EXPECT_EQ(sounds_.PlayCount("le"), 1);
  EXPECT_FALSE(GameState.GameOver);  // a new game on the same difficulty, with its count-down
  EXPECT_TRUE(GameState.GetReady);
  EXPECT_EQ(GameState.Difficulty, 3);
}

TEST_F(PanelTest, BackToMenuFromTheGameOverScreen) {
  GameOverWithButtons();
  GameOverMouse(-20, -33, true);  // a corner of the button
  GameOverMouse(-20, -33, false);
  EXPECT_EQ(CurrentScene, &menu_);
  EXPECT_FALSE(GameState.LeftButtonLatch);

  CurrentScene = nullptr;
  Key(27);  // Escape does the same once the name is entered
  EXPECT_EQ(CurrentScene, &menu_);
  EXPECT_EQ(LastChar, 0);

  MainMenuScene = nullptr;  // no main menu (as in a bare test run): nothing happens
  GameOverMouse(-10, -35, true);
  GameOverMouse(-10, -35, false);
  Key(27);
}

TEST_F(PanelTest, GameOverFadeThenCursorBlink) {
  GameOverWithButtons();
  field_->GameOverFade = 0.0f;
  GameState.NameEntry = true;
  field_->UpdateGameOver(4000);
  EXPECT_FLOAT_EQ(field_->GameOverFade, 0.4f);
  field_->UpdateGameOver(8000);
  EXPECT_FLOAT_EQ(field_->GameOverFade, 1.0f);
  EXPECT_FLOAT_EQ(field_->CursorAlpha, 1.0f);  // the blink starts once the screen is up

  field_->UpdateGameOver(1000);
  EXPECT_FLOAT_EQ(field_->CursorAlpha, 0.5f);
  field_->UpdateGameOver(1500);
  EXPECT_FLOAT_EQ(field_->CursorAlpha, 0.0f);
  EXPECT_FALSE(field_->CursorFadingOut);
  field_->UpdateGameOver(500);
  EXPECT_FLOAT_EQ(field_->CursorAlpha, 0.25f);
}
