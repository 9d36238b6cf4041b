// "bramblefold --replay FILE": the journal is watched as soon as the main menu is up, and the
// player lands in the main menu afterwards.
#pragma once

#include <string>

void PlayReplayAtStart(const std::string& path);
