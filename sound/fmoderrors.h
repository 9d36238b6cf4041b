// The sound library's error texts, by error number (platform/sound_library.h). Called by the sound
// manager when the library fails to start or a sample fails to load.
#pragma once

#include <string>

std::string FmodErrorText(int code);
