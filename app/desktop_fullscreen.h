// Alt+Enter and F11: the game window switches to full screen at the desktop's own resolution
// (no display-mode change) and back. The scene keeps the proportions of the configured window
// size, centred, with black bars where the desktop's aspect differs; the cursor is mapped
// through the same rectangle. The choice is kept in the settings (genDesktopFullScreen) and
// applied again at the next start.
#pragma once

#include <cstdint>

#include "render/genGLRender.h"

struct TGENWindow;

// The largest rectangle of designWidth : designHeight centred in the client area, in GL's
// pixels (origin bottom-left).
TViewRect LetterboxView(int clientWidth, int clientHeight, int designWidth, int designHeight);

// The window procedure's answer to the toggle message, and the start-up's answer to a stored
// choice: switches, stores the choice and logs it. True when the window changed (the caller
// reshapes with the new client size).
bool ToggleDesktopFullScreen(TGENWindow& window);
bool ApplyStoredFullScreenChoice(TGENWindow& window);
bool DesktopFullScreenOn();

// Reshape for a client size: the whole client area in a window, the letterbox in desktop full
// screen.
void ReshapeScene(TGEN2DRender& render, int clientWidth, int clientHeight);
// A cursor position in client pixels to the pixel of the configured window size it stands for
// (unchanged in a window).
void ClientToScenePixel(int32_t& x, int32_t& y);
