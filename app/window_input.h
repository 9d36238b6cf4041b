// The window layer's part of keyboard and pad play: the key and pad messages into the frame's
// input collector, and the time that passes before each frame, which repeats held directions
// and moves the pointer the keys and pads drive (inside the field while a round runs).
#pragma once

#include <string>

#include "engine/input_record.h"
#include "platform/platform_window.h"

// Feeds a key or pad message to input; false for any other message.
bool RouteInputMessage(const TWindowMessage& message, TInputCollector& input);
// Before a frame takes its record: the ticks since the previous frame go to input.
void AdvanceInput(TInputCollector& input);
// The player's gamecontrollerdb.txt: in the config folder when installed, in data/ when
// portable.
std::string GameControllerMappingFile();
// Where a pointer the keys or a pad drive may go now: the field while a round runs, the whole
// scene otherwise.
TPointerArea PointerAreaNow();
