/*
 * Builds the credits screen and animates three names. NameScramble holds each name's true and
 * shown text; BuildCreditsScene resets both to the true text. Every controller update moves each
 * shown character one code toward its target, and once ScrambleClock passes kScramblePeriod it
 * garbles the names that are whole and emits a row of particle bursts. Draw colours the
 * programming names green while they differ from their targets. The back item and the back key
 * both return to the main menu.
 */
#include "screens/credits_scene.h"

#include <algorithm>

#include "engine/genRandom.h"
#include "engine/input_record.h"
#include "game/game_scene.h"
#include "game/particles.h"
#include "render/genGeneralObjects.h"
#include "render/genTextures.h"
#include "screens/mainmenu_scene.h"
#include "screens/screen_common.h"
#include "sound/genSounds.h"

TGEN2DScene* CreditsScene = nullptr;
std::array<TScrambledName, 3> NameScramble;

void StepBackName(TScrambledName& name) {
  // With equal lengths every character is stepped; the minimum keeps indexing inside the shorter
  // string.
  const size_t n = std::min(name.Shown.size(), name.Target.size());
  for (size_t i = 0; i < n; ++i) {
    // Compared as unsigned bytes so that codes above 127 order correctly whatever the signedness
    // of char: shown 'A' (65) with target 'C' (67) becomes 66, then 67.
    const auto shown = static_cast<uint8_t>(name.Shown[i]);
    const auto target = static_cast<uint8_t>(name.Target[i]);
    if (target < shown) name.Shown[i] = static_cast<char>(shown - 1);
    if (target > shown) name.Shown[i] = static_cast<char>(shown + 1);
  }
}

void GarbleName(TScrambledName& name) {
  if (!name.Whole()) return;
  for (char& c : name.Shown) {
    if (Random(3) == 0) c = static_cast<char>(Random(255));
  }
}

namespace {

// Who made the game. The project credits its team and its tools, not single people.
constexpr const char* kProgrammingNames[2] = {"Bramblefold team", "Lead engineer"};
constexpr const char* kSoundName = "assetgen synth";
constexpr const char* kArtNames[2] = {"assetgen painter", "Bramblefold team"};
constexpr const char* kManagementNames[2] = {"Bramblefold team", "Lead engineer"};
constexpr const char* kCopyright = "BRAMBLEFOLD (C) 2026 THE BRAMBLEFOLD TEAM";

constexpr uint32_t kScramblePeriod = 70000;  // 7 s on this screen
constexpr TColor kWhite{1, 1, 1, 1};
constexpr TColor kGreen{0, 1, 0, 1};

// Handed to the menu's mouse handling, and cleared each time the screen is built.
bool ButtonLatch = false;

void BackToMenu() {
  if (MainMenuScene) MainMenuScene->MakeCurrent();
}

constexpr TMenuItem kBack{"<BACK", -45, -140, 0.8f, 1.2f, {-7, 7, -38, -34}, BackToMenu};

class TCreditsCont : public TScreenController {
 public:
  void Draw() override {
    TGENBase2DSceneObject::Draw();
    DrawLabel(Font, "CREDITS:", -53, 80, 1.0f, 1.4f, TitleColour);
    DrawMenuButton(Font, Back, kScreenLook);
    DrawLabel(Font, kCopyright, -40, 90, 0.5f, 0.7f, kWhite, 0.9f);
    Line("Programming:", -40, 70, ButtonColour);
    // Only the programming names change colour; the sound name at index 2 is drawn white even
    // while garbled.
    Line(" " + NameScramble[0].Shown, -40, 45, NameScramble[0].Whole() ? kWhite : kGreen);
    Line(" " + NameScramble[1].Shown, -40, 25, NameScramble[1].Whole() ? kWhite : kGreen);
    Line("Sounds and Music:", -40, -25, ButtonColour);
    Line(" " + NameScramble[2].Shown, -40, -48, kWhite);
    Line("Art:", 220, 70, ButtonColour);
    Line(kArtNames[0], 220, 45, kWhite);
    Line(kArtNames[1], 220, 25, kWhite);
    Line("Management:", 220, -25, ButtonColour);
    Line(kManagementNames[0], 220, -48, kWhite);
    Line(kManagementNames[1], 220, -68, kWhite);
  }

  void Update(uint32_t elapsed) override {
    UpdatePulse(Back, elapsed);
    PaceEdgeSparks(SparkClock, elapsed, Particles);
    for (TScrambledName& name : NameScramble) StepBackName(name);
    // The clock is tested before this update's elapsed is added, so after a reset the count starts
    // again from this update's elapsed.
    if (ScrambleClock > kScramblePeriod) {
      ScrambleClock = 0;
      for (TScrambledName& name : NameScramble) GarbleName(name);
      // A row of yellow-white splashes right of the logos, garbled or not.
      for (int x = 17; x <= 31; ++x) {
        const float b = Random();
        // Nothing is emitted when there is no particle system.
        if (Particles) Particles->EmitBurst(5, TColor{1, 1, b, 1}, static_cast<float>(x), 2.5f);
      }
    }
    ScrambleClock += elapsed;
  }

  void HandleMouse() override { menu_.HandleMouse(ButtonLatch); }

  void HandleKeys() override {
    // A back press plays the sound and leaves, and the menu then gets no keys for this frame.
    if (!FrameInput().Pressed(kPressBack)) {
      menu_.HandleKeys();
      return;
    }
    PlaySound("le");
    BackToMenu();
  }

  uint32_t SparkClock = 0;
  uint32_t ScrambleClock = 0;
  TMenuButton Back{&kBack};

 private:
  const std::array<TMenuButton*, 1> order_{&Back};
  // A single button, so key navigation has nowhere else to move.
  TMenu menu_{order_, kScreenLook, TClickPass::EndsAtClick};

  void Line(std::string_view text, float x, float y, const TColor& colour) {
    DrawLabel(Font, text, x, y, 0.4f, 0.6f, colour, 0.9f);
  }
};

}  // namespace

void BuildCreditsScene() {
  ButtonLatch = false;
  // Shown starts equal to Target, so every name is whole on entry and any garble left from an
  // earlier build is cleared.
  NameScramble = {TScrambledName{kProgrammingNames[0], kProgrammingNames[0]},
                  TScrambledName{kProgrammingNames[1], kProgrammingNames[1]},
                  TScrambledName{kSoundName, kSoundName}};
  TScreenParts& parts = BeginMenuScreen(CreditsScene, /*withRotor=*/true);
  // FindTexture gives 0 for a name missing from the list.
  parts.Add<TStaticImage>(FindTexture("orblogo"), -13.0f, 2.0f, 13.333f, 20.0f);
  parts.Add<TStaticImage>(FindTexture("finlogo"), -13.0f, -20.0f, 13.333f, 20.0f);
  FinishMenuScreen(parts, std::make_unique<TCreditsCont>());
}
