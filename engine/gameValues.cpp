/*
 * Defines the player settings; both volumes start at 100, the maximum.
 */
#include "engine/gameValues.h"

uint8_t SoundVolume = 100;
uint8_t MusicVolume = 100;
std::string MusicDirectory;
std::string PictureDirectory;
