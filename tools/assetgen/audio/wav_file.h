// 16-bit mono PCM WAV files, the format the game's sample loader asks for.
#pragma once

#include <string>

#include "audio/dsp.h"

namespace ag::audio {

// Writes `samples` (-1..1, clamped) at `rate` Hz. False with a message in `error` on failure.
bool WriteWav16(const std::string& path, const Buffer& samples, int rate, std::string& error);

}  // namespace ag::audio
