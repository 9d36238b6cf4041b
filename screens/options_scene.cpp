#include "screens/options_scene.h"

#include <algorithm>
#include <array>

#include "engine/gameValues.h"
#include "engine/genUtils.h"
#include "engine/input_record.h"
#include "game/game_scene.h"
#include "game/particles.h"
#include "render/genGeneralObjects.h"
#include "render/genTextures.h"
#include "screens/mainmenu_scene.h"
#include "screens/screen_common.h"
#include "sound/genSounds.h"

TGEN2DScene* OptionsScene = nullptr;

uint8_t VolumeFromCursor(float mouseX) {
  const int32_t v = RoundHalfEven((static_cast<double>(mouseX) + 2.0) * 100.0 / 18.0);
  if (v < 0) return 0;
  if (v > 100) return 100;
  return static_cast<uint8_t>(v);
}

namespace {

bool ButtonLatch = false;
// One press of left or right moves a volume by this much (of 100).
constexpr int kVolumeStep = 5;

void BackToMenu() {
  if (MainMenuScene) MainMenuScene->MakeCurrent();
}

constexpr TMenuItem kBack{"<BACK", -45, -40, 0.8f, 1.2f, {-7, 7, -15, -11}, BackToMenu};

// One volume bar: its frame picture, the setting it changes, where the bar is drawn and where
// the cursor grabs it.
struct TVolumeBar {
  uint8_t* Setting;
  float Top, Bottom;  // the bar runs from x = -2 to the volume's length
  THitRect Hit;
  float SparkHeight;
  std::unique_ptr<TStaticImage> Frame;
  bool Hover = false;
  float Pulse = 1.0f;
};

class TOptionsCont : public TScreenController {
 public:
  TOptionsCont() : BarTexture(FindTexture("stex")) {
    Sound.Frame = std::make_unique<TStaticImage>(FindTexture("vbord"), 7.0f, 4.7f, 20.0f, 3.0f);
    Music.Frame = std::make_unique<TStaticImage>(FindTexture("vbord"), 7.0f, -1.3f, 20.0f, 3.0f);
  }

  void Draw() override {
    TGENBase2DSceneObject::Draw();
    DrawLabel(Font, "OPTIONS:", -53, 80, 1.0f, 1.4f, TitleColour);
    DrawLabel(Font, "SOUND VOLUME", -250, 50, 0.4f, 0.6f, TitleColour);
    DrawLabel(Font, "MUSIC VOLUME", -250, 0, 0.4f, 0.6f, TitleColour);
    Sound.Frame->Draw();
    Music.Frame->Draw();
    if (BarTexture != 0) GfxBindTexture(BarTexture);
    DrawBar(Sound);
    DrawBar(Music);
    DrawMenuButton(Font, Back, kScreenLook);
  }

  void Update(uint32_t elapsed) override {
    UpdatePulse(Back, elapsed);
    for (TVolumeBar* bar : {&Sound, &Music}) {
      if (bar->Hover) {
        bar->Pulse -= static_cast<float>(elapsed) / 5000.0f;
        if (bar->Pulse < kFramePulseFloor) bar->Pulse = 1.0f;
      } else {
        bar->Pulse = 1.0f;
      }
      bar->Frame->Color.a = bar->Pulse;
    }
    PaceEdgeSparks(SparkClock, elapsed, Particles);
  }

  void HandleMouse() override {
    if (FocusDrivesMenus()) {
      ButtonLatch = FrameInput().VerticalLine;
      return;
    }
    if (back_.TestButtons(ButtonLatch)) return;
    if (Back.Hover) focus_.PointTo(2);
    // Released over the sound bar: one sample at the new volume.
    if (Drag(Sound) && !FrameInput().VerticalLine) PlaySound("dstart");
    // The music follows the drag at once.
    if (Drag(Music)) ApplyMusicVolume();
    ButtonLatch = FrameInput().VerticalLine;
  }

  void HandleKeys() override {
    if (FrameInput().Pressed(kPressBack)) {
      BackToMenu();
      PlaySound("le");
      return;
    }
    FollowFocus();
  }

  uint32_t SparkClock = 0;
  uint32_t BarTexture = 0;
  TMenuButton Back{&kBack};
  TVolumeBar Sound{&SoundVolume, 5.5f, 4.0f, {-5, 18, 3, 7}, 5.0f, nullptr};
  TVolumeBar Music{&MusicVolume, -0.5f, -2.0f, {-5, 18, -4, 1}, -2.0f, nullptr};

 private:
  // Hover of a bar; while the button was already down at the previous pass and the cursor is
  // over the bar, the bar follows the cursor. True when the value was set.
  bool Drag(TVolumeBar& bar) {
    const float pointerX = FrameInput().PointerX;
    const bool over = bar.Hit.Contains(pointerX, FrameInput().PointerY);
    if (over && !bar.Hover) PlaySound("bon");
    bar.Hover = over;
    if (over) focus_.PointTo(&bar == &Sound ? 0 : 1);
    if (!(ButtonLatch && over)) return false;
    *bar.Setting = VolumeFromCursor(pointerX);
    if (Particles) Particles->EmitSpark(10, pointerX, bar.SparkHeight);
    return true;
  }

  const std::array<TMenuButton*, 1> backOrder_{&Back};
  TMenu back_{backOrder_, kScreenLook, TClickPass::EndsAtClick};
  TFocusRing focus_;

  // The keys and pads: up and down (Tab, Shift+Tab) go from the sound bar to the music bar
  // to BACK; left and right change the focused bar by one step; Confirm on BACK goes back.
  void FollowFocus() {
    if (!focus_.Follow(
            3, [](int) { return true; }, kPressFocusUp | kPressFocusPrev, kPressFocusDown | kPressFocusNext))
      return;
    const int index = focus_.Index();
    TVolumeBar* bars[2] = {&Sound, &Music};
    for (int i = 0; i < 2; ++i) {
      const bool focused = index == i;
      if (focused && !bars[i]->Hover && !focus_.JustReset()) PlaySound("bon");
      bars[i]->Hover = focused;
    }
    if (index == 2 && !Back.Hover && !focus_.JustReset()) PlaySound("bon");
    Back.Hover = index == 2;
    const TInputRecord& input = FrameInput();
    if (index == 2) {
      if (input.Pressed(kPressConfirm)) {
        PlaySound("le");
        BackToMenu();
      }
      return;
    }
    const int step = input.Pressed(kPressFocusRight)  ? kVolumeStep
                     : input.Pressed(kPressFocusLeft) ? -kVolumeStep
                                                      : 0;
    if (step == 0) return;
    TVolumeBar& bar = *bars[index];
    *bar.Setting = static_cast<uint8_t>(std::clamp(static_cast<int>(*bar.Setting) + step, 0, 100));
    const float right = -2.0f + 18.0f * static_cast<float>(*bar.Setting) / 100.0f;
    if (Particles) Particles->EmitSpark(10, right, bar.SparkHeight);
    if (&bar == &Sound) {
      PlaySound("dstart");
    } else {
      ApplyMusicVolume();
    }
  }

  void DrawBar(const TVolumeBar& bar) {
    const float v = static_cast<float>(*bar.Setting) / 100.0f;
    GfxSetColor(v, 1.0f - v, 0.0f, 1.0f);
    const float right = -2.0f + 18.0f * v;
    const TQuadCorner corners[4] = {
        {-2.0f, bar.Top, 0, 1}, {right, bar.Top, 1, 1}, {right, bar.Bottom, 1, 0}, {-2.0f, bar.Bottom, 0, 0}};
    GfxQuad(corners);
  }
};

}  // namespace

void BuildOptionsScene() {
  ButtonLatch = false;
  TScreenParts& parts = BeginMenuScreen(OptionsScene, /*withRotor=*/true);
  FinishMenuScreen(parts, std::make_unique<TOptionsCont>());
}
