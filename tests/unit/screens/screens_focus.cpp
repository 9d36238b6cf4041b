// The keys' and pads' focus on every menu screen: where it starts, where each press takes it
// (in the order the buttons are seen, skipping the ones that cannot be chosen at that moment),
// what Confirm does with it, and the options screen's bars.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/gameValues.h"
#include "render/gen2DScene.h"
#include "screens/credits_scene.h"
#include "screens/gdiff_scene.h"
#include "screens/instr_pages.h"
#include "screens/instr_scene.h"
#include "screens/mainmenu_scene.h"
#include "screens/options_scene.h"
#include "screens/top10_scene.h"
#include "screens_fixture.h"
#include "support/frame_input.h"

namespace {

// Short names for the focus presses keep the case tables readable; each is one value handed to
// SetPresses.
constexpr uint16_t kUp = kPressFocusUp, kDown = kPressFocusDown, kLeft = kPressFocusLeft,
                   kRight = kPressFocusRight, kTab = kPressFocusNext, kShiftTab = kPressFocusPrev;

// Builds every menu screen once per test and resets frame input at both ends, so presses or a
// chosen device from one test do not leak into the next.
class FocusTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    BuildMenuScreens();
    ResetFrameInput();
  }
  void TearDown() override {
    ResetFrameInput();
    ScreensTest::TearDown();
  }
  // The screen comes up after frames without it, and the keyboard is in use.
  void ShowWithKeys(TGEN2DScene* scene) {
    scene->MakeCurrent();
    // Two input frames pass before the screen's first frame, so it comes up as a screen shown
    // after frames without it; the empty press set lets that first frame settle the starting focus
    // without moving it.
    NextFrame(2);
    SetPresses(0);
    Frame();
  }
  void Press(uint16_t presses) {
    // Each press gets its own frame, so a sequence such as {kDown, kDown} moves the focus twice.
    SetPresses(presses);
    Frame();
  }
  // The button label drawn as hovered: the screens' buttons pulse their alpha while hovered.
  std::string FocusedLabel(const std::vector<std::string>& labels) const {
    std::string found;
    for (const TPrintedText& text : DrawnTexts()) {
      for (const std::string& label : labels) {
        // An alpha below 0.999 marks a pulsing, hovered label. Several hovered labels are joined
        // with "+", so a case that expects one name fails if two pulse at once, and a screen whose
        // focus sits on an options bar gives "".
        if (text.Text == label && text.Colour.a < 0.999f) found += (found.empty() ? "" : "+") + label;
      }
    }
    return found;
  }
};

struct TFocusCase {
  std::vector<uint16_t> presses;
  const char* focused;  // "" when no button label is focused (an options bar)
};

struct TScreenFocus {
  const char* what;
  std::function<TGEN2DScene*()> show;  // sets the screen's state and returns its scene
  std::vector<std::string> labels;
  std::vector<TFocusCase> cases;
};

TEST_F(FocusTest, EveryMenuMovesItsFocusInTheOrderItsButtonsAreSeen) {
  const std::vector<std::string> mainLabels{"NEW GAME", "HIGH SCORES", "OPTIONS",
                                            "TUTORIAL", "CREDITS",     "EXIT"};
  const std::vector<std::string> tabs{"EASY", "NORMAL", "HARD", "<BACK"};
  const std::vector<std::string> pages{"<PREV PAGE", "<MAIN MENU", "NEXT PAGE>"};
  const TScreenFocus screens[] = {
      {"main menu",
       [] {
         // The main menu and the exit question share MainMenuScene; MenuExitConfirm picks which
         // set of buttons it shows, so each case sets it explicitly.
         MenuExitConfirm = false;
         return MainMenuScene;
       },
       mainLabels,
       {{{}, "NEW GAME"},
        {{kDown}, "HIGH SCORES"},
        {{kRight, kRight}, "OPTIONS"},
        {{kTab, kTab, kTab}, "TUTORIAL"},
        {{kDown, kDown, kDown, kDown, kDown}, "EXIT"},
        {{kDown, kDown, kDown, kDown, kDown, kDown}, "NEW GAME"},
        {{kUp}, "EXIT"},
        {{kShiftTab, kShiftTab}, "CREDITS"},
        {{kLeft}, "EXIT"}}},
      {"exit question",
       [] {
         MenuExitConfirm = true;
         return MainMenuScene;
       },
       {"YES", "NO"},
       {{{}, "NO"}, {{kLeft}, "YES"}, {{kRight}, "YES"}, {{kTab, kTab}, "NO"}, {{kUp}, "YES"}}},
      {"difficulty",
       [] { return DifficultyScene; },
       {"EASY", "NORMAL", "HARD", "<BACK"},
       {{{}, "EASY"},
        {{kDown}, "NORMAL"},
        {{kDown, kDown}, "HARD"},
        {{kDown, kDown, kDown}, "<BACK"},
        {{kUp}, "<BACK"},
        {{kUp, kUp}, "HARD"}}},
      {"high scores, EASY shown (its tab cannot be chosen)",
       [] {
         // ShownDifficulty 0 is the EASY tab, which cannot be chosen: the focus starts on NORMAL
         // and every move skips EASY, so three downs wrap from NORMAL back to NORMAL.
         ShownDifficulty = 0;
         return HighScoreScene;
       },
       tabs,
       {{{}, "NORMAL"},
        {{kDown}, "HARD"},
        {{kDown, kDown}, "<BACK"},
        {{kDown, kDown, kDown}, "NORMAL"},
        {{kUp}, "<BACK"},
        {{kUp, kUp, kUp}, "NORMAL"}}},
      {"high scores, NORMAL shown",
       [] {
         ShownDifficulty = 1;
         return HighScoreScene;
       },
       tabs,
       {{{}, "EASY"}, {{kDown}, "HARD"}, {{kUp}, "<BACK"}}},
      {"high scores, HARD shown",
       [] {
         ShownDifficulty = 2;
         return HighScoreScene;
       },
       tabs,
       {{{}, "EASY"}, {{kDown}, "NORMAL"}, {{kDown, kDown}, "<BACK"}}},
      {"credits",
       [] { return CreditsScene; },
       {"<BACK"},
       {{{}, "<BACK"}, {{kDown}, "<BACK"}, {{kUp, kTab}, "<BACK"}}},
      {"tutorial, first page (no PREV PAGE)",
       [] {
         TutorialPage = 1;
         return TutorialScene;
       },
       pages,
       {{{}, "<MAIN MENU"},
        {{kRight}, "NEXT PAGE>"},
        {{kLeft}, "NEXT PAGE>"},
        {{kRight, kRight}, "<MAIN MENU"}}},
      {"tutorial, a middle page",
       [] {
         TutorialPage = 2;
         return TutorialScene;
       },
       pages,
       {{{}, "<PREV PAGE"},
        {{kRight}, "<MAIN MENU"},
        {{kRight, kRight}, "NEXT PAGE>"},
        {{kLeft}, "NEXT PAGE>"}}},
      {"tutorial, last page (no NEXT PAGE)",
       [] {
         // The page equal to TutorialPageCount has no NEXT PAGE, so two rights from PREV PAGE go
         // through MAIN MENU and wrap back to PREV PAGE.
         TutorialPage = static_cast<uint8_t>(TutorialPageCount);
         return TutorialScene;
       },
       pages,
       {{{}, "<PREV PAGE"}, {{kRight}, "<MAIN MENU"}, {{kRight, kRight}, "<PREV PAGE"}}},
      {"options (the two bars first)",
       [] { return OptionsScene; },
       {"<BACK"},
       {{{}, ""},
        {{kDown}, ""},
        {{kDown, kDown}, "<BACK"},
        {{kUp}, "<BACK"},
        {{kTab, kTab, kTab}, ""},
        {{kRight, kLeft}, ""}}},
  };
  // Each case shows its screen afresh, so the focus left by an earlier case never carries over;
  // the trace names the screen and the number of presses behind a failing check.
  for (const TScreenFocus& screen : screens) {
    for (const TFocusCase& c : screen.cases) {
      SCOPED_TRACE(std::string(screen.what) + ", presses: " + std::to_string(c.presses.size()));
      // show() runs first, so the state it sets is already in place when the screen's first frame
      // picks the starting focus.
      ShowWithKeys(screen.show());
      for (uint16_t press : c.presses) Press(press);
      EXPECT_EQ(FocusedLabel(screen.labels), c.focused);
    }
  }
}

TEST_F(FocusTest, ConfirmActsOnTheFocusedButton) {
  struct Case {
    const char* what;
    std::function<TGEN2DScene*()> show;
    std::vector<uint16_t> presses;  // Confirm follows
    std::function<bool()> done;
  };
  const Case cases[] = {
      {"NEW GAME", [] { return MainMenuScene; }, {}, [] { return CurrentScene == DifficultyScene; }},
      {"HIGH SCORES", [] { return MainMenuScene; }, {kDown}, [] { return CurrentScene == HighScoreScene; }},
      {"OPTIONS", [] { return MainMenuScene; }, {kDown, kDown}, [] { return CurrentScene == OptionsScene; }},
      {"TUTORIAL",
       [] {
         // TutorialPage starts at 3, so the check that it is 1 after confirming TUTORIAL shows
         // that the button sends the tutorial back to its first page.
         TutorialPage = 3;
         return MainMenuScene;
       },
       {kDown, kDown, kDown},
       [] { return CurrentScene == TutorialScene && TutorialPage == 1; }},
      {"CREDITS", [] { return MainMenuScene; }, {kUp, kUp}, [] { return CurrentScene == CreditsScene; }},
      {"EXIT", [] { return MainMenuScene; }, {kUp}, [] { return MenuExitConfirm; }},
      {"NO", [] { return MainMenuScene; }, {}, [] { return !MenuExitConfirm; }},
      {"difficulty BACK",
       [] { return DifficultyScene; },
       {kUp},
       [] { return CurrentScene == MainMenuScene; }},
      {"the NORMAL tab",
       [] {
         ShownDifficulty = 0;
         return HighScoreScene;
       },
       {},
       [] { return ShownDifficulty == 1 && CurrentScene == HighScoreScene; }},
      {"high scores BACK",
       [] { return HighScoreScene; },
       {kUp},
       [] { return CurrentScene == MainMenuScene; }},
      {"NEXT PAGE",
       [] {
         TutorialPage = 1;
         return TutorialScene;
       },
       {kRight},
       [] { return TutorialPage == 2; }},
      {"PREV PAGE",
       [] {
         TutorialPage = 3;
         return TutorialScene;
       },
       {},
       [] { return TutorialPage == 2; }},
      {"tutorial MAIN MENU",
       [] { return TutorialScene; },
       {kRight},
       [] { return CurrentScene == MainMenuScene; }},
      {"credits BACK", [] { return CreditsScene; }, {}, [] { return CurrentScene == MainMenuScene; }},
      {"options BACK", [] { return OptionsScene; }, {kUp}, [] { return CurrentScene == MainMenuScene; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the NO case starts with the exit question up; every other case needs it down, so that
    // the main menu shows its own buttons.
    MenuExitConfirm = std::string(c.what) == "NO";
    ShowWithKeys(c.show());
    for (uint16_t press : c.presses) Press(press);
    // Sounds are cleared after the moves, so the single "le" counted belongs to the Confirm alone.
    sounds_.Clear();
    Press(kPressConfirm);
    EXPECT_TRUE(c.done());
    EXPECT_EQ(sounds_.PlayCount("le"), 1);
  }
}

TEST_F(FocusTest, LeftAndRightChangeTheFocusedVolumeByOneStep) {
  SoundVolume = 50;
  MusicVolume = 98;
  ShowWithKeys(OptionsScene);
  sounds_.Clear();
  // The sound bar holds the focus first, and Right adds one step of 5: 50 becomes 55, and the two
  // Lefts that follow give 45.
  Press(kRight);
  EXPECT_EQ(SoundVolume, 55);
  EXPECT_EQ(sounds_.PlayCount("dstart"), 1);  // a sample at the new volume
  Press(kLeft);
  Press(kLeft);
  EXPECT_EQ(SoundVolume, 45);
  // Down moves the focus to the music bar, sounding "bon" once, so the next Right changes the
  // music volume and leaves the sound volume alone.
  Press(kDown);
  EXPECT_EQ(sounds_.PlayCount("bon"), 1);
  Press(kRight);
  // 98 plus one step of 5 would pass 100, so the volume is clamped at 100.
  EXPECT_EQ(MusicVolume, 100);  // never past the end
  EXPECT_EQ(SoundVolume, 45);
  Press(kDown);
  Press(kRight);  // on BACK: nothing to change
  EXPECT_EQ(MusicVolume, 100);
  EXPECT_EQ(SoundVolume, 45);
}

TEST_F(FocusTest, MovingTheFocusSoundsBonAndTheMouseTakesTheMenuBack) {
  ShowWithKeys(MainMenuScene);
  sounds_.Clear();
  Press(kDown);
  Press(kDown);
  EXPECT_EQ(sounds_.PlayCount("bon"), 2);
  EXPECT_EQ(FocusedLabel({"NEW GAME", "OPTIONS"}), "OPTIONS");
  // The mouse moves over NEW GAME: the pointer hovers again.
  NextFrame();
  // The mouse device is chosen on a new input frame, and (0, 8) lies over NEW GAME, so this
  // frame's mouse pass takes the hover away from the key focus on OPTIONS.
  UseDevice(TInputDevice::Mouse);
  MoveTo(0, 8);
  Frame();
  EXPECT_EQ(FocusedLabel({"NEW GAME", "OPTIONS"}), "NEW GAME");
}

}  // namespace
