/*
 * Turns device messages into one TInputRecord per frame. Key, PadButtonChanged and PadAxisMoved
 * update held states and route the four directions through DirectionHeld, which merges the key
 * side and the stick side. Advance, run before TakeFrame, adds repeat presses and moves the
 * pointer; TakeFrame derives the line states, hands out a copy of pending_ and clears only the
 * per-frame fields.
 */
#include "engine/input_record.h"

#include <cmath>

#include "engine/key_codes.h"

namespace {

TInputRecord g_frame_input;

// A stick direction counts as held from half its range and lets go below 0.4, so a stick
// resting near the threshold does not flicker.
constexpr float kStickDirectionOn = 0.5f;
// A stick at 0.45 keeps a held direction held but does not start one; it must fall below 0.4 to
// let go.
constexpr float kStickDirectionOff = 0.4f;
// A trigger pulled halfway holds its line.
constexpr float kTriggerOn = 0.5f;

size_t Index(TNavKey key) {
  return static_cast<size_t>(key);
}
size_t Index(TPadButton button) {
  return static_cast<size_t>(button);
}
size_t Index(TPadAxis axis) {
  return static_cast<size_t>(axis);
}

// In the order of the Direction enum (up, down, left, right), so a direction index picks its
// press.
constexpr uint16_t kDirectionPress[4] = {kPressFocusUp, kPressFocusDown, kPressFocusLeft, kPressFocusRight};

}  // namespace

uint16_t PressesOfCharacter(uint8_t code) {
  // Escape gives two presses at once; any code outside these cases gives none but still reaches
  // Typed.
  switch (code) {
    case kKeyReturn:
      return kPressConfirm;
    case kKeyEscape:
      return kPressBack | kPressPause;
    case kKeyBackspace:
      return kPressDelete;
    case kKeyCtrlS:
    case 'p':
    case 'P':
      return kPressPause;
    default:
      return 0;
  }
}

void TInputCollector::PointerMoved(float sceneX, float sceneY) {
  pending_.PointerX = sceneX;
  pending_.PointerY = sceneY;
  pending_.MouseMoved = true;
  pending_.Device = TInputDevice::Mouse;
}

void TInputCollector::Character(uint8_t code) {
  if (code == 0) return;  // no key
  // Every nonzero code is kept in Typed, the editing keys' control codes included, whatever
  // presses it also gives.
  pending_.Typed.push_back(static_cast<char>(code));
  const uint16_t presses = PressesOfCharacter(code);
  pending_.Presses |= presses;
  // Return is the keyboard's confirm. Escape, the pause keys and letters (the exit question's
  // Y and N, a name) serve mouse players too: they leave the menus as the mouse has them.
  if ((presses & kPressConfirm) != 0) pending_.Device = TInputDevice::Keyboard;
}

void TInputCollector::DirectionHeld(int direction, bool down, bool byKey) {
  // A direction is held while its key side (arrow key or d-pad) or its stick side is. Only the
  // change from neither to either gives a press and restarts the repeat clock, so pressing the
  // d-pad's up while the up arrow is held adds nothing.
  const bool was = keyHeld_[direction] || stickHeld_[direction];
  (byKey ? keyHeld_ : stickHeld_)[direction] = down;
  const bool now = keyHeld_[direction] || stickHeld_[direction];
  if (now && !was) {
    pending_.Presses |= kDirectionPress[direction];
    heldFor_[direction] = 0;
    nextRepeat_[direction] = kRepeatDelay;
  }
}

void TInputCollector::Key(TNavKey key, bool down) {
  const bool was = keys_[Index(key)];
  keys_[Index(key)] = down;
  if (down) pending_.Device = TInputDevice::Keyboard;
  // Only a down after an up counts, so a second key-down message without a release gives no second
  // press.
  const bool pressed = down && !was;
  switch (key) {
    case TNavKey::Up:
      // The key side stays held while the arrow key or the matching d-pad button is down, so
      // releasing one of them leaves the direction held.
      DirectionHeld(kUp, down || buttons_[Index(TPadButton::DpUp)], true);
      break;
    case TNavKey::Down:
      DirectionHeld(kDown, down || buttons_[Index(TPadButton::DpDown)], true);
      break;
    case TNavKey::Left:
      DirectionHeld(kLeft, down || buttons_[Index(TPadButton::DpLeft)], true);
      break;
    case TNavKey::Right:
      DirectionHeld(kRight, down || buttons_[Index(TPadButton::DpRight)], true);
      break;
    case TNavKey::Tab:
      if (pressed) pending_.Presses |= kPressFocusNext;
      break;
    case TNavKey::ShiftTab:
      if (pressed) pending_.Presses |= kPressFocusPrev;
      break;
    case TNavKey::Space:
      if (pressed) pending_.Presses |= kPressConfirm;
      break;
    default:
      break;
  }
}

void TInputCollector::PadButtonChanged(TPadButton button, bool down) {
  const bool was = buttons_[Index(button)];
  buttons_[Index(button)] = down;
  if (down) pending_.Device = TInputDevice::Pad;
  const bool pressed = down && !was;
  switch (button) {
    case TPadButton::A:
      if (pressed) pending_.Presses |= kPressConfirm;
      break;
    case TPadButton::B:
      if (pressed) pending_.Presses |= kPressBack;
      break;
    case TPadButton::X:
      if (pressed) pending_.Presses |= kPressDelete;
      break;
    case TPadButton::Y:
      if (pressed) pending_.Presses |= kPressNorth;
      break;
    case TPadButton::Start:
      if (pressed) pending_.Presses |= kPressPause | kPressDone;
      break;
    case TPadButton::Back:
      if (pressed) pending_.Presses |= kPressPause;
      break;
    case TPadButton::RightShoulder:
      if (pressed) pending_.Presses |= kPressShoulderRight;
      break;
    case TPadButton::DpUp:
      DirectionHeld(kUp, down || keys_[Index(TNavKey::Up)], true);
      break;
    case TPadButton::DpDown:
      DirectionHeld(kDown, down || keys_[Index(TNavKey::Down)], true);
      break;
    case TPadButton::DpLeft:
      DirectionHeld(kLeft, down || keys_[Index(TNavKey::Left)], true);
      break;
    case TPadButton::DpRight:
      DirectionHeld(kRight, down || keys_[Index(TNavKey::Right)], true);
      break;
    default:
      break;
  }
}

void TInputCollector::PadAxisMoved(TPadAxis axis, float value) {
  axes_[Index(axis)] = value;
  // Only a tilt beyond the dead zone claims the pad as the device, so a resting stick's small
  // values do not.
  if (std::fabs(value) > TPointerResponse{}.DeadZone) pending_.Device = TInputDevice::Pad;
  if (axis != TPadAxis::LeftX && axis != TPadAxis::LeftY) return;
  const int negative = axis == TPadAxis::LeftX ? kLeft : kUp;  // the pad's y grows downwards
  const int positive = axis == TPadAxis::LeftX ? kRight : kDown;
  for (const auto& [direction, along] : {std::pair{negative, -value}, std::pair{positive, value}}) {
    // LeftX at -0.6 gives left 0.6, held, and right -0.6, let go; which threshold applies depends
    // on whether the stick holds the direction already.
    const bool held = stickHeld_[direction] ? along > kStickDirectionOff : along > kStickDirectionOn;
    DirectionHeld(direction, held, false);
  }
}

void TInputCollector::PadRemoved() {
  buttons_.fill(false);
  axes_.fill(0.0f);
  for (int direction = 0; direction < kDirections; ++direction) {
    stickHeld_[direction] = false;
    keyHeld_[direction] = false;
  }
  // Arrow keys still held keep their directions.
  keyHeld_[kUp] = keys_[Index(TNavKey::Up)];
  keyHeld_[kDown] = keys_[Index(TNavKey::Down)];
  keyHeld_[kLeft] = keys_[Index(TNavKey::Left)];
  keyHeld_[kRight] = keys_[Index(TNavKey::Right)];
  pending_.Presses |= kPressPadLost;
  pending_.Pad = TPadKind::None;
  // No pad left to name: the hints name the keys, and the focus keeps the menus.
  if (pending_.Device == TInputDevice::Pad) pending_.Device = TInputDevice::Keyboard;
}

TStickTilt TInputCollector::DigitalTilt() const {
  TStickTilt tilt{static_cast<float>(keyHeld_[kRight]) - static_cast<float>(keyHeld_[kLeft]),
                  static_cast<float>(keyHeld_[kUp]) - static_cast<float>(keyHeld_[kDown])};
  // Built from the arrow keys and d-pad only; a diagonal is scaled by about 1/√2 so its length is
  // 1 like a straight tilt, and up minus down gives y upwards.
  if (tilt.X != 0.0f && tilt.Y != 0.0f) {
    tilt.X *= 0.70710678f;
    tilt.Y *= 0.70710678f;
  }
  return tilt;
}

void TInputCollector::Advance(uint32_t elapsed, const TPointerArea& area) {
  for (int direction = 0; direction < kDirections; ++direction) {
    if (!keyHeld_[direction] && !stickHeld_[direction]) continue;
    heldFor_[direction] += elapsed;
    if (heldFor_[direction] >= nextRepeat_[direction]) {
      pending_.Presses |= kDirectionPress[direction];
      // One press per frame at most, however long the frame was.
      while (nextRepeat_[direction] <= heldFor_[direction]) nextRepeat_[direction] += kRepeatInterval;
    }
  }
  TStickTilt tilt = ShapeTilt({axes_[Index(TPadAxis::LeftX)], -axes_[Index(TPadAxis::LeftY)]});
  // The stick wins; the arrow keys and d-pad move the pointer only when the shaped stick tilt is
  // zero.
  if (tilt.X == 0.0f && tilt.Y == 0.0f) tilt = DigitalTilt();
  const bool slow = keys_[Index(TNavKey::Shift)] || buttons_[Index(TPadButton::RightShoulder)];
  const bool moves = tilt.X != 0.0f || tilt.Y != 0.0f;
  // The mouse may leave the area; a pointer the keys or a pad drive never does.
  if (!moves && pending_.Device == TInputDevice::Mouse) return;
  const TPointerPoint moved =
      MovePointer({pending_.PointerX, pending_.PointerY}, tilt, slow, moves ? elapsed : 0, area);
  pending_.PointerX = moved.X;
  pending_.PointerY = moved.Y;
}

TInputRecord TInputCollector::TakeFrame() {
  // Line states are levels taken from everything still held when the frame is taken, not from this
  // frame's messages.
  pending_.VerticalLine = mouseVertical_ || keys_[Index(TNavKey::Space)] || keys_[Index(TNavKey::Z)] ||
                          buttons_[Index(TPadButton::A)] || axes_[Index(TPadAxis::RightTrigger)] > kTriggerOn;
  pending_.HorizontalLine = mouseHorizontal_ || keys_[Index(TNavKey::X)] || buttons_[Index(TPadButton::X)] ||
                            axes_[Index(TPadAxis::LeftTrigger)] > kTriggerOn;
  TInputRecord frame = pending_;
  // The copy keeps the pointer, device, pad and line states for the next frame; only presses,
  // typed text and MouseMoved are cleared, and Frame numbers the next record, the first one being
  // 0.
  pending_.Presses = 0;
  pending_.Typed.clear();
  pending_.MouseMoved = false;
  ++pending_.Frame;
  return frame;
}

const TInputRecord& FrameInput() {
  return g_frame_input;
}

void SetFrameInput(const TInputRecord& record) {
  g_frame_input = record;
}
