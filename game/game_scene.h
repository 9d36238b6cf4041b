// The game screen: the field controller TField, its scene and the entry points the loading
// screen, the difficulty screen and the pause/game-over panels use. The pieces that live on
// the field have files of their own (ball, lines, regions, particles, pictures, infowin,
// panels, highscores).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/genList.h"
#include "game/game_state.h"
#include "game/highscores.h"
#include "render/gen2DScene.h"
#include "render/genFonts.h"
#include "render/genGeneralObjects.h"

class TBALL;
class TLINE;
class TDET;
class TFreePart;
class TInfoWin;
class TParticleSystem;
struct TFieldStore;

// A menu button of the game screen's panels: hover flag and blink value (1.0 when idle).
struct TPanelButton {
  bool Hover = false;
  float Blink = 1.0f;
};

enum class TLineDirection : uint8_t { Vertical, Horizontal };

class TField : public TGENBase2DSceneObject {
 public:
  TField();
  ~TField() override;

  void Draw() override;
  void Update(uint32_t elapsed) override;
  void HandleMouse() override;
  void HandleKeys() override;

  // Rounds and games.
  void NewGame(uint8_t difficulty);
  void StartRound();
  void NextRound();
  void EndGame();
  // Starts a growing line at the cursor (scene units) unless one grows already.
  void StartLine(TLineDirection direction, float x, float y);

  // Queries and capture, field units.
  int CountBallsIn(float left, float top, float right, float bottom) const;
  bool InRevealedRegion(float x, float y) const;
  bool OnLine(float x, float y) const;
  int CountLiveBalls() const;
  float MeasureRegions();
  void AddRegion(float left, float top, float right, float bottom);
  void ExplodeCapturedBalls();
  bool CaptureRegions(float x1, float y1, float x2, float y2);

  // The window lost activation during a running round: pause it (the player comes back to
  // the pause menu instead of a round that ran on while away).
  void PauseForDeactivation();

  // Lists of the field. They never own their items: the field's Store (private, below) owns
  // every piece it creates, and releases what was taken off a list once no pass can reach it
  // (at the end of the update).
  ItemList<TBALL> Balls;
  float BallAngleStep = 0.0f;
  uint32_t GetReadyTicks = 0;
  ItemList<TLINE> Lines;
  ItemList<TDET> GrowingLines;
  ItemList<TFreePart> Regions;
  FontObj* TitleFont = nullptr;  // "lucida"; its colour's alpha fades the round title
  bool RoundTitleFadingOut = false;
  TInfoWin* InfoWindow = nullptr;
  std::unique_ptr<TStaticImage> GameOverImage;  // "gover"
  std::unique_ptr<TStaticImage> GameOverPanel;  // "gopbg"
  float GameOverFade = 0.0f;
  FontObj* TextFont = nullptr;  // "tahoma"
  int32_t Place = -1;           // top-10 row being entered, -1 when none
  int32_t ShownPlace = -1;
  float CursorAlpha = 1.0f;
  bool CursorFadingOut = true;
  std::string NameText;
  THighScoreTable WorkTable;
  TPanelButton PlayAgainButton;  // "PLAY AGAIN" on the game-over screen, "RESTART" when paused
  TPanelButton ResumeButton;
  TPanelButton ExitButton;
  TPanelButton YesButton;
  TPanelButton NoButton;
  bool MenuConfirm = false;  // "BACK TO MAIN MENU?" is up
  bool ExitConfirm = false;  // "EXIT GAME?" is up
  TPanelButton BackToMenuButton;
  std::unique_ptr<TStaticImage> PlaceImage;  // "place"
  std::unique_ptr<TStaticImage> PauseImage;  // "pbg"

  // ---- panels (game/panels*.cpp) ----
  void DrawCountdownPanel();
  void DrawPauseMenu();
  void DrawGameOverScreen();
  // Mouse of the pause menu (buttons, questions) and of the game-over buttons.
  void HandlePauseMenuMouse();
  void HandleGameOverMouse();
  // Name entry and Escape on the game-over screen.
  void HandleGameOverKeys();
  // Button blinks of the pause menu.
  void UpdatePauseMenu(uint32_t elapsed);
  // Fade, button blinks and cursor blink of the game-over screen.
  void UpdateGameOver(uint32_t elapsed);
  // The second half of EndGame: place the score in the current difficulty's table.
  void PlaceResult();

 private:
  // The owners of this field's balls, lines, growing lines and regions (game/field_store.h),
  // reached through FieldStore. Created with the field and dropped with it.
  friend TFieldStore& FieldStore(const TField& field);
  std::unique_ptr<TFieldStore> Store;
};

// Globals of the game screen.
extern TGEN2DScene* GameScene;
extern TField* GameField;
extern TParticleSystem* GameParticles;

// Loading screen, once, after resources are loaded: fills the picture list, creates the scene
// with background, info window, field and particle system.
void BuildGameScene();
// Shutdown: releases the game screen's objects.
void FreeGameScene();

// The main menu's scene, which the game screen returns to (set by the screens library).
extern TGEN2DScene* MainMenuScene;
