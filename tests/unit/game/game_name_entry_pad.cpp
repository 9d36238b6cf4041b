// The pad's name entry: letters spin at a cursor, the west button deletes, Start ends it, the
// last name is offered; and the game-over screen switching between the pad's and the
// keyboard's entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/name_entry_pad.h"
#include "game_panels_fixture.h"
#include "ui/button_labels.h"

namespace {

// Wraps a press mask in an input record marked as coming from the pad, so each Follow call sees
// one pad frame with just those presses.
TInputRecord Presses(uint16_t presses) {
  TInputRecord record;
  record.Presses = presses;
  record.Device = TInputDevice::Pad;
  return record;
}

// Each case begins an entry from a typed start and an offered name, feeds the presses in order,
// and checks the name and cursor. For example, "next letter with right": down adds A at cursor 0,
// right moves the cursor to 1, and three downs add a letter there and spin it from A to B to C,
// giving AC with the cursor at 1.
TEST(PadNameEntry, PressesBuildTheName) {
  struct Case {
    const char* what;
    std::string start, offered;
    std::vector<uint16_t> presses;
    std::string name;
    size_t cursor;
  };
  const uint16_t up = kPressFocusUp, down = kPressFocusDown, left = kPressFocusLeft, right = kPressFocusRight;
  const Case cases[] = {
      {"offered name, cursor after it", "", "ANNA", {}, "ANNA", 4},
      {"a typed start wins over the offer", "BO", "ANNA", {}, "BO", 2},
      {"down adds A", "", "", {down}, "A", 0},
      {"down twice: B", "", "", {down, down}, "B", 0},
      {"up adds the last letter", "", "", {up}, "-", 0},
      {"A spins back to the end", "", "", {down, up}, "-", 0},
      {"next letter with right", "", "", {down, right, down, down, down}, "AC", 1},
      {"next letter with the south button", "", "", {down, kPressConfirm, down}, "AA", 1},
      {"delete at the end", "", "ANNA", {kPressDelete}, "ANN", 3},
      {"delete in the middle", "", "ANNA", {left, left, kPressDelete}, "ANA", 2},
      {"left stops at the start", "", "AB", {left, left, left, down}, "BB", 0},
      {"right stops after the name", "", "AB", {right, right}, "AB", 2},
      {"a lower-case letter spins into the set", "", "ab", {left, left, down}, "Bb", 0},
      {"never longer than 26", "", std::string(26, 'Z'), {down}, std::string(26, 'Z'), 26},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPadNameEntry entry;
    std::string text = c.start;
    entry.Begin(text, c.offered);
    // None of these presses ends the entry, so Follow must return false for each.
    for (uint16_t press : c.presses) EXPECT_FALSE(entry.Follow(text, Presses(press)));
    EXPECT_EQ(text, c.name);
    EXPECT_EQ(entry.Cursor(), c.cursor);
  }
  // Only the done press ends the entry; it is checked on an empty name.
  TPadNameEntry entry;
  std::string text;
  entry.Begin(text, "");
  EXPECT_TRUE(entry.Follow(text, Presses(kPressDone)));
}

// The same place gets a different label on each pad kind, while keyboard or mouse input names
// keyboard keys whatever pad kind is passed.
TEST(ButtonLabelsTest, EachPadNamesItsButtonsAndTheKeyboardItsKeys) {
  EXPECT_EQ(ButtonLabel(TPadPlace::South, TInputDevice::Pad, TPadKind::Xbox), "A");
  EXPECT_EQ(ButtonLabel(TPadPlace::West, TInputDevice::Pad, TPadKind::Other), "X");
  EXPECT_EQ(ButtonLabel(TPadPlace::South, TInputDevice::Pad, TPadKind::PlayStation), "CROSS");
  EXPECT_EQ(ButtonLabel(TPadPlace::East, TInputDevice::Pad, TPadKind::PlayStation), "CIRCLE");
  EXPECT_EQ(ButtonLabel(TPadPlace::West, TInputDevice::Pad, TPadKind::PlayStation), "SQUARE");
  EXPECT_EQ(ButtonLabel(TPadPlace::South, TInputDevice::Pad, TPadKind::Nintendo), "B");
  EXPECT_EQ(ButtonLabel(TPadPlace::East, TInputDevice::Pad, TPadKind::Nintendo), "A");
  EXPECT_EQ(ButtonLabel(TPadPlace::South, TInputDevice::Keyboard, TPadKind::PlayStation), "RETURN");
  EXPECT_EQ(ButtonLabel(TPadPlace::West, TInputDevice::Mouse, TPadKind::None), "BACKSPACE");
}

class PadEntryPanelTest : public PanelTest {
 protected:
  void TearDown() override {
    ResetFrameInput();
    PanelTest::TearDown();
  }
  // A game over at difficulty 1 with 5000 points and the fade finished; the assert checks that
  // PlaceResult turned name entry on.
  void Entry() {
    GameState.Difficulty = 1;
    GameState.Score = 5000;
    GameState.GetReady = false;
    GameState.Playing = false;
    GameState.GameOver = true;
    over_->PlaceResult();
    over_->GameOverFade = 1.0f;
    ASSERT_TRUE(GameState.NameEntry);
  }
  // One frame of input with the pad marked as the device in use, passed through the panel's key
  // handler.
  void PadFrame(uint16_t presses) {
    SetPresses(presses);
    UseDevice(TInputDevice::Pad);
    over_->HandleKeys();
  }
};

TEST_F(PadEntryPanelTest, ThePadEntersANameStartingFromTheLastOne) {
  RememberEnteredName("ZOE");
  Entry();
  PadFrame(0);  // the pad is in use: its entry starts with the last name
  EXPECT_EQ(over_->NameText, "ZOE");
  // Deleting drops the E and one down press adds an A, giving ZOA; done stores it at the top of
  // the first table and as the last entered name.
  PadFrame(kPressDelete);
  PadFrame(kPressFocusDown);
  EXPECT_EQ(over_->NameText, "ZOA");
  PadFrame(kPressDone);
  EXPECT_FALSE(GameState.NameEntry);
  EXPECT_EQ(HighScoreTables[0][0].Name, "ZOA");
  EXPECT_EQ(LastEnteredName(), "ZOA");
}

// A typed key carries on from the name the pad's entry put in, and the keyboard's own Return ends
// the entry.
TEST_F(PadEntryPanelTest, TheKeyboardTakesOverWhenItTypes) {
  RememberEnteredName("ZOE");
  Entry();
  PadFrame(0);
  SetKey('!');
  over_->HandleKeys();
  EXPECT_EQ(over_->NameText, "ZOE!");
  // 13 is the carriage-return code, which the keyboard entry takes as Return.
  SetKey(13);
  over_->HandleKeys();
  EXPECT_EQ(HighScoreTables[0][0].Name, "ZOE!");
}

}  // namespace
