// Game controllers through SDL's game-controller interface: its built-in mappings, the
// SDL_GAMECONTROLLERCONFIG variable (SDL reads it itself) and a gamecontrollerdb.txt when one
// is there. Pads may come and go at any time; each one added or removed is logged by name,
// and their buttons and axes become window messages (platform_input.h). The harness attaches
// a virtual pad, typed as a game controller, that goes through the same path. Free of SDL.
#pragma once

#include <cstdint>
#include <string>

// Starts the game-controller system after the video system; mappingFile is read when it
// exists. Pads already connected arrive as added messages. False when SDL refuses.
bool PlatformGamepadsInit(const std::string& mappingFile);
// Closes every pad and stops the system (before the video system stops).
void PlatformGamepadsQuit();

// ---- the harness's virtual pad -------------------------------------------------------------
// Attaches a virtual pad of a kind (kPadKind...) that reports as that maker's pad; false when
// SDL refuses or one is attached already.
bool PlatformVirtualPadConnect(uint32_t kind);
void PlatformVirtualPadDisconnect();
// A button (kPadButton...) down or up; an axis (kPadAxis...) at value from -1 to 1 (triggers
// from 0 to 1).
void PlatformVirtualPadButton(uint32_t button, bool down);
void PlatformVirtualPadAxis(uint32_t axis, float value);
