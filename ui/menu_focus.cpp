/*
 * Keeps a menu's keyboard and pad focus from frame to frame. Follow runs once per frame for each
 * menu. It treats a gap in frame numbers as the menu coming up again and moves the focus only
 * while FocusDrivesMenus holds.
 */
#include "ui/menu_focus.h"

namespace {

// The next control from index in direction step (+1 or -1) that can take the focus, wrapping
// at the ends; index itself when no other can.
int NextSelectable(int index, int step, int count, const std::function<bool(int)>& selectable) {
  for (int i = 1; i <= count; ++i) {
    // The double modulo keeps backward steps in range. With index 0, step -1 and count 4, (-1 % 4
    // + 4) % 4 gives 3.
    const int candidate = ((index + step * i) % count + count) % count;
    if (selectable(candidate)) return candidate;
  }
  return index;
}

}  // namespace

bool FocusDrivesMenus() {
  return FrameInput().Device != TInputDevice::Mouse;
}

bool TFocusRing::Follow(int count, const std::function<bool(int)>& selectable, uint16_t backPresses,
                        uint16_t onPresses) {
  const TInputRecord& input = FrameInput();
  justReset_ = false;
  if (count <= 0) return false;
  // A second pass in the same frame or a pass in the very next frame counts as the same showing,
  // and any larger gap resets the focus.
  const bool cameUp = !seen_ || (input.Frame != lastFrame_ && input.Frame != lastFrame_ + 1);
  seen_ = true;
  lastFrame_ = input.Frame;
  if (cameUp) {
    // The search starts one before start_, so start_ itself is tried first. With start 0 and count
    // 3, it begins at 2 and checks 0 first.
    index_ = NextSelectable((start_ + count - 1) % count, 1, count, selectable);
    justReset_ = true;
    shownLastPass_ = false;
  }
  // PointTo or a smaller count can leave the index out of range.
  if (index_ < 0 || index_ >= count) index_ = 0;
  const bool shown = FocusDrivesMenus();
  if (shown && !selectable(index_)) index_ = NextSelectable(index_, 1, count, selectable);
  // The first pass after the focus was hidden only shows it, so the press that brought it back
  // does not also move it.
  if (shown && shownLastPass_) {
    if (input.Pressed(backPresses)) {
      index_ = NextSelectable(index_, -1, count, selectable);
    } else if (input.Pressed(onPresses)) {
      index_ = NextSelectable(index_, 1, count, selectable);
    }
  }
  shownLastPass_ = shown;
  return shown;
}
