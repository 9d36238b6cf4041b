// The pause menu: a scene object after the field, shown while a round is paused (no
// count-down, no game over, no running round). RESUME GAME, RESTART, BACK TO MENU and EXIT
// GAME, and the two yes/no questions "BACK TO MAIN MENU?" and "EXIT GAME?".
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "render/gen2DScene.h"
#include "render/genFonts.h"
#include "render/genGeneralObjects.h"
#include "ui/menu.h"

class TField;

class TPauseMenu : public TGENBase2DSceneObject {
 public:
  explicit TPauseMenu(TField& field);

  void Draw() override;
  // Button pulses.
  void Update(uint32_t elapsed) override;
  // Buttons and questions; only the shown set follows the pointer.
  void HandleMouse() override;
  // The keys and pads: the focus over the shown set; Back (the pad's east button) resumes, or
  // closes a question.
  void HandleKeys() override;

  // Whether the menu is up: a game between rounds that is neither counting down nor over.
  static bool Shown();
  // The pause key closes the menu only while no question is up; pausing closes the questions.
  bool QuestionUp() const { return MenuConfirm || ExitConfirm; }
  void CloseQuestions() {
    MenuConfirm = false;
    ExitConfirm = false;
  }

  bool MenuConfirm = false;  // "BACK TO MAIN MENU?" is up
  bool ExitConfirm = false;  // "EXIT GAME?" is up
  TMenuButton Resume, Exit, BackToMenu, Restart, Yes, No;
  FontObj* TextFont = nullptr;               // "tahoma"
  std::unique_ptr<TStaticImage> PauseImage;  // "pbg"

 private:
  TMenu& ShownMenu();
  const TMenu& ShownMenu() const;
  void Act(const TMenuButton* clicked);

  TField& field_;
  std::array<TMenuButton*, 4> mainOrder_{&Resume, &Exit, &BackToMenu, &Restart};
  std::array<TMenuButton*, 4> mainVisual_{&Resume, &Restart, &BackToMenu, &Exit};
  std::array<TMenuButton*, 2> questionOrder_{&Yes, &No};
  TMenu main_;
  TMenu question_;
};
