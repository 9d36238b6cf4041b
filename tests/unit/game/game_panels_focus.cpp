// The game screen's panels with the keys and pads: the pause menu's focus and its questions,
// the east button's way back, the game-over screen's buttons, and a round that pauses when the
// pad in use is unplugged.
#include <gtest/gtest.h>

#include <vector>

#include "game_panels_fixture.h"

namespace {

class PanelFocusTest : public PanelTest {
 protected:
  void TearDown() override {
    ResetFrameInput();
    PanelTest::TearDown();
  }
  // The panel comes up (frames without it before) with the keys in use.
  void PauseKeys(uint16_t presses) {
    SetPresses(presses);
    pause_->HandleKeys();
  }
  void OverKeys(uint16_t presses) {
    SetPresses(presses);
    over_->HandleKeys();
  }
  std::vector<const TMenuButton*> Hovered(const std::vector<const TMenuButton*>& buttons) const {
    std::vector<const TMenuButton*> hovered;
    for (const TMenuButton* button : buttons) {
      if (button->Hover) hovered.push_back(button);
    }
    return hovered;
  }
};

TEST_F(PanelFocusTest, ThePauseMenuAndItsQuestionsFollowTheFocusTopToBottom) {
  struct Case {
    bool question;
    std::vector<uint16_t> presses;
    int expected;  // index into the shown set below
  };
  const std::vector<const TMenuButton*> mainSet{&pause_->Resume, &pause_->Restart, &pause_->BackToMenu,
                                                &pause_->Exit};
  const std::vector<const TMenuButton*> questionSet{&pause_->Yes, &pause_->No};
  const Case cases[] = {
      {false, {}, 0},
      {false, {kPressFocusDown}, 1},
      {false, {kPressFocusDown, kPressFocusDown}, 2},
      {false, {kPressFocusDown, kPressFocusDown, kPressFocusDown}, 3},
      {false, {kPressFocusUp}, 3},
      {false, {kPressFocusNext, kPressFocusPrev}, 0},
      {true, {}, 1},  // a question starts on NO
      {true, {kPressFocusLeft}, 0},
      {true, {kPressFocusRight}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.question ? "question" : "menu") << ", " << c.presses.size());
    Pause();
    pause_->CloseQuestions();
    pause_->MenuConfirm = c.question;
    NextFrame(2);
    PauseKeys(0);
    for (uint16_t press : c.presses) PauseKeys(press);
    const auto& set = c.question ? questionSet : mainSet;
    EXPECT_EQ(Hovered(set), std::vector<const TMenuButton*>{set[static_cast<size_t>(c.expected)]});
  }
}

TEST_F(PanelFocusTest, ConfirmAndTheEastButtonActInThePauseMenu) {
  Pause();
  PauseKeys(0);
  PauseKeys(kPressConfirm);  // RESUME
  EXPECT_TRUE(GameState.Playing);
  EXPECT_TRUE(field_->LeftButtonLatch);  // the press that resumed draws no line
  // BACK TO MENU asks; the east button closes the question, and then resumes.
  Pause();
  PauseKeys(kPressFocusDown);
  PauseKeys(kPressFocusDown);
  PauseKeys(kPressConfirm);
  ASSERT_TRUE(pause_->MenuConfirm);
  PauseKeys(kPressBack);
  EXPECT_FALSE(pause_->QuestionUp());
  EXPECT_FALSE(GameState.Playing);
  PauseKeys(kPressBack);
  EXPECT_TRUE(GameState.Playing);
  // Escape (back and pause) is left to the field's pause key.
  Pause();
  PauseKeys(kPressBack | kPressPause);
  EXPECT_FALSE(GameState.Playing);
}

TEST_F(PanelFocusTest, TheGameOverButtonsGoLeftToRight) {
  menu_.MakeCurrent();
  CurrentScene = nullptr;
  GameOverWithButtons();
  OverKeys(0);
  EXPECT_TRUE(over_->BackToMenu.Hover);
  OverKeys(kPressFocusRight);
  EXPECT_TRUE(over_->PlayAgain.Hover);
  EXPECT_FALSE(over_->BackToMenu.Hover);
  OverKeys(kPressFocusRight);
  EXPECT_TRUE(over_->BackToMenu.Hover);
  OverKeys(kPressConfirm);
  EXPECT_EQ(CurrentScene, &menu_);
}

TEST_F(PanelFocusTest, TheReturnThatEndsTheNameEntryPressesNoButton) {
  GameOverWithButtons();
  GameState.NameEntry = true;
  over_->Place = 0;
  UseDevice(TInputDevice::Keyboard);
  Key(13);
  EXPECT_FALSE(GameState.NameEntry);
  EXPECT_EQ(CurrentScene, nullptr);
}

TEST_F(PanelFocusTest, UnpluggingThePadInUsePausesARunningRound) {
  GameState.GetReady = false;
  GameState.GameOver = false;
  GameState.Playing = true;
  SetPresses(kPressPadLost);
  field_->HandleKeys();
  EXPECT_FALSE(GameState.Playing);
  // A paused round stays paused.
  SetPresses(kPressPadLost);
  field_->HandleKeys();
  SetPresses(0);
  field_->HandleKeys();
  EXPECT_FALSE(GameState.Playing);
}

}  // namespace
