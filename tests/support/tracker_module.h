// Small tracker modules for the music tests, written as bytes.
#pragma once

#include <cstdint>
#include <vector>

// A four-channel module ("M.K.") of one pattern: a looping square-wave instrument struck on
// the first row, speed 1, so one pass lasts 64 ticks (about 1.3 s at 125 BPM). With
// jumpBackAtEnd its last row jumps back to the first order, so the mixer never stops it.
std::vector<uint8_t> TinyModule(bool jumpBackAtEnd = false);
