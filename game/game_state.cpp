#include "game/game_state.h"

TGameState GameState;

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
