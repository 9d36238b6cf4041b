#include "screens/loading_scene.h"

#include "engine/genUtils.h"
#include "game/game_scene.h"
#include "render/genFonts.h"
#include "render/genGeneralObjects.h"
#include "render/genTextures.h"
#include "screens/credits_scene.h"
#include "screens/gdiff_scene.h"
#include "screens/instr_scene.h"
#include "screens/mainmenu_scene.h"
#include "screens/options_scene.h"
#include "screens/screen_common.h"
#include "screens/top10_scene.h"
#include "sound/genSounds.h"

TGEN2DScene* LoadingScene = nullptr;
uint8_t LoadingStep = 0;
bool NotYetDrawn = true;

namespace {

constexpr uint32_t kStepInterval = 1000;  // ticks: a step needs more than 0.1 s of frames
constexpr uint8_t kLastStep = 9;

// The work of each step, in a fixed order: sounds, fonts and textures first, because every
// screen looks its fonts and textures up by name when it is built; the game screen before the
// main menu; the credits last.
void RunStep(uint8_t step) {
  switch (step) {
    case 0:
      LoadSoundList(ProgramDir + "data/sounds.cfg");
      break;
    case 1:
      LoadFontList(ProgramDir + "data/fonts.cfg");
      break;
    case 2:
      LoadTextureList(ProgramDir + "data/texs.cfg");
      break;
    case 3:
      BuildTutorialScene();
      break;
    case 4:
      BuildDifficultyScene();
      break;
    case 5:
      BuildGameScene();
      break;
    case 6:
      BuildMainMenuScene();
      break;
    case 7:
      BuildHighScoreScene();
      break;
    case 8:
      BuildOptionsScene();
      break;
    case 9:
      BuildCreditsScene();
      if (MainMenuScene) MainMenuScene->MakeCurrent();
      break;
    default:
      break;
  }
}

class TLoadingCont : public TGENBase2DSceneObject {
 public:
  // The screen's two pictures are the controller's: they go with it, or as soon as the main
  // menu has taken over, since this screen is never shown again.
  ~TLoadingCont() override { ReleasePictures(); }

  void Draw() override {
    TGENBase2DSceneObject::Draw();
    if (BarTexture != 0) GfxBindTexture(BarTexture);
    GfxSetColor(1.0f, 1.0f, 1.0f, 0.7f);
    // One world unit per finished step from x = -5.1; the bar image is stretched over the
    // length and shown upside down.
    const float right = static_cast<float>(LoadingStep) - 5.1f;
    const TQuadCorner corners[4] = {
        {-5.1f, -4.5f, 0, 1}, {right, -4.5f, 1, 1}, {right, -3.0f, 1, 0}, {-5.1f, -3.0f, 0, 0}};
    GfxQuad(corners);
    NotYetDrawn = false;
  }

  void Update(uint32_t elapsed) override {
    if (finished_) return;
    Accumulated += elapsed;
    if (Accumulated <= kStepInterval || NotYetDrawn) return;
    RunStep(LoadingStep);
    if (LoadingStep < kLastStep) {
      ++LoadingStep;
    } else {
      finished_ = true;
      // Without a main menu this screen stays on, and its pictures with it.
      if (CurrentScene != LoadingScene) {
        if (Picture) Picture->Texture = 0;
        ReleasePictures();
      }
    }
    // The time the step itself took does not count: the frame timer restarts after updates.
    Accumulated = 0;
  }

  uint32_t Accumulated = 0;
  uint32_t BarTexture = 0;
  uint32_t PictureTexture = 0;
  TStaticImage* Picture = nullptr;  // shows PictureTexture; kept by the same screen

 private:
  void ReleasePictures() {
    if (PictureTexture != 0) DeleteTexture(PictureTexture);
    if (BarTexture != 0) DeleteTexture(BarTexture);
    PictureTexture = BarTexture = 0;
  }

  bool finished_ = false;
};

}  // namespace

void BuildLoadingScreen() {
  LoadingStep = 0;
  NotYetDrawn = true;
  uint32_t picture = 0;
  LoadTextureFile(ProgramDir + "data/texs/loading.tga", picture);
  TScreenParts& parts = NewScreen(LoadingScene);
  TStaticImage* image = parts.Add<TStaticImage>(picture, 0.0f, 0.0f, 10.0f, 2.5f);
  auto controller = std::make_unique<TLoadingCont>();
  controller->PictureTexture = picture;
  controller->Picture = image;
  LoadTextureFile(ProgramDir + "data/texs/stex.tga", controller->BarTexture);
  parts.Keep(std::move(controller));
  parts.Scene()->MakeCurrent();
}
