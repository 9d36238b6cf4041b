/*
 * Maps a button's place on a pad to the name shown on screen: key names unless the last input came
 * from a pad, otherwise the names printed on that kind of pad. MenuHints uses these names for the
 * current frame's device to build a menu's hint line.
 */
#include "ui/button_labels.h"

std::string_view ButtonLabel(TPadPlace place, TInputDevice device, TPadKind pad) {
  static constexpr std::string_view kKeys[] = {"RETURN", "ESC", "BACKSPACE", "TAB", "RETURN"};
  static constexpr std::string_view kXbox[] = {"A", "B", "X", "Y", "START"};
  static constexpr std::string_view kPlayStation[] = {"CROSS", "CIRCLE", "SQUARE", "TRIANGLE", "OPTIONS"};
  // Nintendo pads print A on the east button and B on the south one.
  static constexpr std::string_view kNintendo[] = {"B", "A", "Y", "X", "+"};
  // Each table lists the five places in enum order, so South picks entry 0 and Start picks entry
  // 4.
  const auto index = static_cast<size_t>(place);
  if (device != TInputDevice::Pad) return kKeys[index];
  switch (pad) {
    case TPadKind::PlayStation:
      return kPlayStation[index];
    case TPadKind::Nintendo:
      return kNintendo[index];
    // Any pad kind other than PlayStation or Nintendo gets the Xbox names.
    default:
      return kXbox[index];
  }
}

std::string_view ButtonLabel(TPadPlace place) {
  return ButtonLabel(place, FrameInput().Device, FrameInput().Pad);
}

std::string MenuHints(std::string_view back, bool withMove) {
  const TInputRecord& input = FrameInput();
  if (input.Device == TInputDevice::Mouse) return {};
  const std::string move = input.Device == TInputDevice::Pad ? "D-PAD: MOVE" : "ARROWS, TAB: MOVE";
  const std::string choose = input.Device == TInputDevice::Pad ? std::string(ButtonLabel(TPadPlace::South))
                                                               : std::string("RETURN, SPACE");
  // With a PlayStation pad and the defaults, this gives "D-PAD: MOVE    CROSS: CHOOSE    CIRCLE:
  // BACK". For a device other than a pad or the mouse, it gives "ARROWS, TAB: MOVE    RETURN,
  // SPACE: CHOOSE    ESC: BACK".
  return (withMove ? move + "    " : std::string()) + choose + ": CHOOSE    " +
         std::string(ButtonLabel(TPadPlace::East)) + ": " + std::string(back);
}
