// The course of a game: a new game's count-down, the start of every round, the next round and
// the end of the game.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/genRandom.h"
#include "engine/genUtils.h"
#include "game/field_geometry.h"
#include "game/field_store.h"
#include "game/game_scene.h"
#include "game/gameover_panel.h"
#include "game/infowin.h"
#include "game/pause_menu.h"
#include "game/pictures.h"
#include "game/replay_journal.h"
#include "game/replay_run.h"
#include "sound/genSounds.h"

void TField::NewGame(uint8_t difficulty) {
  NewGame(difficulty, NewGameSeed());
}

// Every value a game has goes back to its start here, so a game played after any other runs
// exactly as the same game played first (and a replay of it matches).
void TField::NewGame(uint8_t difficulty, uint32_t seed) {
  // A game still journaled (left by the pause menu's RESTART) ends in the state it was left in.
  if (!ReplayRunActive()) JournalEndGame(*this, /*finished=*/false);
  StopSound("dgo");
  StopSound("ma");
  ResetGameState(difficulty, seed);
  GameState.Round = 1;
  GameState.Playing = true;
  GameState.NameEntry = false;
  GameState.GetReady = true;
  GetReadyTicks = 0;
  BallAngleStep = 0.0f;
  RoundTitleAlpha = 0.0f;
  RoundTitleFadingOut = false;
  LeftButtonLatch = false;
  RightButtonLatch = false;
  EmptyList(Balls);
  EmptyList(Lines);
  EmptyList(GrowingLines);
  EmptyList(Regions);
  if (InfoWindow) InfoWindow->NewGame();
  if (PauseMenu) PauseMenu->CloseQuestions();
  LogLine(std::string("Game start: ") + DifficultyName(difficulty) + ", seed " + std::to_string(seed));
  if (!ReplayRunActive()) JournalBeginGame(*this);
}

void TField::StartRound() {
  StopSound("ma");
  GameState.GameOver = false;
  if (GameState.Round == 1) {
    // The pictures' order starts from the folder's sorted list, so it depends on the seed alone.
    GameRandomStart(GameState.Seed, static_cast<uint32_t>(TGameStream::Pictures));
    std::sort(PictureList.begin(), PictureList.end());
    GameState.PictureIndex = -1;
    PickFirstPicture(*Pictures);
  }
  GameRandomStart(GameState.Seed, static_cast<uint32_t>(TGameStream::FirstRound) + GameState.Round - 1u);

  EmptyList(Lines);
  AddLine(*this, kFieldLeft, kFieldTop, kFieldRight, kFieldTop, /*atFront=*/false);        // top
  AddLine(*this, kFieldLeft, kFieldBottom, kFieldRight, kFieldBottom, /*atFront=*/false);  // bottom
  AddLine(*this, kFieldLeft, kFieldTop, kFieldLeft, kFieldBottom, /*atFront=*/false);      // left
  AddLine(*this, kFieldRight, kFieldTop, kFieldRight, kFieldBottom, /*atFront=*/false);    // right

  EmptyList(GrowingLines);
  RoundTitleAlpha = 0.0f;
  RoundTitleFadingOut = false;

  const int difficulty = GameState.Difficulty;
  GameState.Lives = static_cast<uint8_t>(6 - difficulty);
  if (GameState.Round == 1) GameState.Score = 0;

  // Every second round brings one more ball; all leave the centre in an even star.
  const int balls = GameRandom(difficulty) + difficulty + 3 + GameState.Round / 2;
  BallAngleStep = 2.0f * std::numbers::pi_v<float> / static_cast<float>(balls);
  EmptyList(Balls);
  for (int k = 0; k < balls; ++k) {
    TBALL* ball = SpawnBall(*this);
    const float angle = static_cast<float>(k) * BallAngleStep;
    const float dx = std::cos(angle);
    const float dy = std::sin(angle);
    const float length = std::sqrt(dx * dx + dy * dy);
    ball->Direction = TVector3{dx / length, dy / length, 0.0f};
  }

  // ... and one second less.
  GameState.TimeLeft = 1010000 - 50000 * difficulty - 10000 * (GameState.Round / 2);
  EmptyList(Regions);
  GameState.Playing = true;
  GameState.WinPercent = 90 + difficulty;
  GameState.LineSpeed = static_cast<float>(6 - difficulty);

  if (InfoWindow) {
    InfoWindow->DisplayedScore = GameState.Score;
    InfoWindow->TimeBlink = false;
  }
  PlaySound("rgo");
}

void TField::NextRound() {
  GameState.Round = static_cast<uint8_t>(GameState.Round + 1);
  StartRound();
}

void TField::EndGame() {
  StopSound("dgo");
  StopSound("ma");
  GameState.Playing = false;
  GameState.LineGrowing = false;
  GameState.GameOver = true;
  if (ReplayRunActive()) {
    // A replay ends here; it never asks for a name.
    ReplayGameEnded(*this);
    return;
  }
  JournalEndGame(*this, /*finished=*/true);
  if (GameOverScreen) GameOverScreen->Begin();
}
