// The name entry a pad can drive: letters that spin up and down at a cursor. Up and down
// change the letter at the cursor, right or the south button move on to the next letter, left
// goes back, the west button deletes, Start ends the entry. It starts from the name entered
// last, so a returning player only confirms.
#pragma once

#include <cstddef>
#include <string>

#include "engine/input_record.h"

class TPadNameEntry {
 public:
  // The entry starts on text, or on offered when text is empty, with the cursor after it.
  void Begin(std::string& text, const std::string& offered);
  // One frame's presses; true when the entry is done (Start).
  bool Follow(std::string& text, const TInputRecord& input);
  size_t Cursor() const { return cursor_; }

 private:
  size_t cursor_ = 0;
};

// The letters a pad can choose, in the order they spin.
inline constexpr std::string_view kPadLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -";
// The longest name the pad entry builds (the keyboard's limit).
inline constexpr size_t kPadNameMax = 26;

// The name entered last (in this run), offered as the next entry's start.
const std::string& LastEnteredName();
void RememberEnteredName(const std::string& name);
