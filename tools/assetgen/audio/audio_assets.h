// The sound effects and music modules of the game, made by the content generator.
#pragma once

#include <string>

// Called once by assetgen's main with the build's data folder; writes the samples the sound
// list names (under dataDir/sounds). False, with a message on stderr, on any failure.
bool GenerateSounds(const std::string& dataDir);

// Called once by assetgen's main; writes the tracker modules into dataDir/music.
// False, with a message on stderr, on any failure.
bool GenerateMusic(const std::string& dataDir);
