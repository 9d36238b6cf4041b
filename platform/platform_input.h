// Window messages for the keys the game takes as presses and releases (arrows, Tab, Space,
// Z, X, Shift) and for game controllers, beside platform_window.h's table. Free of SDL. The
// numbers of keys, buttons, axes and pad kinds are those of engine/input_record.h's TNavKey,
// TPadButton, TPadAxis and TPadKind (app/genWindow.cpp checks that they agree).
#pragma once

#include <cstdint>

enum : uint32_t {
  // WParam: the key (kNav...).
  kMsgKeyDown = 0x0100,
  kMsgKeyUp = 0x0101,
  // WParam: the pad's kind (kPadKind...).
  kMsgPadAdded = 0x0600,
  // The pad in use was removed.
  kMsgPadRemoved = 0x0601,
  // WParam: the button (kPadButton...); X: 1 down, 0 up.
  kMsgPadButton = 0x0602,
  // WParam: the axis (kPadAxis...); X: the value from -32768 to 32767.
  kMsgPadAxis = 0x0603,
};

enum : uint32_t {
  kNavUp,
  kNavDown,
  kNavLeft,
  kNavRight,
  kNavTab,
  kNavShiftTab,
  kNavSpace,
  kNavZ,
  kNavX,
  kNavShift,
};

enum : uint32_t {
  kPadButtonA,
  kPadButtonB,
  kPadButtonX,
  kPadButtonY,
  kPadButtonBack,
  kPadButtonStart,
  kPadButtonLeftShoulder,
  kPadButtonRightShoulder,
  kPadButtonDpUp,
  kPadButtonDpDown,
  kPadButtonDpLeft,
  kPadButtonDpRight,
  kPadButtonCount,
};

enum : uint32_t {
  kPadAxisLeftX,
  kPadAxisLeftY,
  kPadAxisRightX,
  kPadAxisRightY,
  kPadAxisLeftTrigger,
  kPadAxisRightTrigger,
  kPadAxisCount,
};

enum : uint32_t { kPadKindNone, kPadKindXbox, kPadKindPlayStation, kPadKindNintendo, kPadKindOther };
