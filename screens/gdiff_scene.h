// The difficulty screen between the main menu's "NEW GAME" and the game, and TBGROT, the
// slowly turning background of the menu screens.
#pragma once

#include <cstdint>

#include "render/gen2DScene.h"

// The turning background: texture "bgrot", 150 x 150 units about the origin, one full turn
// per 500,000 ticks (50 s) of its own screen's updates.
class TBGROT : public TGENBase2DSceneObject {
 public:
  TBGROT();
  void Draw() override;
  // elapsed in ticks of 0.1 ms.
  void Update(uint32_t elapsed) override;

  float Phase = 0.0f;  // fraction of a turn, 0..1
};

extern TGEN2DScene* DifficultyScene;

// Loading screen, once: builds the difficulty screen into DifficultyScene (not made current).
void BuildDifficultyScene();
