// The player's input as one record per frame. The window's message routine feeds a
// TInputCollector with whatever the devices said between two frames; at the start of a frame
// the loop takes the record and every pass of that frame (the field, the panels, the menus,
// the screens) reads it through FrameInput() and nothing else. A replay journal records
// exactly these records, so a game is a function of its seed and this sequence.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/pointer_motion.h"

// This frame's presses: actions, whichever device or key gave them.
enum TInputPress : uint16_t {
  kPressConfirm = 1u << 0,  // Return, Space, the pad's south button
  kPressBack = 1u << 1,     // Escape, the pad's east button
  kPressPause = 1u << 2,    // Escape, P, Ctrl+S, the pad's Start and Back
  kPressDelete = 1u << 3,   // Backspace, the pad's west button
  kPressFocusUp = 1u << 4,  // arrow keys, d-pad, left stick (repeated while held)
  kPressFocusDown = 1u << 5,
  kPressFocusLeft = 1u << 6,
  kPressFocusRight = 1u << 7,
  kPressFocusNext = 1u << 8,       // Tab
  kPressFocusPrev = 1u << 9,       // Shift+Tab
  kPressPadLost = 1u << 10,        // the pad in use was unplugged
  kPressDone = 1u << 11,           // the pad's Start: ends a text entry
  kPressNorth = 1u << 12,          // the pad's north button
  kPressShoulderRight = 1u << 13,  // the pad's right shoulder
};

// Presses that move a menu's focus.
inline constexpr uint16_t kPressFocusAny =
    kPressFocusUp | kPressFocusDown | kPressFocusLeft | kPressFocusRight | kPressFocusNext | kPressFocusPrev;

// The device the player used last: menus show their focus and hints name keys or pad buttons
// after it.
enum class TInputDevice : uint8_t { Mouse, Keyboard, Pad };

// The kind of pad, for the names of its buttons on screen.
enum class TPadKind : uint8_t { None, Xbox, PlayStation, Nintendo, Other };

// Keys the window hands over as presses and releases rather than characters.
enum class TNavKey : uint8_t { Up, Down, Left, Right, Tab, ShiftTab, Space, Z, X, Shift, Count };

// A pad's buttons and axes as the game-controller interface names them.
enum class TPadButton : uint8_t {
  A,
  B,
  X,
  Y,
  Back,
  Start,
  LeftShoulder,
  RightShoulder,
  DpUp,
  DpDown,
  DpLeft,
  DpRight,
  Count
};
enum class TPadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

struct TInputRecord {
  // The pointer in scene units (y upwards), as it stands when the frame starts: the mouse's,
  // or where the arrow keys, the d-pad or the left stick moved it.
  float PointerX = 0.0f;
  float PointerY = 0.0f;
  // Held line buttons: the left and right mouse buttons, Space or Z and X, the pad's south and
  // west buttons and its right and left triggers.
  bool VerticalLine = false;
  bool HorizontalLine = false;
  // TInputPress bits of this frame.
  uint16_t Presses = 0;
  // Every character the keyboard gave this frame, in order, as Latin-1 codes. The editing keys
  // are among them (8 Backspace, 13 Return, 27 Escape), so a text entry sees edits in the
  // order they were made.
  std::string Typed;
  // The number of this record since the start (menus reset their focus when they were not
  // passed in the frame before).
  uint32_t Frame = 0;
  // The device that gave the latest input, and the kind of pad connected last.
  TInputDevice Device = TInputDevice::Mouse;
  TPadKind Pad = TPadKind::None;
  // The mouse moved since the previous frame.
  bool MouseMoved = false;

  bool Pressed(uint16_t press) const { return (Presses & press) != 0; }
  bool operator==(const TInputRecord&) const = default;
};

// Holding a direction presses it again after 300 ms, then every 150 ms (ticks of 0.1 ms).
inline constexpr uint32_t kRepeatDelay = 3000;
inline constexpr uint32_t kRepeatInterval = 1500;

// Gathers the messages of one frame. Held states and the pointer carry over from frame to
// frame; presses and typed characters belong to the frame that takes them.
class TInputCollector {
 public:
  // The pointer moved to this point in scene units.
  void PointerMoved(float sceneX, float sceneY);
  // The mouse's buttons: a mouse player's input, so the menus follow the pointer again.
  void VerticalLineHeld(bool down) {
    mouseVertical_ = down;
    pending_.Device = TInputDevice::Mouse;
  }
  void HorizontalLineHeld(bool down) {
    mouseHorizontal_ = down;
    pending_.Device = TInputDevice::Mouse;
  }
  // A character from the keyboard (Latin-1; control codes for the editing keys).
  void Character(uint8_t code);
  // Presses that come without a character.
  void Press(uint16_t presses) { pending_.Presses |= presses; }
  // A key that moves the focus, the pointer or draws lines went down or up.
  void Key(TNavKey key, bool down);
  // A pad was connected (its kind), a button of the pad in use changed, an axis moved (-1..1),
  // the pad in use was removed.
  void PadConnected(TPadKind kind) { pending_.Pad = kind; }
  void PadButtonChanged(TPadButton button, bool down);
  void PadAxisMoved(TPadAxis axis, float value);
  void PadRemoved();
  // Time passes before a frame: held directions repeat and the keys, the d-pad and the stick
  // move the pointer, which stays inside area.
  void Advance(uint32_t elapsed, const TPointerArea& area);
  // The record for the frame about to run; the next frame starts without presses or text.
  TInputRecord TakeFrame();

 private:
  enum Direction { kUp, kDown, kLeft, kRight, kDirections };
  void DirectionHeld(int direction, bool down, bool byKey);
  TStickTilt DigitalTilt() const;

  TInputRecord pending_;
  bool mouseVertical_ = false, mouseHorizontal_ = false;
  std::array<bool, static_cast<size_t>(TNavKey::Count)> keys_{};
  std::array<bool, static_cast<size_t>(TPadButton::Count)> buttons_{};
  std::array<float, static_cast<size_t>(TPadAxis::Count)> axes_{};
  // Per direction: held by a key or the d-pad, held by the stick, held time and next repeat.
  std::array<bool, kDirections> keyHeld_{}, stickHeld_{};
  std::array<uint32_t, kDirections> heldFor_{}, nextRepeat_{};
};

// The actions a keyboard character stands for (Escape: back and pause, and so on).
uint16_t PressesOfCharacter(uint8_t code);

// The record every pass of the current frame reads.
const TInputRecord& FrameInput();
// Installs the current frame's record: the frame loop at the start of each frame, and tests.
void SetFrameInput(const TInputRecord& record);
