/*
 * Builds and runs the tutorial screen, whose controller draws the current page's text lines, its
 * pictures, a page counter and up to three buttons. The global TutorialPage is the shared state:
 * the NEXT and PREV actions step it, while Draw, DrawPage and MarkShownButtons read it.
 * BuildTutorialScene resets the page to 1. Each page turn also sprays coloured bursts through
 * ScreenParticles, which the build routine sets from the controller and the controller's
 * destructor clears.
 */
#include "screens/instr_scene.h"

#include <array>
#include <iterator>
#include <memory>

#include "engine/genRandom.h"
#include "engine/genUtils.h"
#include "engine/input_record.h"
#include "game/game_scene.h"
#include "game/particles.h"
#include "render/genGeneralObjects.h"
#include "render/genTextures.h"
#include "screens/instr_pages.h"
#include "screens/mainmenu_scene.h"
#include "screens/screen_common.h"
#include "sound/genSounds.h"

TGEN2DScene* TutorialScene = nullptr;
uint8_t TutorialPage = 1;

namespace {

bool ButtonLatch = false;
TParticleSystem* ScreenParticles = nullptr;

// Coloured splashes just above the middle of the screen when a page turns.
void PageBurst() {
  if (!ScreenParticles) return;
  // Bursts sit at random spacing from x = -10 up to 10 and at heights 12 plus Random(5), so their
  // number varies from turn to turn.
  for (int x = -10; x < 10; x += Random(5)) {
    const float r = Random();
    const float g = Random();
    const float b = Random();
    const float y = 12.0f + static_cast<float>(Random(5));
    ScreenParticles->EmitBurst(5, TColor{r, g, b, 1.0f}, static_cast<float>(x), y);
  }
}

void TurnPage(int step) {
  // There is no clamp here. The range 1 to TutorialPageCount holds only because MarkShownButtons
  // makes NEXT untestable on the last page and PREV untestable on page 1.
  TutorialPage = static_cast<uint8_t>(TutorialPage + step);
  PageBurst();
}

void BackToMenu() {
  if (MainMenuScene) MainMenuScene->MakeCurrent();
}

constexpr TMenuItem kMainMenu{"<MAIN MENU", -75, -140, 0.8f, 1.2f, {-11, 13, -38, -34}, BackToMenu};
constexpr TMenuItem kNext{"NEXT PAGE>", 250, -170, 0.6f, 1.0f, {29, 47, -38, -33}, [] { TurnPage(1); }};
constexpr TMenuItem kPrev{"<PREV PAGE", -370, -170, 0.6f, 1.0f, {-45, -29, -38, -33}, [] { TurnPage(-1); }};

// The tutorial's pictures: texture, centre, size and the page that shows them.
struct TPicture {
  const char* Texture;
  float X, Y, Width, Height;
  uint8_t Page;
};
// The array index pairs each entry with TutorialImages; page 5 lists no picture, so it shows text
// only.
constexpr TPicture kPictures[] = {
    {"p1", -13, -9.5f, 30, 30, 1}, {"p21", -35, -15, 25, 30, 2}, {"p22", -9, -15, 25, 30, 2},
    {"p31", -22, -11, 50, 32, 3},  {"p41", -7, -2, 17, 14, 4},   {"p42", -7, -20, 17, 15, 4},
    {"p43", -32, -11, 30, 32, 4},
};

class TTutorialCont : public TScreenController {
 public:
  // Textures are looked up by name, so the texture list must already be loaded when the screen is
  // built.
  TTutorialCont() {
    for (size_t i = 0; i < std::size(kPictures); ++i) {
      const TPicture& p = kPictures[i];
      TutorialImages[i] = std::make_unique<TStaticImage>(FindTexture(p.Texture), p.X, p.Y, p.Width, p.Height);
    }
  }
  // Clearing the pointer makes PageBurst a no-op once the screen and its particle system are gone.
  ~TTutorialCont() override { ScreenParticles = nullptr; }

  void Draw() override {
    TGENBase2DSceneObject::Draw();
    DrawLabel(Font, "TUTORIAL:", -53, 100, 1.0f, 1.4f, TitleColour);
    // For example, on page 3 this reads "Page 3 of 5".
    const std::string counter = "Page " + IntToText(TutorialPage) + " of " + IntToText(TutorialPageCount);
    DrawLabel(Font, counter, -60, 135, 0.6f, 0.8f, TitleColour);
    DrawMenuButton(Font, MainMenu, kScreenLook);
    // These conditions match MarkShownButtons, so a hidden button is also never tested.
    if (TutorialPage != TutorialPageCount) DrawMenuButton(Font, Next, kScreenLook);
    if (TutorialPage != 1) DrawMenuButton(Font, Prev, kScreenLook);
    DrawPage();
  }

  void Update(uint32_t elapsed) override {
    // A live electric dot fizzes beside the "MOUSE CURSOR" label.
    if (TutorialPage == 2 && Particles) Particles->EmitSpark(5, -22.0f, 4.5f);
    menu_.Update(elapsed);
  }

  void HandleMouse() override {
    MarkShownButtons();
    // ButtonLatch carries the button state from one mouse pass to the next.
    menu_.HandleMouse(ButtonLatch);
  }

  void HandleKeys() override {
    // A back press skips the menu entirely: it plays the sound and returns to the main menu.
    if (!FrameInput().Pressed(kPressBack)) {
      MarkShownButtons();
      menu_.HandleKeys();
      return;
    }
    PlaySound("le");
    BackToMenu();
  }

  TMenuButton MainMenu{&kMainMenu}, Next{&kNext}, Prev{&kPrev};
  std::array<std::unique_ptr<TStaticImage>, std::size(kPictures)> TutorialImages;

 private:
  void DrawPage() {
    if (Font) {
      // The push and pop keep the 0.4 x 0.6 scale to the page lines, so the label and pictures
      // that follow are drawn unscaled.
      GfxPushMatrix();
      GfxScale(0.4f, 0.6f);
      for (const TPageLine& line : TutorialPageLines(TutorialPage)) {
        Font->Color = line.Heading ? TitleColour : ButtonColour;
        PrintText(Font, line.Text, line.X, line.Y);
      }
      GfxPopMatrix();
    }
    if (TutorialPage == 2) DrawLabel(Font, "MOUSE CURSOR", -150, 40, 0.6f, 0.8f, TColor{1, 1, 1, 1});
    for (size_t i = 0; i < std::size(kPictures); ++i) {
      // Only pictures whose Page matches are drawn, in array order.
      if (kPictures[i].Page == TutorialPage) TutorialImages[i]->Draw();
    }
  }

  // The page's ends hide a page button.
  void MarkShownButtons() {
    Next.Testable = TutorialPage != TutorialPageCount;
    Prev.Testable = TutorialPage != 1;
  }

  // visual_ lists the buttons by their x position (PREV at -370, MAIN MENU at -75, NEXT at 250),
  // while order_ starts at MAIN MENU.
  const std::array<TMenuButton*, 3> order_{&MainMenu, &Next, &Prev};
  const std::array<TMenuButton*, 3> visual_{&Prev, &MainMenu, &Next};
  TMenu menu_{order_, visual_, kScreenLook, TClickPass::EndsAtClick};
};

}  // namespace

void BuildTutorialScene() {
  // The latch and the page are reset, and the tutorial is the one menu screen without the turning
  // background.
  ButtonLatch = false;
  TutorialPage = 1;
  TScreenParts& parts = BeginMenuScreen(TutorialScene, /*withRotor=*/false);
  ScreenParticles = FinishMenuScreen(parts, std::make_unique<TTutorialCont>())->Particles;
}
