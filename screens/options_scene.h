// The options screen: the sound-effect and music volumes, each a bar the player drags with the
// left button.
#pragma once

#include <cstdint>

#include "render/gen2DScene.h"

extern TGEN2DScene* OptionsScene;

// The volume (0 to 100) for a cursor at scene x over a bar: x = -2 is 0 and x = 16 is 100,
// rounded to the nearest integer with halves to even, clamped at both ends.
uint8_t VolumeFromCursor(float mouseX);

// Loading screen, once: builds the screen into OptionsScene (not made current).
void BuildOptionsScene();
