// The loading screen: the first scene the player sees. While it is current it loads the
// resource lists and builds every other screen, one step per interval of a little more than
// 0.1 s, so that its picture and progress bar stay on screen; then it shows the main menu.
#pragma once

#include <cstdint>

#include "render/gen2DScene.h"

extern TGEN2DScene* LoadingScene;
// Steps done so far (0 to 9); the bar is one world unit longer per step.
extern uint8_t LoadingStep;
// True until the loading controller has drawn once: no step runs before the picture is up.
extern bool NotYetDrawn;

// Game start, once: loads the screen's own two images (data/texs/loading.tga and
// data/texs/stex.tga, not texture-list entries), builds the scene and makes it current.
void BuildLoadingScreen();
