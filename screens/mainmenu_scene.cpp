#include "screens/mainmenu_scene.h"

#include <array>

#include "engine/genInput.h"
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

namespace {

bool ButtonLatch = false;

void Show(TGEN2DScene* scene) {
  if (scene) scene->MakeCurrent();
}

// The player leaves: the shell is asked to open "exitgame.url" beside the working directory
// (its absence is normal and ignored), then the main loop is asked to end; the normal
// shutdown saves the high scores and the settings.
void ExitProgram() {
  PlatformShellOpen("exitgame.url");
  PostQuitRequest();
}

constexpr TButtonDef kNewGame{
    "NEW GAME", -60, 46, 0.8f, 1.2f, {-10, 10, 6, 10}, [] { Show(DifficultyScene); }};
constexpr TButtonDef kHighScores{
    "HIGH SCORES", -77, 22, 0.8f, 1.2f, {-12, 12, 1, 5}, [] { Show(HighScoreScene); }};
constexpr TButtonDef kOptions{"OPTIONS", -50, 0, 0.8f, 1.2f, {-9, 9, -5, -1}, [] { Show(OptionsScene); }};
constexpr TButtonDef kTutorial{"TUTORIAL", -56, -22, 0.8f, 1.2f, {-13, 14, -10, -6}, [] {
                                 TutorialPage = 1;
                                 Show(TutorialScene);
                               }};
constexpr TButtonDef kCredits{
    "CREDITS", -50, -44, 0.8f, 1.2f, {-10, 10, -15, -11}, [] { Show(CreditsScene); }};
constexpr TButtonDef kExit{"EXIT", -27, -66, 0.8f, 1.2f, {-7, 7, -20, -16}, [] { MenuExitConfirm = true; }};
constexpr TButtonDef kYes{"YES", -60, 15, 0.8f, 1.2f, {-10, -4, -1, 2}, ExitProgram};
constexpr TButtonDef kNo{"NO", 20, 15, 0.8f, 1.2f, {3, 8, -1, 2}, [] { MenuExitConfirm = false; }};

// 'a'..'z' to 'A'..'Z', every other code unchanged.
uint8_t UpperCode(uint8_t c) {
  return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 32) : c;
}

class TMainMenuCont : public TScreenController {
 public:
  void Draw() override {
    TGENBase2DSceneObject::Draw();
    DrawLabel(Font, "MAIN MENU:", -65, 80, 1.0f, 1.4f, TitleColour);
    if (MenuExitConfirm) {
      DrawLabel(Font, "EXIT GAME?", -67, 60, 0.8f, 0.9f, TColor{1, 0, 0, 1});
      for (const TButton* button : question_) DrawButton(Font, *button);
      return;
    }
    for (const TButton* button : menu_) DrawButton(Font, *button);
  }

  void Update(uint32_t elapsed) override {
    // All eight pulses run whatever is shown.
    for (TButton* button : menu_) UpdatePulse(*button, elapsed);
    for (TButton* button : question_) UpdatePulse(*button, elapsed);
    PaceEdgeSparks(SparkClock, elapsed, Particles);
  }

  void HandleMouse() override {
    // While the question is up only YES and NO are tested; the menu buttons keep their flags.
    const bool clicked = MenuExitConfirm ? RunButtonPass(question_, ButtonLatch) != nullptr
                                         : RunButtonPass(menu_, ButtonLatch) != nullptr;
    if (clicked) LastChar = 0;
  }

  void HandleKeys() override {
    const uint8_t upper = UpperCode(LastChar);
    if (upper == 'Y' && MenuExitConfirm) ExitProgram();
    if (upper == 'N' && MenuExitConfirm) {
      PlaySound("le");
      LastChar = 0;
      MenuExitConfirm = false;
    }
    if (LastChar == 27) {
      MenuExitConfirm = !MenuExitConfirm;
      PlaySound("le");
      LastChar = 0;
    }
  }

  uint32_t SparkClock = 0;
  TButton NewGame{&kNewGame}, HighScores{&kHighScores}, Options{&kOptions}, Tutorial{&kTutorial},
      Credits{&kCredits}, Exit{&kExit}, Yes{&kYes}, No{&kNo};

 private:
  const std::array<TButton*, 6> menu_{&NewGame, &HighScores, &Options, &Tutorial, &Credits, &Exit};
  const std::array<TButton*, 2> question_{&Yes, &No};
};

}  // namespace

void BuildMainMenuScene() {
  ButtonLatch = false;
  MenuExitConfirm = false;
  TScreenParts& parts = BeginMenuScreen(MainMenuScene, /*withRotor=*/true);
  FinishMenuScreen(parts, std::make_unique<TMainMenuCont>());
}
