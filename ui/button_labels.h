// The names of the buttons on screen: as the pad in use prints them (A/B/X/Y, or cross, circle,
// square and triangle on PlayStation pads, B/A/Y/X by place on Nintendo pads), or the keys
// when the keyboard or the mouse was used last.
#pragma once

#include <string>
#include <string_view>

#include "engine/input_record.h"

// The game's buttons by their place on a pad.
enum class TPadPlace : uint8_t { South, East, West, North, Start };

std::string_view ButtonLabel(TPadPlace place, TInputDevice device, TPadKind pad);
// The same for the device and pad of the current frame.
std::string_view ButtonLabel(TPadPlace place);

// The hint line of a menu while the keys or a pad drive it: how to move, choose and go back,
// in the names of the device in use ("" while the mouse drives). back names what the east
// button does on this menu ("BACK", "RESUME").
std::string MenuHints(std::string_view back = "BACK", bool withMove = true);
