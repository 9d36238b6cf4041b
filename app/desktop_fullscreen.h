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

// The window's size: it can be resized and maximised like any window, and the size it had at
// exit (genLastWindowWidth, genLastWindowHeight) opens the next one. The scene keeps the
// proportions of genWindowWidth x genWindowHeight in it, with black bars.
void StoreWindowSizeAtExit(const TGENWindow& window);
// The client size to open a window with: the one stored at the last exit, else the configured.
void WindowSizeToOpen(int& width, int& height);

// Reshape for a client size: the letterbox of the configured proportions, in a window as in
// desktop full screen (a window of the configured size has no bar).
void ReshapeScene(TGEN2DRender& render, int clientWidth, int clientHeight);
// A cursor position in client pixels to the pixel of the configured window size it stands for.
void ClientToScenePixel(int32_t& x, int32_t& y);
