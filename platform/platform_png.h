// Writing a frame to a PNG file (the test harness's "shot" command).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes width x height RGB pixels, rows given top row first, tightly packed. False (and no
// file left behind) when the file cannot be written.
bool PlatformWritePNG(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);
