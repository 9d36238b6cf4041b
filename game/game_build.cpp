// The game screen's scene and its globals: built once by the loading screen, released at
// shutdown.
#include <memory>

#include "engine/gameValues.h"
#include "game/game_scene.h"
#include "game/gameover_panel.h"
#include "game/infowin.h"
#include "game/particles.h"
#include "game/pause_menu.h"
#include "game/pictures.h"
#include "game/replay_journal.h"
#include "game/replay_player.h"
#include "game/replay_run.h"
#include "game/result_entry.h"
#include "platform/platform.h"
#include "render/genTextures.h"

TGEN2DScene* GameScene = nullptr;
TField* GameField = nullptr;
TParticleSystem* GameParticles = nullptr;
void (*ShowMainMenu)() = nullptr;
void (*OnResultEntered)(int, int) = nullptr;

void BackToMainMenu() {
  // A replayed game that was left this way ends its replay; the replay goes back itself.
  if (ReplayRunActive()) return;
  if (GameField) JournalEndGame(*GameField, /*finished=*/false);
  if (ShowMainMenu) ShowMainMenu();
}

void ExitProgram() {
  if (ReplayRunActive()) return;
  if (GameField) JournalEndGame(*GameField, /*finished=*/false);
  PlatformShellOpen("exitgame.url");
  PostQuitRequest();
}

TAspectFeed::TAspectFeed(TField& field) : field_(field) {
  KeysEnabled = true;
}

void TAspectFeed::HandleKeys() {
  field_.SetAspect(ReplayAspect().value_or(static_cast<float>(AspectRatio)));
}

void TAspectFeed::Update(uint32_t) {
  field_.SetAspect(ReplayAspect().value_or(static_cast<float>(AspectRatio)));
}

namespace {
// Everything the game screen creates lives as long as the screen. Members are destroyed in
// reverse order: the particle system first (it unlinks its particles from the scene), the
// scene last.
struct TGameScreen {
  std::unique_ptr<TGEN2DScene> Scene;
  std::unique_ptr<TJournalHead> JournalHead;
  std::unique_ptr<TJournalTail> JournalTail;
  std::unique_ptr<TAspectFeed> AspectFeed;
  std::unique_ptr<TBackGround> Background;
  std::unique_ptr<TInfoWin> InfoWindow;
  std::unique_ptr<TField> Field;
  std::unique_ptr<TPauseMenu> PauseMenu;
  std::unique_ptr<TGameOverPanel> GameOver;
  std::unique_ptr<TParticleSystem> Particles;
};
std::unique_ptr<TGameScreen> g_screen;
}  // namespace

void BuildGameScene() {
  PictureList.clear();
  ScanPictureDirectory(PictureDirectory);
  auto screen = std::make_unique<TGameScreen>();
  screen->Scene = std::make_unique<TGEN2DScene>();
  screen->Field = std::make_unique<TField>();
  // First and last of the scene's own objects: a frame is journaled before the game moves, and
  // its check is taken once the whole frame has run.
  screen->JournalHead = std::make_unique<TJournalHead>(*screen->Field);
  screen->Scene->AddObject(screen->JournalHead.get());
  screen->Background = std::make_unique<TBackGround>(FindTexture("gamebg"), 9, 11);
  screen->Scene->AddObject(screen->Background.get());
  screen->InfoWindow = std::make_unique<TInfoWin>();
  screen->Scene->AddObject(screen->InfoWindow.get());
  screen->Field->SetAspect(AspectRatio);
  screen->AspectFeed = std::make_unique<TAspectFeed>(*screen->Field);
  screen->Field->InfoWindow = screen->InfoWindow.get();
  screen->Scene->AddObject(screen->AspectFeed.get());
  screen->Scene->AddObject(screen->Field.get());
  screen->PauseMenu = std::make_unique<TPauseMenu>(*screen->Field);
  screen->Field->PauseMenu = screen->PauseMenu.get();
  screen->Scene->AddObject(screen->PauseMenu.get());
  screen->GameOver = std::make_unique<TGameOverPanel>(*screen->Field);
  screen->Field->GameOverScreen = screen->GameOver.get();
  screen->Scene->AddObject(screen->GameOver.get());
  screen->JournalTail = std::make_unique<TJournalTail>(*screen->Field);
  screen->Scene->AddObject(screen->JournalTail.get());
  // The background covers the whole screen.
  screen->Scene->NoClear = true;
  screen->Particles = std::make_unique<TParticleSystem>(screen->Scene.get());

  g_screen = std::move(screen);
  GameScene = g_screen->Scene.get();
  GameField = g_screen->Field.get();
  GameParticles = g_screen->Particles.get();
  BuildReplayScene();
}

void FreeGameScene() {
  // A game still under way when the program ends is the last game played.
  if (GameField && !ReplayRunActive()) JournalEndGame(*GameField, /*finished=*/false);
  FreeReplayScene();
  if (CurrentScene == GameScene) CurrentScene = nullptr;
  GameParticles = nullptr;
  GameField = nullptr;
  GameScene = nullptr;
  g_screen.reset();
}
