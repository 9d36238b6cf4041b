// The codes of the log's error lines ("###################### ERROR: code = N ..."), one per
// area of the program. The numbers are what the log shows and what people searching a log
// look for: they never change, and a new area takes a new number.
#pragma once

#include <cstdint>

enum class TErrorCode : uint8_t {
  SettingsFile = 1,       // the settings file cannot be read, or a line of it is wrong
  FullScreenRefused = 6,  // the display mode is refused: the game runs in a window
  WindowNotCreated = 7,   // no window; start-up is abandoned
  VideoUnavailable = 8,   // video cannot start, so no window can be made
  GLContext = 9,          // no GL context for the window
  StartUpAbandoned = 10,  // start-up failed after the window existed
  InputDevice = 11,       // no input device or mouse
  ChooserModule = 12,     // the display-mode chooser of "-cr" cannot be loaded or run
  ImageFile = 13,         // a texture or font image, or a resource list, cannot be read
  FontFile = 14,          // a font's table cannot be loaded
  TopTenFile = 15,        // the top-10 file cannot be read or written
  Sound = 16,             // the sound output, the sound list or a sound file
  UserFiles = 17,         // a player's folder or file cannot be prepared
  DisplayLost = 18,       // the connection to the X server broke; settings and tables saved
  ReplayFile = 19,        // a game's journal cannot be read, replayed or saved
};
