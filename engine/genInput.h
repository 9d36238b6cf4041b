// The player's input as process-wide values that the window procedure keeps current. Scene
// objects read them; the only value they write is LastChar, which a consumer sets back to 0
// after acting on it so that one character triggers one action.
#pragma once

#include <cstdint>

extern int32_t MousePixelX;  // cursor in client pixels, 0,0 at the top-left corner
extern int32_t MousePixelY;
extern float MouseX;  // cursor in scene units, y upwards
extern float MouseY;
extern bool MouseLeftDown;   // held states; consumers detect edges with latches of their own
extern bool MouseRightDown;
extern uint8_t LastChar;  // last typed character (Latin-1); 0 means none

// Stores the client pixel position and maps it to scene units with the configured window
// size and scene size (not the current client size): no clamping, no smoothing.
void MapCursor(int32_t pixelX, int32_t pixelY);

// Start-up step after the window exists: logs the device steps; false (with an InputDevice error line)
// when the mouse cannot be set up. With devMouse off no device is made.
bool CreateInput();
// Shutdown: releases the mouse device.
void ReleaseInput();
// Once per frame, only with devMouse on: reads the device (re-acquiring once when lost).
void ReadMouseState();
