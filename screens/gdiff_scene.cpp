#include "screens/gdiff_scene.h"

#include <array>

#include "engine/input_record.h"
#include "game/game_scene.h"
#include "game/particles.h"
#include "render/genTextures.h"
#include "screens/mainmenu_scene.h"
#include "screens/screen_common.h"
#include "sound/genSounds.h"

TGEN2DScene* DifficultyScene = nullptr;

TBGROT::TBGROT() {
  Texture = FindTexture("bgrot");
  SetWidth(150.0f);
  SetHeight(150.0f);
}

void TBGROT::Draw() {
  TGENBase2DSceneObject::Draw();
  GfxPushMatrix();
  GfxRotate(Phase * 360.0f);
  GfxUprightQuad(HalfWidth, HalfHeight);
  GfxPopMatrix();
}

void TBGROT::Update(uint32_t elapsed) {
  Phase += static_cast<float>(elapsed) / 500000.0f;
  if (Phase > 1.0f) Phase = 0.0f;
}

namespace {

bool ButtonLatch = false;

void StartGame(uint8_t difficulty) {
  // The game screen runs this frame's update and draw with the new game already set up.
  if (GameScene) GameScene->MakeCurrent();
  if (GameField) {
    GameField->NewGame(difficulty);
    // Space and the pad's south button both choose and draw: the press that chose the game is
    // not the first line of its round.
    GameField->LeftButtonLatch = true;
  }
}

void BackToMenu() {
  if (MainMenuScene) MainMenuScene->MakeCurrent();
}

constexpr TMenuItem kBack{"<BACK", -45, -40, 0.8f, 1.2f, {-7, 7, -15, -11}, BackToMenu};
constexpr TMenuItem kEasy{"EASY", -30, 46, 0.8f, 1.2f, {-5, 5, 6, 10}, [] { StartGame(1); }};
constexpr TMenuItem kNormal{"NORMAL", -47, 22, 0.8f, 1.2f, {-8, 8, 1, 5}, [] { StartGame(2); }};
constexpr TMenuItem kHard{"HARD", -30, 0, 0.8f, 1.2f, {-5, 5, -5, -1}, [] { StartGame(3); }};

class TDifficultyCont : public TScreenController {
 public:
  void Draw() override {
    TGENBase2DSceneObject::Draw();
    DrawLabel(Font, "GAME DIFFICULTY", -100, 80, 1.0f, 1.4f, TitleColour);
    DrawMenuHints(Font);
    menu_.Draw(Font);
  }

  void Update(uint32_t elapsed) override {
    menu_.Update(elapsed);
    // Paced by this screen's own frames (the game's clock, never the wall clock), so a scripted
    // run draws the same sparks on every machine.
    SparkTicks += elapsed;
    if (SparkTicks > 1000) {
      if (Particles) EmitEdgeSparks(*Particles, 50);
      SparkTicks = 0;
    }
  }

  void HandleMouse() override { menu_.HandleMouse(ButtonLatch); }

  void HandleKeys() override {
    if (!FrameInput().Pressed(kPressBack)) {
      menu_.HandleKeys();
      return;
    }
    PlaySound("le");
    BackToMenu();
  }

  uint32_t SparkTicks = 0;
  TMenuButton Back{&kBack}, Easy{&kEasy}, Normal{&kNormal}, Hard{&kHard};

 private:
  const std::array<TMenuButton*, 4> order_{&Back, &Easy, &Normal, &Hard};
  const std::array<TMenuButton*, 4> visual_{&Easy, &Normal, &Hard, &Back};
  TMenu menu_{order_, visual_, kScreenLook, TClickPass::EndsAtClick};
};

}  // namespace

void BuildDifficultyScene() {
  ButtonLatch = false;
  TScreenParts& parts = BeginMenuScreen(DifficultyScene, /*withRotor=*/true);
  FinishMenuScreen(parts, std::make_unique<TDifficultyCont>());
}
