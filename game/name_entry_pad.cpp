#include "game/name_entry_pad.h"

namespace {

std::string g_last_name;

// The letter step from c in direction step; a letter outside the set starts at 'A'.
char Spin(char c, int step) {
  const size_t at = kPadLetters.find(static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c));
  const int count = static_cast<int>(kPadLetters.size());
  const int from = at == std::string_view::npos ? 0 : static_cast<int>(at);
  return kPadLetters[static_cast<size_t>(((from + step) % count + count) % count)];
}

}  // namespace

const std::string& LastEnteredName() {
  return g_last_name;
}

void RememberEnteredName(const std::string& name) {
  if (!name.empty()) g_last_name = name;
}

void TPadNameEntry::Begin(std::string& text, const std::string& offered) {
  if (text.empty()) text = offered.substr(0, kPadNameMax);
  cursor_ = text.size();
}

bool TPadNameEntry::Follow(std::string& text, const TInputRecord& input) {
  if (input.Pressed(kPressDone)) return true;
  if (cursor_ > text.size()) cursor_ = text.size();
  const int spin = input.Pressed(kPressFocusUp) ? -1 : input.Pressed(kPressFocusDown) ? 1 : 0;
  if (spin != 0) {
    if (cursor_ == text.size()) {
      if (text.size() >= kPadNameMax) return false;
      // A new letter starts at A going down, or at the end of the set going up.
      text.push_back(spin > 0 ? kPadLetters.front() : kPadLetters.back());
    } else {
      text[cursor_] = Spin(text[cursor_], spin);
    }
  }
  if (input.Pressed(kPressDelete)) {
    if (cursor_ < text.size()) {
      text.erase(cursor_, 1);
    } else if (!text.empty()) {
      text.pop_back();
      cursor_ = text.size();
    }
  }
  if (input.Pressed(kPressFocusLeft) && cursor_ > 0) --cursor_;
  if (input.Pressed(kPressFocusRight | kPressConfirm) && cursor_ < text.size() && cursor_ < kPadNameMax)
    ++cursor_;
  return false;
}
