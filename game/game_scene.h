// The game screen: the field controller TField, its scene and the entry points the loading
// screen, the difficulty screen and the panels use. The pieces that live on the field have
// files of their own (ball, lines, regions, particles, pictures, infowin, highscores); the pause
// menu and the game-over screen are scene objects of their own beside it (pause_menu.h,
// gameover_panel.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/genList.h"
#include "game/game_state.h"
#include "game/highscores.h"
#include "game/pictures.h"
#include "render/gen2DScene.h"
#include "render/genFonts.h"
#include "render/genGeneralObjects.h"

class TBALL;
class TLINE;
class TDET;
class TFreePart;
class TInfoWin;
class TParticleSystem;
class TPauseMenu;
class TGameOverPanel;
struct TFieldStore;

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
  // A new game with a fresh seed, or with this seed (a replay).
  void NewGame(uint8_t difficulty);
  void NewGame(uint8_t difficulty, uint32_t seed);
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

  // The window's height over its width, as the game screen hands it over when the window
  // changes. Balls are this much narrower across in field units, and horizontal line ends grow
  // this much slower, so both look alike on screen.
  void SetAspect(double aspect) { aspect_ = static_cast<float>(aspect); }
  float Aspect() const { return aspect_; }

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
  FontObj* TitleFont = nullptr;  // "lucida"
  // The round title fades in and out again at the start of every round: its alpha, and
  // whether it is on the way out.
  float RoundTitleAlpha = 0.0f;
  bool RoundTitleFadingOut = false;
  TInfoWin* InfoWindow = nullptr;
  FontObj* TextFont = nullptr;               // "tahoma"
  std::unique_ptr<TStaticImage> PauseImage;  // "pbg", behind the count-down
  // The left and right button as the previous mouse pass saw them: one press starts one line.
  // The panels' buttons click on the left button's release and consume it here, so the click
  // that closes a panel starts no line.
  bool LeftButtonLatch = false;
  bool RightButtonLatch = false;
  // The panels beside the field in the scene (null on a bare field): the pause key closes the
  // pause menu's questions, and the faded-in game-over screen takes the keyboard. EndGame hands
  // the finished game to the game-over screen.
  TPauseMenu* PauseMenu = nullptr;
  // Where the round pictures are loaded (game/pictures.h).
  TPictureLoader* Pictures = &TexturePictureLoader();
  TGameOverPanel* GameOverScreen = nullptr;

  // The count-down panel before the first round (game/panels_countdown.cpp).
  void DrawCountdownPanel();

 private:
  // The owners of this field's balls, lines, growing lines and regions (game/field_store.h),
  // reached through FieldStore. Created with the field and dropped with it.
  friend TFieldStore& FieldStore(const TField& field);
  std::unique_ptr<TFieldStore> Store;
  float aspect_ = 0.75f;  // 4:3 until the game screen says otherwise
};

// First in the game scene: hands the window's aspect ratio (the renderer's, set on every size
// change) to the field. A window changes size between frames, so the first pass that reaches
// the scene in a frame, keys or update, brings the field up to date. It draws nothing.
class TAspectFeed : public TGENBase2DSceneObject {
 public:
  explicit TAspectFeed(TField& field);
  void Draw() override {}
  void HandleKeys() override;
  void Update(uint32_t elapsed) override;

 private:
  TField& field_;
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

// "Back to the main menu" from the game screen. The screens library sets ShowMainMenu (the
// main menu is theirs); while it is unset nothing happens.
extern void (*ShowMainMenu)();
void BackToMainMenu();
// The player leaves the program (the menus' and the pause menu's EXIT): the shell is asked to
// open "exitgame.url" beside the working directory (its absence is normal and ignored), then
// the main loop is asked to end; the normal shutdown saves the high scores and the settings.
void ExitProgram();
