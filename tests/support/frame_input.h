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

// The device the player used last (the keys or a pad make the menus follow their focus).
inline void UseDevice(TInputDevice device) {
  TInputRecord record = FrameInput();
  record.Device = device;
  SetFrameInput(record);
}

// The next frame's record: its number moves on, without presses or text. skip > 1 leaves
// frames out, as when a menu was not on screen for a while.
inline void NextFrame(uint32_t skip = 1) {
  TInputRecord record = FrameInput();
  record.Frame += skip;
  record.Presses = 0;
  record.Typed.clear();
  SetFrameInput(record);
}

// The next frame gives these presses from the keyboard.
inline void SetPresses(uint16_t presses) {
  NextFrame();
  TInputRecord record = FrameInput();
  record.Presses = presses;
  record.Device = TInputDevice::Keyboard;
  SetFrameInput(record);
}
