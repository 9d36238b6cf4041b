/*
 * Holds the one game state and resets it for a new game. Only the picture texture, the
 * shown-pointer flag and the text colour are carried over.
 */
#include "game/game_state.h"

#include "engine/genUtils.h"
#include "game/field_geometry.h"

TGameState GameState;

void ResetGameState(uint8_t difficulty, uint32_t seed) {
  TGameState fresh;
  fresh.PictureTexture = GameState.PictureTexture;
  fresh.SystemCursorShown = GameState.SystemCursorShown;
  fresh.TextColour = GameState.TextColour;
  fresh.Difficulty = difficulty;
  fresh.Seed = seed;
  GameState = fresh;
}

const char* DifficultyName(int difficulty) {
  switch (difficulty) {
    case 1:
      return "EASY";
    case 2:
      return "NORMAL";
    case 3:
      return "HARD";
    default:
      return "";
  }
}

int32_t PercentOfField(double area) {
  // Example: an area of 3080 is 50 % of 6160.
  return RoundHalfEven(area / kFieldArea * 100.0);
}
