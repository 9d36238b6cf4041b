// The count-down panel shown before the first round: the seconds left, the difficulty and the
// best result of the difficulty's table.
#include "engine/genUtils.h"
#include "game/game_scene.h"
#include "ui/menu.h"

void TField::DrawCountdownPanel() {
  if (PauseImage) PauseImage->Draw();
  // Other texts of the game screen print in the font's colour as the panels leave it.
  const auto print = [this](std::string_view text, float x, float y, float sx, float sy,
                            const TColor& colour) {
    DrawLabel(TextFont, text, x, y, sx, sy, colour);
    if (TextFont) TextFont->Color = GameState.TextColour;
  };

  // The panel can be drawn once more at exactly 40,000 ticks, before the round takes over; it
  // keeps showing "GO!" then instead of a count below 1.
  const uint32_t second = GetReadyTicks / 10000;
  const std::string ready = second >= 3 ? std::string("GET READY...GO!")
                                        : "GET READY..." + IntToText(static_cast<int32_t>(3 - second));
  print(ready, -37, 35, 0.9f, 1.1f, {1.0f, 1.0f, 1.0f, 0.8f});

  print(std::string("GAME DIFFICULTY: ") + DifficultyName(GameState.Difficulty), -65, 0, 0.5f, 0.7f,
        {1.0f, 0.794f, 0.0f, 0.8f});

  const int table = GameState.Difficulty - 1;
  if (table < 0 || table >= static_cast<int>(HighScoreTables.size())) return;
  const int32_t best = HighScoreTables[table][0].Score;
  if (best != 0) {
    print("BEST RESULT            : " + IntToText(best), -65, -25, 0.5f, 0.7f, {0.0f, 1.0f, 0.2f, 0.8f});
  }
}
