// Tests set the frame's input record piece by piece, the way the window's messages would
// leave it for one frame: the pointer and held buttons carry over, keys belong to one frame.
#pragma once

#include <cstdint>

#include "engine/input_record.h"

inline void SetPointer(float x, float y) {
  TInputRecord record = FrameInput();
  record.PointerX = x;
  record.PointerY = y;
  SetFrameInput(record);
}

inline void HoldVerticalLine(bool down) {
  TInputRecord record = FrameInput();
  record.VerticalLine = down;
  SetFrameInput(record);
}

inline void HoldHorizontalLine(bool down) {
  TInputRecord record = FrameInput();
  record.HorizontalLine = down;
  SetFrameInput(record);
}

// This frame's keyboard gave exactly this key (its character and the presses it stands for).
inline void SetKey(uint8_t code) {
  TInputRecord record = FrameInput();
  record.Typed.clear();
  record.Presses = 0;
  if (code != 0) {
    record.Typed.push_back(static_cast<char>(code));
    record.Presses = PressesOfCharacter(code);
  }
  SetFrameInput(record);
}

// The next frame: no presses, nothing typed; pointer and buttons as they were.
inline void ClearFrameKeys() {
  SetKey(0);
}

// No input at all: the pointer at the origin, no button held, no key.
inline void ResetFrameInput() {
  SetFrameInput(TInputRecord{});
}
