// The pause menu: RESUME GAME, RESTART, BACK TO MENU and EXIT GAME, and the two yes/no
// questions "BACK TO MAIN MENU?" and "EXIT GAME?".
#include <span>

#include "engine/genInput.h"
#include "game/game_scene.h"
#include "game/panel_button.h"
#include "platform/platform.h"
#include "sound/genSounds.h"

namespace {

constexpr float kScaleX = 0.4f;
constexpr float kScaleY = 0.6f;
constexpr TColor kIdle{1.0f, 0.7f, 0.3f, 0.8f};
constexpr TColor kCaption{1.0f, 1.0f, 1.0f, 0.8f};

void Resume(TField&) {
  GameState.Playing = true;
}

void Restart(TField& field) {
  GameState.Round = 0;
  GameState.Playing = false;
  GameState.LineGrowing = false;
  GameState.Score = 0;
  GameState.GameOver = false;
  field.NextRound();
  // The release that chose RESTART must not count as a press in the new round.
  GameState.LeftButtonLatch = true;
}

void AskBackToMenu(TField& field) {
  field.MenuConfirm = true;
}
void AskExit(TField& field) {
  field.ExitConfirm = true;
}

void BackToMainMenu(TField&) {
  GameState.LeftButtonLatch = false;
  if (MainMenuScene) MainMenuScene->MakeCurrent();
}
void CancelBackToMenu(TField& field) {
  field.MenuConfirm = false;
}

void ExitProgram(TField&) {
  // The file is optional; when it is missing the program just ends.
  PlatformShellOpen("exitgame.url");
  PostQuitRequest();
}
void CancelExit(TField& field) {
  field.ExitConfirm = false;
}

// In the order the clicks are tested; the first click found acts.
constexpr TMenuButton kMainSet[] = {
    {"RESUME GAME", 35, 70, {2.4f, 15.4f, 5.5f, 7.85f}, &TField::ResumeButton, Resume},
    {"EXIT GAME", 50, -20, {2.4f, 15.4f, -4.6f, -2.25f}, &TField::ExitButton, AskExit},
    {"BACK TO MENU", 32, 5, {2.4f, 15.4f, -1.8f, 0.55f}, &TField::BackToMenuButton, AskBackToMenu},
    {"RESTART", 60, 30, {2.4f, 15.4f, 1.0f, 3.35f}, &TField::PlayAgainButton, Restart},
};
constexpr TMenuButton kMenuQuestion[] = {
    {"YES", 60, 30, {4.5f, 8.2f, 1.0f, 3.35f}, &TField::YesButton, BackToMainMenu},
    {"NO", 120, 30, {9.5f, 12.0f, 1.0f, 3.35f}, &TField::NoButton, CancelBackToMenu},
};
constexpr TMenuButton kExitQuestion[] = {
    {"YES", 60, 30, {4.5f, 8.2f, 1.0f, 3.35f}, &TField::YesButton, ExitProgram},
    {"NO", 120, 30, {9.5f, 12.0f, 1.0f, 3.35f}, &TField::NoButton, CancelExit},
};

std::span<const TMenuButton> ShownSet(const TField& field) {
  if (field.MenuConfirm) return kMenuQuestion;
  if (field.ExitConfirm) return kExitQuestion;
  return kMainSet;
}

}  // namespace

void TField::DrawPauseMenu() {
  if (PauseImage) PauseImage->Draw();
  const TColor& normal = GameState.TextColour;
  PrintPanelText(TextFont, "PAUSE", 38, 87, 0.6f, 0.8f, kCaption, normal);
  if (MenuConfirm) PrintPanelText(TextFont, "BACK TO MAIN MENU?", -5, 65, kScaleX, kScaleY, kCaption, normal);
  if (ExitConfirm && !MenuConfirm)
    PrintPanelText(TextFont, "EXIT GAME?", 43, 65, kScaleX, kScaleY, kCaption, normal);
  for (const auto& b : ShownSet(*this)) {
    PrintPanelText(TextFont, b.Text, b.TextX, b.TextY, kScaleX, kScaleY,
                   ButtonColourOf(this->*b.State, kIdle), normal);
  }
}

void TField::HandlePauseMenuMouse() {
  // Only the shown set follows the pointer. A hidden button keeps its state, so one still under
  // the pointer when a question closes is not greeted with "bon" a second time.
  HandleMenuButtons(*this, ShownSet(*this), true);
}

void TField::UpdatePauseMenu(uint32_t elapsed) {
  for (const auto& b : ShownSet(*this)) AnimateButtonBlink(this->*b.State, elapsed);
}
