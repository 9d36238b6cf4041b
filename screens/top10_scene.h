// The high-score screen: one of the three top-ten tables at a time, with a tab for each
// difficulty. The tables themselves and their file live in game/highscores.
#pragma once

#include <cstdint>
#include <string>

#include "game/highscores.h"
#include "render/gen2DScene.h"

extern TGEN2DScene* HighScoreScene;
// The tab shown: 0 EASY, 1 NORMAL, 2 HARD; kept across visits.
extern uint8_t ShownDifficulty;
// The rows on screen: a copy of the shown tab's table, refreshed at every update.
extern THighScoreTable ShownTable;

// Loading screen, once: builds the screen into HighScoreScene (not made current) and fills
// ShownTable from the EASY table.
void BuildHighScoreScene();
