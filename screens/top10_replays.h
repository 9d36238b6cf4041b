// The high-score screen's replay marks: a small triangle beside every row that has its game
// kept (game/replay_keep.h). Each mark is a button of the screen's menu, in the focus order
// between the tabs and BACK, so it is clicked, or focused with the keys or a pad and pressed;
// that plays the row's game, and the replay comes back to the table.
#pragma once

#include <array>

#include "ui/menu.h"

struct TReplayMarks {
  TReplayMarks();
  // Before the menu's passes: only rows with a game can be over, focused or clicked.
  void MarkRowsWithGames(int difficultyIndex);
  void Draw(const TMenuLook& look) const;
  std::array<TMenuButton, 10> Rows;
};
