// The game's music, composed here: each function builds one complete song.
#pragma once

#include <string>

#include "audio/music_model.h"

namespace ag::audio {

// "Neon Drift": A minor, 112 BPM, 8 channels (FastTracker 2 module).
bool ComposeNeonDrift(Song& song, std::string& error);
// "Night Circuit": E minor, 120 BPM, 4 channels (ProTracker module).
bool ComposeNightCircuit(Song& song, std::string& error);
// "Glass Arcade": D dorian, 96 BPM, 8 channels (FastTracker 2 module).
bool ComposeGlassArcade(Song& song, std::string& error);

}  // namespace ag::audio
