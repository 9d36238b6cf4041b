// Menu buttons of the pause menu and the game-over screen: clicks act on the release, hover
// sounds once per entry, blinking, and what each button does.
#include <vector>
#include "support/frame_input.h"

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
    field_->LeftButtonLatch = false;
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
  EXPECT_TRUE(pause_->Resume.Hover);

  pause_->Update(1000);
  EXPECT_FLOAT_EQ(pause_->Resume.Pulse, 0.8f);
  pause_->Update(2500);
  EXPECT_NEAR(pause_->Resume.Pulse, 0.3f, 1e-5f);
  pause_->Update(100);  // below 0.3: back to full
  EXPECT_FLOAT_EQ(pause_->Resume.Pulse, 1.0f);
  pause_->Update(1000);

  PauseMouse(kAwayX, kAwayY, false);
  pause_->Update(1000);
  EXPECT_FALSE(pause_->Resume.Hover);
  EXPECT_FLOAT_EQ(pause_->Resume.Pulse, 1.0f);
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
    pause_->MenuConfirm = pause_->ExitConfirm = false;
    PauseMouse(kAwayX, kAwayY, false);
    PauseMouse(c.openX, c.openY, true);
    PauseMouse(c.openX, c.openY, false);
    ASSERT_TRUE(pause_->MenuConfirm || pause_->ExitConfirm);
    PauseMouse(c.afterX, c.afterY, false);
    pause_->Update(1000);
    // The pause key closes the question, one frame after the key.
    SetKey(27);
    field_->HandleKeys();
    ClearFrameKeys();
    field_->HandleKeys();
    ASSERT_FALSE(pause_->MenuConfirm || pause_->ExitConfirm);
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
  EXPECT_TRUE(pause_->MenuConfirm);
  click(10.5f, 2);  // NO
  EXPECT_FALSE(pause_->MenuConfirm);
  // RESTART lies under NO: the release that answered must not restart the game.
  PauseMouse(10.5f, 2, false);
  PauseMouse(10.5f, 2, false);
  EXPECT_EQ(GameState.Round, 3);
  EXPECT_EQ(GameState.Score, 1200);

  click(8, -0.5f);
  click(6, 2);  // YES: back to the main menu
  EXPECT_EQ(CurrentScene, &menu_);
  EXPECT_FALSE(field_->LeftButtonLatch);
  pause_->MenuConfirm = false;

  click(8, -3.5f);  // EXIT GAME
  EXPECT_TRUE(pause_->ExitConfirm);
  click(8, 6.5f);  // RESUME is not a button while the question is up
  EXPECT_FALSE(GameState.Playing);
  click(10.5f, 2);  // NO
  EXPECT_FALSE(pause_->ExitConfirm);

  click(8, -3.5f);
  const int quits = QuitRequestCount();
  click(6, 2);  // YES: the program ends (exitgame.url is missing, which is normal)
  EXPECT_EQ(QuitRequestCount(), quits + 1);
}

// RESTART is a new game at the same difficulty, as PLAY AGAIN is: round one after its
// count-down, every value of the game before gone.
TEST_F(PanelTest, RestartBeginsANewGameAtTheSameDifficulty) {
  Pause();
  GameState.Difficulty = 2;
  GameState.Round = 4;
  GameState.Score = 3000;
  GameState.FrozenPercent = 40;
  PauseMouse(8, 2, true);
  PauseMouse(8, 2, false);
  EXPECT_EQ(GameState.Difficulty, 2);
  EXPECT_EQ(GameState.Round, 1);
  EXPECT_EQ(GameState.Score, 0);
  EXPECT_EQ(GameState.FrozenPercent, TGameState{}.FrozenPercent);
  EXPECT_TRUE(GameState.Playing);
  EXPECT_FALSE(GameState.GameOver);
  EXPECT_TRUE(GameState.GetReady);  // a new game's count-down
  EXPECT_TRUE(field_->LeftButtonLatch);
}

TEST_F(PanelTest, GameOverButtonsWaitForTheFadeAndTheName) {
  GameOverWithButtons();
  over_->GameOverFade = 0.5f;
  GameState.Difficulty = 3;
  auto clickPlayAgain = [&] {
    GameOverMouse(36, -35, true);
    GameOverMouse(36, -35, false);
  };

  clickPlayAgain();
  EXPECT_EQ(sounds_.PlayCount("bon"), 1);  // hover is followed while the button is hidden
  EXPECT_TRUE(GameState.GameOver);

  over_->GameOverFade = 1.0f;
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
  EXPECT_FALSE(field_->LeftButtonLatch);

  CurrentScene = nullptr;
  Key(27);  // Escape does the same once the name is entered
  EXPECT_EQ(CurrentScene, &menu_);

  ShowMainMenu = nullptr;  // no main menu (as in a bare test run): nothing happens
  GameOverMouse(-10, -35, true);
  GameOverMouse(-10, -35, false);
  Key(27);
}

TEST_F(PanelTest, GameOverFadeThenCursorBlink) {
  GameOverWithButtons();
  over_->GameOverFade = 0.0f;
  GameState.NameEntry = true;
  over_->Update(4000);
  EXPECT_FLOAT_EQ(over_->GameOverFade, 0.4f);
  over_->Update(8000);
  EXPECT_FLOAT_EQ(over_->GameOverFade, 1.0f);
  EXPECT_FLOAT_EQ(over_->CursorAlpha, 1.0f);  // the blink starts once the screen is up

  over_->Update(1000);
  EXPECT_FLOAT_EQ(over_->CursorAlpha, 0.5f);
  over_->Update(1500);
  EXPECT_FLOAT_EQ(over_->CursorAlpha, 0.0f);
  EXPECT_FALSE(over_->CursorFadingOut);
  over_->Update(500);
  EXPECT_FLOAT_EQ(over_->CursorAlpha, 0.25f);
}
