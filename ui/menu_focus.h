// The focus of a menu: which of its controls the keys and pads point at. The arrow keys, Tab,
// Shift+Tab, the d-pad and the left stick move it in the controls' visual order, wrapping at
// the ends and skipping controls that cannot be chosen right now. A menu that was not passed
// in the frame before (its screen or question just came up) starts on its first control.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/input_record.h"

// Whether the keys or a pad, not the pointer, choose the hovered control: the last input came
// from them. Moving or clicking the mouse gives the menus back to the pointer.
bool FocusDrivesMenus();

// Presses that move the focus back and forth in a list of controls.
inline constexpr uint16_t kPressFocusBack = kPressFocusUp | kPressFocusLeft | kPressFocusPrev;
inline constexpr uint16_t kPressFocusOn = kPressFocusDown | kPressFocusRight | kPressFocusNext;

class TFocusRing {
 public:
  // The keys' pass of one frame over count controls; selectable(i) says whether control i can
  // take the focus now. Presses of backPresses move to the previous control, of onPresses to
  // the next. The first pass after the focus was hidden only shows it where it is. Returns
  // whether the focus is shown (FocusDrivesMenus()).
  bool Follow(int count, const std::function<bool(int)>& selectable, uint16_t backPresses = kPressFocusBack,
              uint16_t onPresses = kPressFocusOn);
  int Index() const { return index_; }
  // The pointer chose control index (a mouse pass while the pointer drives the menus).
  void PointTo(int index) { index_ = index; }
  // The control a menu starts on when it comes up (the first selectable one from there).
  void StartAt(int index) { start_ = index; }
  // Whether the last pass put the focus on the first control because the menu just came up.
  bool JustReset() const { return justReset_; }

 private:
  int index_ = 0;
  int start_ = 0;
  bool seen_ = false;
  uint32_t lastFrame_ = 0;
  bool shownLastPass_ = false;
  bool justReset_ = false;
};
