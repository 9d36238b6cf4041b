/*
 * Builds and runs the main menu: six buttons that open the other screens, plus a YES/NO pair shown
 * in their place while MenuExitConfirm is set. The controller holds two TMenu models and sends the
 * drawing, mouse and key passes to one of them according to that flag, while both keep updating.
 * BuildMainMenuScene clears the flag and the latch, and publishes ShowMainMenu so the game screen
 * can come back here.
 */
#include "screens/mainmenu_scene.h"

#include <array>

#include "engine/input_record.h"
#include "game/game_scene.h"
#include "platform/platform.h"
#include "screens/credits_scene.h"
#include "screens/gdiff_scene.h"
#include "screens/instr_scene.h"
#include "screens/options_scene.h"
#include "screens/screen_common.h"
#include "screens/top10_scene.h"
#include "sound/genSounds.h"

bool MenuExitConfirm = false;
TGEN2DScene* MainMenuScene = nullptr;

namespace {

bool ButtonLatch = false;

void Show(TGEN2DScene* scene) {
  if (scene) scene->MakeCurrent();
}

constexpr TMenuItem kNewGame{
    "NEW GAME", -60, 46, 0.8f, 1.2f, {-10, 10, 6, 10}, [] { Show(DifficultyScene); }};
constexpr TMenuItem kHighScores{
    "HIGH SCORES", -77, 22, 0.8f, 1.2f, {-12, 12, 1, 5}, [] { Show(HighScoreScene); }};
constexpr TMenuItem kOptions{"OPTIONS", -50, 0, 0.8f, 1.2f, {-9, 9, -5, -1}, [] { Show(OptionsScene); }};
constexpr TMenuItem kTutorial{"TUTORIAL", -56, -22, 0.8f, 1.2f, {-13, 14, -10, -6}, [] {
                                // Every entry through the menu starts the tutorial at page 1.
                                TutorialPage = 1;
                                Show(TutorialScene);
                              }};
constexpr TMenuItem kCredits{
    "CREDITS", -50, -44, 0.8f, 1.2f, {-10, 10, -15, -11}, [] { Show(CreditsScene); }};
// EXIT only raises the question; the program ends only through YES or a typed Y.
constexpr TMenuItem kExit{"EXIT", -27, -66, 0.8f, 1.2f, {-7, 7, -20, -16}, [] { MenuExitConfirm = true; }};
constexpr TMenuItem kYes{"YES", -60, 15, 0.8f, 1.2f, {-10, -4, -1, 2}, ExitProgram};
constexpr TMenuItem kNo{"NO", 20, 15, 0.8f, 1.2f, {3, 8, -1, 2}, [] { MenuExitConfirm = false; }};

// 'a'..'z' to 'A'..'Z', every other code unchanged.
uint8_t UpperCode(uint8_t c) {
  // Uppercase ASCII codes are 32 below lowercase, so 'y' (121) becomes 'Y' (89).
  return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 32) : c;
}

class TMainMenuCont : public TScreenController {
 public:
  // A slip of the finger must not end the game: the question starts on NO.
  TMainMenuCont() { question_.StartFocusAt(1); }

  void Draw() override {
    TGENBase2DSceneObject::Draw();
    DrawLabel(Font, "MAIN MENU:", -65, 80, 1.0f, 1.4f, TitleColour);
    // While the question is up, the six menu buttons are not drawn, but the title stays.
    if (MenuExitConfirm) {
      DrawLabel(Font, "EXIT GAME?", -67, 60, 0.8f, 0.9f, TColor{1, 0, 0, 1});
      question_.Draw(Font);
      return;
    }
    menu_.Draw(Font);
  }

  void Update(uint32_t elapsed) override {
    // All eight pulses run whatever is shown.
    menu_.Update(elapsed);
    question_.Update(elapsed);
    PaceEdgeSparks(SparkClock, elapsed, Particles);
  }

  void HandleMouse() override {
    // While the question is up only YES and NO are tested; the menu buttons keep their flags.
    if (MenuExitConfirm) {
      question_.HandleMouse(ButtonLatch);
    } else {
      menu_.HandleMouse(ButtonLatch);
    }
  }

  void HandleKeys() override {
    // Typed characters are checked before the back key. So in the same frame, a typed N clears the
    // question and a back press then raises it again.
    for (const char c : FrameInput().Typed) {
      const uint8_t upper = UpperCode(static_cast<uint8_t>(c));
      if (upper == 'Y' && MenuExitConfirm) ExitProgram();
      if (upper == 'N' && MenuExitConfirm) {
        PlaySound("le");
        MenuExitConfirm = false;
      }
    }
    if (FrameInput().Pressed(kPressBack)) {
      // Back toggles the question: it opens it from the menu and closes it when it is already up.
      MenuExitConfirm = !MenuExitConfirm;
      PlaySound("le");
      return;
    }
    // The keys and pads: the question's pair while it is up, the menu otherwise.
    if (MenuExitConfirm) {
      question_.HandleKeys();
    } else {
      menu_.HandleKeys();
    }
  }

  uint32_t SparkClock = 0;
  TMenuButton NewGame{&kNewGame}, HighScores{&kHighScores}, Options{&kOptions}, Tutorial{&kTutorial},
      Credits{&kCredits}, Exit{&kExit}, Yes{&kYes}, No{&kNo};

 private:
  const std::array<TMenuButton*, 6> menuOrder_{&NewGame, &HighScores, &Options, &Tutorial, &Credits, &Exit};
  const std::array<TMenuButton*, 2> questionOrder_{&Yes, &No};
  // Each model gets its own order array; the question's pair is separate from the six menu
  // buttons.
  TMenu menu_{menuOrder_, kScreenLook, TClickPass::EndsAtClick};
  TMenu question_{questionOrder_, kScreenLook, TClickPass::EndsAtClick};
};

}  // namespace

void BuildMainMenuScene() {
  // This latch is private to the file, so other screens' latches do not affect it.
  ButtonLatch = false;
  MenuExitConfirm = false;
  TScreenParts& parts = BeginMenuScreen(MainMenuScene, /*withRotor=*/true);
  // The lambda reads MainMenuScene at call time, so it does nothing once the scene global has been
  // set back to nullptr.
  ShowMainMenu = [] { Show(MainMenuScene); };
  FinishMenuScreen(parts, std::make_unique<TMainMenuCont>());
}
