// Character codes of the keys the game reacts to, as they stand in the input record's typed text.
#pragma once

#include <cstdint>

inline constexpr uint8_t kKeyBackspace = 8;
inline constexpr uint8_t kKeyReturn = 13;
inline constexpr uint8_t kKeyCtrlS = 19;  // pauses like P and Escape
inline constexpr uint8_t kKeyEscape = 27;
inline constexpr uint8_t kKeyPeriod = 46;  // the name entry takes '.' as a second Backspace
inline constexpr uint8_t kKeyBar = 124;    // "|", which separates the fields of a saved line
