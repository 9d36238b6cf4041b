// A field on the game screen's panels: fresh GameState and tables, probe fonts for "tahoma"
// and "lucida", a main-menu scene to return to, recorded sounds and a controllable mouse.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "game/game_scene.h"
#include "game/game_state.h"
#include "game/gameover_panel.h"
#include "game/highscores.h"
#include "game/pause_menu.h"
#include "game_recording_scope.h"
#include "render/gen2DScene.h"
#include "support/frame_input.h"
#include "support/sound_fixture.h"

class PanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameState = TGameState{};
    ResetHighScores();
    SetPointer(0.0f, 0.0f);
    HoldVerticalLine(false);
    ClearFrameKeys();
    savedShowMenu_ = ShowMainMenu;
    savedCurrent_ = CurrentScene;
    menuScene_ = &menu_;
    ShowMainMenu = [] { menuScene_->MakeCurrent(); };
    CurrentScene = nullptr;
    field_ = std::make_unique<TField>();
    field_->TextFont = &tahoma_;
    field_->TitleFont = &lucida_;
    pause_ = std::make_unique<TPauseMenu>(*field_);
    over_ = std::make_unique<TGameOverPanel>(*field_);
    field_->PauseMenu = pause_.get();
    field_->GameOverScreen = over_.get();
    pause_->TextFont = over_->TextFont = &tahoma_;
    over_->TitleFont = &lucida_;
    tahoma_.Color = GameState.TextColour;
    sounds_.Clear();
  }
  void TearDown() override {
    over_.reset();
    pause_.reset();
    field_.reset();
    ShowMainMenu = savedShowMenu_;
    CurrentScene = savedCurrent_;
    HoldVerticalLine(false);
    ClearFrameKeys();
    ResetHighScores();
    GameState = TGameState{};
  }

  // The pause menu as the field shows it: no round running, no game over, no count-down.
  void Pause() {
    GameState.GetReady = false;
    GameState.GameOver = false;
    GameState.Playing = false;
  }
  // The game-over screen after its fade, with the name entry done.
  void GameOverWithButtons() {
    GameState.GetReady = false;
    GameState.Playing = false;
    GameState.GameOver = true;
    GameState.NameEntry = false;
    over_->GameOverFade = 1.0f;
  }

  // One frame of mouse input: the pointer at (x, y) scene units, the left button held or not.
  void PauseMouse(float x, float y, bool down) {
    SetPointer(x, y);
    HoldVerticalLine(down);
    pause_->HandleMouse();
  }
  void GameOverMouse(float x, float y, bool down) {
    SetPointer(x, y);
    HoldVerticalLine(down);
    over_->HandleMouse();
  }
  void Key(uint8_t code) {
    SetKey(code);
    over_->HandleKeys();
    ClearFrameKeys();
  }
  void Type(std::string_view text) {
    for (char c : text) Key(static_cast<uint8_t>(c));
  }

  TSoundFixture sounds_;
  FontObj tahoma_ = MakeProbeFont();
  FontObj lucida_ = MakeProbeFont();
  TGEN2DScene menu_;
  std::unique_ptr<TField> field_;
  std::unique_ptr<TPauseMenu> pause_;
  std::unique_ptr<TGameOverPanel> over_;
  // The scene ShowMainMenu makes current (a plain function pointer cannot capture).
  static inline TGEN2DScene* menuScene_ = nullptr;

 private:
  void (*savedShowMenu_)() = nullptr;
  TGEN2DScene* savedCurrent_ = nullptr;
};
