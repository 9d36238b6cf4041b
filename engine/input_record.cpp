#include "engine/input_record.h"

#include "engine/key_codes.h"

namespace {

TInputRecord g_frame_input;

}  // namespace

uint16_t PressesOfCharacter(uint8_t code) {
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
}

void TInputCollector::Character(uint8_t code) {
  if (code == 0) return;  // no key
  pending_.Typed.push_back(static_cast<char>(code));
  pending_.Presses |= PressesOfCharacter(code);
}

TInputRecord TInputCollector::TakeFrame() {
  TInputRecord frame = pending_;
  pending_.Presses = 0;
  pending_.Typed.clear();
  return frame;
}

const TInputRecord& FrameInput() {
  return g_frame_input;
}

void SetFrameInput(const TInputRecord& record) {
  g_frame_input = record;
}
