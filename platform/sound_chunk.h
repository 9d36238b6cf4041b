// A sound decoded for the mixer's device, in a buffer of its own size.
#pragma once

#include <SDL_mixer.h>

#include <string>

// Mix_LoadWAV converts a file for the device in a buffer sized for the conversion's worst case
// and keeps that buffer: eight times the sound for our 44.1 kHz mono files played at 22.5 kHz
// stereo, some 7 MB for the game's dozen short sounds. This loads the same samples and keeps
// them in a buffer that fits. Null when the file cannot be decoded (Mix_GetError says why).
Mix_Chunk* LoadFittedChunk(const std::string& path);
