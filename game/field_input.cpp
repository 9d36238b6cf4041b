// The field's mouse and keyboard passes: lines started on button presses in a running round,
// the system pointer hidden over the field, the pause toggle, and the hand-over to the pause
// menu and the game-over screen.
#include "engine/genInput.h"
#include "engine/key_codes.h"
#include "game/field_geometry.h"
#include "game/game_scene.h"
#include "game/gameover_panel.h"
#include "game/particles.h"
#include "game/pause_menu.h"
#include "platform/platform.h"
#include "sound/genSounds.h"

namespace {

void ShowSystemPointer(bool show) {
  if (GameState.SystemCursorShown == show) return;
  PlatformShowSystemCursor(show);
  GameState.SystemCursorShown = show;
}

bool IsPauseKey(uint8_t key) {
  return key == kKeyEscape || key == 'p' || key == 'P' || key == kKeyCtrlS;
}

// One button's press edge starts one line; a held button starts no more.
void PressEdge(bool down, bool& latch, TField& field, TLineDirection direction) {
  if (!down) {
    latch = false;
    return;
  }
  if (latch) return;
  field.StartLine(direction, MouseX, MouseY);
  latch = true;
}

// A running round: over the field (open rectangle, scene units) the electric dot replaces the
// system pointer, and a press away from revealed parts and lines starts a line.
void RunningRoundMouse(TField& field) {
  const bool overField = MouseX > kFieldLeft + kFieldShift && MouseX < kFieldRight + kFieldShift &&
                         MouseY > kFieldBottom && MouseY < kFieldTop;
  if (!overField) {
    ShowSystemPointer(true);
    return;
  }
  ShowSystemPointer(false);
  if (!GameState.LineGrowing && GameParticles) GameParticles->EmitSpark(5, MouseX, MouseY);
  const float fieldX = MouseX - kFieldShift;
  if (field.InRevealedRegion(fieldX, MouseY) || field.OnLine(fieldX, MouseY)) return;
  PressEdge(MouseLeftDown, field.LeftButtonLatch, field, TLineDirection::Vertical);
  PressEdge(MouseRightDown, field.RightButtonLatch, field, TLineDirection::Horizontal);
}

}  // namespace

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
  // The toggle acts in the frame after the key: the key sets the latch, and the next frame
  // (the input layer has cleared LastChar by then) flips the state. A game that has ended
  // does not toggle: the game-over screen would otherwise be left with a running round's
  // mouse handling behind it.
  if (IsPauseKey(LastChar)) {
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
  LastChar = 0;
}
