// The tutorial: five pages of text with pictures, turned with "NEXT PAGE>" and "<PREV PAGE".
#pragma once

#include <cstdint>

#include "render/gen2DScene.h"

extern TGEN2DScene* TutorialScene;
inline constexpr uint8_t TutorialPageCount = 5;
// The page shown, 1 to TutorialPageCount; the main menu sets it to 1 before it switches here.
extern uint8_t TutorialPage;

// Loading screen, once: builds the tutorial into TutorialScene (not made current).
void BuildTutorialScene();
