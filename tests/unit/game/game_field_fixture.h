// A field driven frame by frame without a display: fresh GameState and top-10 tables, a pinned
// random seed (every StartRound reseeds with it), recorded sounds, a particle system on a
// scene of its own, no pictures, and helpers to set up balls and lines where a test wants them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/genInput.h"
#include "engine/genRandom.h"
#include "game/ball.h"
#include "game/field_store.h"
#include "game/game_scene.h"
#include "game/game_state.h"
#include "game/gameover_panel.h"
#include "game/highscores.h"
#include "game/lines.h"
#include "game/particles.h"
#include "game/pause_menu.h"
#include "game/pictures.h"
#include "game/regions.h"
#include "game_globals.h"
#include "render/gen2DScene.h"
#include "render/genDraw.h"
#include "support/sound_fixture.h"

class FieldTest : public ::testing::Test {
 protected:
  static constexpr uint32_t kSeed = 20240611u;

  void SetUp() override {
    ResetGameGlobals(kSeed);
    savedParticles_ = GameParticles;
    particles_ = std::make_unique<TParticleSystem>(&effects_);
    GameParticles = particles_.get();
    field_ = std::make_unique<TField>();
    // The panels beside the field, as the game screen links them.
    pause_ = std::make_unique<TPauseMenu>(*field_);
    over_ = std::make_unique<TGameOverPanel>(*field_);
    field_->PauseMenu = pause_.get();
    field_->GameOverScreen = over_.get();
    sounds_.Clear();
  }

  void TearDown() override {
    over_.reset();
    pause_.reset();
    field_.reset();
    GameParticles = savedParticles_;
    particles_.reset();
    RestoreGameGlobals();
  }

  // A running first round on the difficulty, as the end of the count-down leaves it.
  void StartGame(uint8_t difficulty) {
    field_->NewGame(difficulty);
    GameState.GetReady = false;
    field_->StartRound();
    sounds_.Clear();
  }

  // One update of the field and of the effects scene.
  void Frame(uint32_t elapsed = 160) {
    field_->Update(elapsed);
    effects_.UpdateObjects(elapsed);
  }

  // Replaces the round's balls by one still ball at (x, y) in field units.
  TBALL* OnlyBall(float x, float y) {
    EmptyList(field_->Balls);
    return AddBall(x, y);
  }
  // One more ball at (x, y), width 6, settled at speed 1 along (1, 0).
  TBALL* AddBall(float x, float y) {
    TBALL* ball = SpawnBall(*field_);
    ball->X = x;
    ball->Y = y;
    ball->SetWidth(6.0f);
    ball->SetHeight(6.0f);
    ball->Speed = ball->TargetSpeed = 1.0f;
    ball->Direction = TVector3{1.0f, 0.0f, 0.0f};
    return ball;
  }
  // Keeps the balls where a test put them.
  void FreezeBalls() {
    field_->Balls.ForEach([](TBALL* ball) { ball->Speed = ball->TargetSpeed = 0.0f; });
  }

  // A finished line in field units, put in front like a line the player made.
  TLINE* AddFinishedLine(float x1, float y1, float x2, float y2) {
    return AddLine(*field_, x1, y1, x2, y2, /*atFront=*/true);
  }

  TBALL* BallAt(int index) { return field_->Balls.At(index); }
  TDET* Growing() { return field_->GrowingLines.At(0); }

  TSoundFixture sounds_;
  TGEN2DScene effects_;
  std::unique_ptr<TParticleSystem> particles_;
  std::unique_ptr<TField> field_;
  std::unique_ptr<TPauseMenu> pause_;
  std::unique_ptr<TGameOverPanel> over_;

 private:
  TParticleSystem* savedParticles_ = nullptr;
};
