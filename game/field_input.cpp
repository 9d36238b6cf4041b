// The field's mouse and keyboard passes: lines started on button presses in a running round,
// the system pointer hidden over the field, the pause toggle, and the hand-over to the pause
// menu and the game-over screen.
#include "engine/input_record.h"
#include "game/field_geometry.h"
#include "game/game_scene.h"
#include "game/gameover_panel.h"
#include "game/key_pointer.h"
#include "game/particles.h"
#include "game/pause_menu.h"
#include "platform/platform.h"
#include "render/genDraw.h"
#include "sound/genSounds.h"

namespace {

void ShowSystemPointer(bool show) {
  if (GameState.SystemCursorShown == show) return;
  PlatformShowSystemCursor(show);
  GameState.SystemCursorShown = show;
}

// One button's press edge starts one line; a held button starts no more.
void PressEdge(bool down, bool& latch, TField& field, TLineDirection direction) {
  if (!down) {
    latch = false;
    return;
  }
  if (latch) return;
  field.StartLine(direction, FrameInput().PointerX, FrameInput().PointerY);
  latch = true;
}

// A running round: over the field (open rectangle, scene units) the electric dot replaces the
// system pointer, and a press away from revealed parts and lines starts a line.
void RunningRoundMouse(TField& field) {
  const TInputRecord& input = FrameInput();
  const float pointerX = input.PointerX;
  const float pointerY = input.PointerY;
  const bool overField = pointerX > kFieldLeft + kFieldShift && pointerX < kFieldRight + kFieldShift &&
                         pointerY > kFieldBottom && pointerY < kFieldTop;
  // The keys and pads keep their pointer on the field, where the game draws it itself.
  if (!overField) {
    ShowSystemPointer(input.Device == TInputDevice::Mouse);
    return;
  }
  ShowSystemPointer(false);
  if (!GameState.LineGrowing && GameParticles) GameParticles->EmitSpark(5, pointerX, pointerY);
  const float fieldX = pointerX - kFieldShift;
  if (field.InRevealedRegion(fieldX, pointerY) || field.OnLine(fieldX, pointerY)) return;
  PressEdge(input.VerticalLine, field.LeftButtonLatch, field, TLineDirection::Vertical);
  PressEdge(input.HorizontalLine, field.RightButtonLatch, field, TLineDirection::Horizontal);
}

}  // namespace

void DrawKeyPointer() {
  const TInputRecord& input = FrameInput();
  if (input.Device == TInputDevice::Mouse) return;
  // Two thin bars, untextured, in the colour of a finished line's glow.
  constexpr float kArm = 1.6f, kHalf = 0.22f;
  const float x = input.PointerX, y = input.PointerY;
  GfxBindTexture(0);
  GfxSetColor(1.0f, 1.0f, 0.7f, 0.9f);
  const TQuadCorner across[4] = {{x - kArm, y + kHalf, 0, 1},
                                 {x + kArm, y + kHalf, 1, 1},
                                 {x + kArm, y - kHalf, 1, 0},
                                 {x - kArm, y - kHalf, 0, 0}};
  const TQuadCorner upright[4] = {{x - kHalf, y + kArm, 0, 1},
                                  {x + kHalf, y + kArm, 1, 1},
                                  {x + kHalf, y - kArm, 1, 0},
                                  {x - kHalf, y - kArm, 0, 0}};
  GfxQuad(across);
  GfxQuad(upright);
}

void TField::HandleMouse() {
  if (GameState.GetReady) return;
  if (GameState.Playing && !GameState.GameOver) {
    RunningRoundMouse(*this);
    return;
  }
  // The pause menu and the game-over screen (after the field in the scene) take the mouse.
  ShowSystemPointer(true);
}

void TField::HandleKeys() {
  // The faded-in game-over screen (after the field in the scene) takes the keys.
  if (GameOverScreen && GameOverScreen->TakesKeys()) return;
  // The pad in use unplugged in a running round: the round waits for the player.
  if (FrameInput().Pressed(kPressPadLost) && GameState.Playing && !GameState.GameOver &&
      !GameState.GetReady) {
    GameState.Playing = false;
    StopSound("test");
  }
  // The toggle acts in the frame after the press: the press sets the latch, and the next frame
  // without one flips the state. A game that has ended does not toggle: the game-over screen
  // would otherwise be left with a running round's mouse handling behind it.
  if (FrameInput().Pressed(kPressPause)) {
    GameState.PauseKeyLatch = true;
  } else if (GameState.PauseKeyLatch) {
    if (!GameState.GameOver) {
      const bool questionUp = PauseMenu && PauseMenu->QuestionUp();
      GameState.Playing = !GameState.Playing && !questionUp;
      if (!GameState.Playing) {
        StopSound("test");
        if (PauseMenu) PauseMenu->CloseQuestions();
      }
    }
    GameState.PauseKeyLatch = false;
  }
}
