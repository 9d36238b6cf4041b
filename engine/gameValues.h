// The game settings the player can change, process-wide: read from the settings file at
// start-up, stored back at shutdown (app/game_settings), changed by the options screen and
// applied by the sound manager, the music scan and the picture scan.
#pragma once

#include <cstdint>
#include <string>

extern uint8_t SoundVolume;  // 0 to 100
extern uint8_t MusicVolume;  // 0 to 100
// Directory scanned for music modules; used unchanged as a prefix of patterns and paths.
extern std::string MusicDirectory;
// Directory of the round pictures, always ending in a slash.
extern std::string PictureDirectory;
