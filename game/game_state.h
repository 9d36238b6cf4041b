// GameState: the process-wide record of the running game, owned by the field and read by the
// info window, the panels and the screens.
#pragma once

#include <cstdint>

#include "render/genDraw.h"

struct TGameState {
  uint8_t Difficulty = 2;  // 1 EASY, 2 NORMAL, 3 HARD
  uint8_t Round = 1;
  float LineSpeed = 3.0f;      // 6 - Difficulty from the first round on
  float BallBaseSpeed = 1.0f;  // constant part of every ball's target speed
  bool NextPictureRequested = false;
  bool LineGrowing = false;  // at most one splitting line grows
  bool Playing = false;      // a round runs and is not paused
  uint8_t Lives = 7;
  int32_t WinPercent = 91;
  int32_t Score = 0;
  bool PauseKeyLatch = false;
  float RevealedArea = 0.0f;  // area of regions whose reveal is complete
  float RegionArea = 0.0f;    // area of all regions
  int64_t TimeLeft = 0;       // ticks left in the round
  TColor TextColour{1.0f, 0.729f, 0.0f, 1.0f};
  int32_t FrozenPercent = -1;  // percentage held while a won round's reveal plays
  bool GameOver = false;
  bool NameEntry = true;
  int32_t PictureIndex = -1;
  bool GetReady = true;
  uint32_t PictureTexture = 0;
  bool SystemCursorShown = true;
  uint32_t Seed = 0;  // the game's one seed: every round's generator starts from it
};

extern TGameState GameState;

// A new game's record: every value at its start, with the difficulty and seed given. What is not
// the game's is kept: the loaded picture (released when the next one loads), whether the system
// pointer shows, the text colour.
void ResetGameState(uint8_t difficulty, uint32_t seed);

// Difficulty names indexed by Difficulty (1..3); "" outside.
const char* DifficultyName(int difficulty);

// The share of the 70 x 88 field (6160 square units) that area covers, in whole percent,
// rounded half to even. The capture decides a win with it and the info window shows it, so
// both must compute it alike: in double, where an exact half (5698 units is 92.5 %) stays a
// half instead of drifting to 92.50000119 as a float quotient does.
int32_t PercentOfField(double area);
