// The game-over screen: a scene object after the field, shown once a game has ended. The
// fade-in, the top-10 table of the difficulty with the place of the finished game, the name
// entry and the PLAY AGAIN / BACK TO MENU buttons.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/game_state.h"
#include "game/highscores.h"
#include "render/gen2DScene.h"
#include "render/genFonts.h"
#include "render/genGeneralObjects.h"
#include "ui/menu.h"

class TField;

class TGameOverPanel : public TGENBase2DSceneObject {
 public:
  explicit TGameOverPanel(TField& field);

  void Draw() override;
  // Fade, button pulses and cursor blink.
  void Update(uint32_t elapsed) override;
  // Hover is followed from the start; clicks count once faded in with the name entered.
  void HandleMouse() override;
  // Name entry and Escape, once faded in.
  void HandleKeys() override;

  // The field ended the game during its update: place the score in the current difficulty's
  // table and start the fade, which runs from the next frame on.
  void Begin();
  // The score's place in a copy of the difficulty's table, the name entry when it has one.
  void PlaceResult();
  // The name is done (Return, Escape, or the pad's entry): it goes into the difficulty's table
  // ("Unknown" when empty), which is saved at once through OnResultEntered.
  void FinishNameEntry();
  // The screen has faded in: it takes the keyboard.
  bool TakesKeys() const { return GameState.GameOver && GameOverFade >= 1.0f; }

  float GameOverFade = 0.0f;
  int32_t Place = -1;  // top-10 row being entered, -1 when none
  int32_t ShownPlace = -1;
  float CursorAlpha = 1.0f;
  bool CursorFadingOut = true;
  std::string NameText;
  THighScoreTable WorkTable;
  TMenuButton BackToMenu, PlayAgain;
  FontObj* TextFont = nullptr;                  // "tahoma"
  FontObj* TitleFont = nullptr;                 // "lucida"
  std::unique_ptr<TStaticImage> GameOverImage;  // "gover"
  std::unique_ptr<TStaticImage> GameOverPanel;  // "gopbg"
  std::unique_ptr<TStaticImage> PlaceImage;     // "place"

 private:
  void DrawRows();
  // One key of the name entry: a character, Backspace or '.', Return or Escape.
  void EnterNameKey(uint8_t key);

  TField& field_;
  bool begunThisFrame_ = false;
  // Acts on a clicked button.
  void Act(const TMenuButton* clicked);

  std::array<TMenuButton*, 2> order_{&BackToMenu, &PlayAgain};
  TMenu menu_;
};
