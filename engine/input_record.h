// The player's input as one record per frame. The window's message routine feeds a
// TInputCollector with whatever the devices said between two frames; at the start of a frame
// the loop takes the record and every pass of that frame (the field, the panels, the menus,
// the screens) reads it through FrameInput() and nothing else. A replay journal records
// exactly these records, so a game is a function of its seed and this sequence.
#pragma once

#include <cstdint>
#include <string>

// This frame's presses: actions, whichever device or key gave them.
enum TInputPress : uint16_t {
  kPressConfirm = 1u << 0,  // Return
  kPressBack = 1u << 1,     // Escape
  kPressPause = 1u << 2,    // Escape, P, Ctrl+S
  kPressDelete = 1u << 3,   // Backspace
  kPressFocusUp = 1u << 4,
  kPressFocusDown = 1u << 5,
  kPressFocusLeft = 1u << 6,
  kPressFocusRight = 1u << 7,
};

struct TInputRecord {
  // The pointer in scene units (y upwards), as it stands when the frame starts.
  float PointerX = 0.0f;
  float PointerY = 0.0f;
  // Held line buttons (the left and right mouse buttons).
  bool VerticalLine = false;
  bool HorizontalLine = false;
  // TInputPress bits of this frame.
  uint16_t Presses = 0;
  // Every character the keyboard gave this frame, in order, as Latin-1 codes. The editing keys
  // are among them (8 Backspace, 13 Return, 27 Escape), so a text entry sees edits in the
  // order they were made.
  std::string Typed;

  bool Pressed(uint16_t press) const { return (Presses & press) != 0; }
  bool operator==(const TInputRecord&) const = default;
};

// Gathers the messages of one frame. Held states and the pointer carry over from frame to
// frame; presses and typed characters belong to the frame that takes them.
class TInputCollector {
 public:
  // The pointer moved to this point in scene units.
  void PointerMoved(float sceneX, float sceneY);
  void VerticalLineHeld(bool down) { pending_.VerticalLine = down; }
  void HorizontalLineHeld(bool down) { pending_.HorizontalLine = down; }
  // A character from the keyboard (Latin-1; control codes for the editing keys).
  void Character(uint8_t code);
  // Presses that come without a character.
  void Press(uint16_t presses) { pending_.Presses |= presses; }
  // The record for the frame about to run; the next frame starts without presses or text.
  TInputRecord TakeFrame();

 private:
  TInputRecord pending_;
};

// The actions a keyboard character stands for (Escape: back and pause, and so on).
uint16_t PressesOfCharacter(uint8_t code);

// The record every pass of the current frame reads.
const TInputRecord& FrameInput();
// Installs the current frame's record: the frame loop at the start of each frame, and tests.
void SetFrameInput(const TInputRecord& record);
