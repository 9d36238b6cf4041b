// The process-wide records a game test starts from and leaves behind: a fresh GameState and
// top-10 tables, a pinned random seed, no pictures, the pointer at the centre with no button
// or key down, and a 4:3 window.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/genRandom.h"
#include "game/game_state.h"
#include "game/highscores.h"
#include "game/pictures.h"
#include "render/genDraw.h"
#include "support/frame_input.h"

inline void ResetGameGlobals(uint32_t seed) {
  GameState = TGameState{};
  ResetHighScores();
  RandomPinSeed(seed);
  RandomSeed(seed);
  AspectRatio = 0.75;
  SetPointer(0.0f, 0.0f);
  HoldVerticalLine(false);
  HoldHorizontalLine(false);
  ClearFrameKeys();
  PictureList.clear();
}

inline void RestoreGameGlobals() {
  RandomPinSeed(std::nullopt);
  PictureList.clear();
  HoldVerticalLine(false);
  HoldHorizontalLine(false);
  ClearFrameKeys();
  ResetHighScores();
  GameState = TGameState{};
}
