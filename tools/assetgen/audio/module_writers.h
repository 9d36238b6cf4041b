// Tracker module files from a Song: ProTracker "M.K." modules (4 channels, 8-bit samples)
// and FastTracker 2 extended modules (16-bit samples, linear frequencies, volume envelopes).
// Both return false with a message in `error` when the song does not fit the format; notes
// outside a format's range are moved by octaves into it and reported in `warnings`.
#pragma once

#include <string>
#include <vector>

#include "audio/music_model.h"

namespace ag::audio {

bool WriteMod(const std::string& path, const Song& song, std::string& error,
              std::vector<std::string>& warnings);
bool WriteXm(const std::string& path, const Song& song, std::string& error,
             std::vector<std::string>& warnings);

// Both formats store samples at full scale and turn the instrument's level into volumes:
// the gain a sample is scaled by, and the factor every volume of it is multiplied by.
struct SampleLevel {
  double gain = 1.0;
  double volumeFactor = 1.0;
};
SampleLevel LevelOf(const Instrument& instrument);
// The instrument a channel plays at a row: the cell's own, else the last one named above it
// in the pattern (0 when none is).
int InstrumentPlaying(const Pattern& pattern, int row, int channel);

}  // namespace ag::audio
