// Input devices and the pointer's mapping. The player's input itself reaches the game as one
// record per frame (engine/input_record.h).
#pragma once

#include <cstdint>

struct TScenePoint {
  float X = 0.0f;
  float Y = 0.0f;
};

// Maps a client pixel position (0,0 at the top-left corner) to scene units (y upwards) with
// the configured window size and scene size (not the current client size): no clamping, no
// smoothing.
TScenePoint PixelToScene(int32_t pixelX, int32_t pixelY);

// Start-up step after the window exists: logs the device steps; false (with an InputDevice error line)
// when the mouse cannot be set up. With devMouse off no device is made.
bool CreateInput();
// Shutdown: releases the mouse device.
void ReleaseInput();
// Once per frame, only with devMouse on: reads the device (re-acquiring once when lost).
void ReadMouseState();
