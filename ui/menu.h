// The menu model every menu uses alike, the menu screens and the game screen's panels: a hit
// rectangle with its edge rule, a table row per button (text, place, scale, hit rectangle,
// action), the running state of a button (hover flag, pulse), and TMenu, which follows the
// pointer over a set of buttons with the "bon" on entry, pulses the hovered label, clicks on
// release and draws the labels.
//
// Units: positions of texts are font units at the text's own scale (a text at (x, y) with
// scale (sx, sy) starts at scene point (0.2 sx x, 0.2 sy y)); hit rectangles are scene units
// (-50..50 both ways, y upwards); elapsed times are ticks of 0.1 ms.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "render/genDraw.h"
#include "render/genFonts.h"
#include "ui/menu_focus.h"

// Whether a point exactly on an edge of a hit rectangle is inside. The menu screens test
// strictly, the game screen's panels inclusively.
enum class TEdgeRule : uint8_t { Strict, Inclusive };

// A rectangle in scene units.
struct THitRect {
  float Left = 0, Right = 0, Bottom = 0, Top = 0;
  TEdgeRule Edges = TEdgeRule::Strict;
  bool Contains(float x, float y) const {
    if (Edges == TEdgeRule::Inclusive) return x >= Left && x <= Right && y >= Bottom && y <= Top;
    return x > Left && x < Right && y > Bottom && y < Top;
  }
};

// One row of a menu's button table. Action runs after the click sound; nullptr does nothing
// (the owner of the menu acts on the clicked button itself).
struct TMenuItem {
  std::string_view Text;
  float TextX = 0, TextY = 0;  // font units at the button's scale
  float ScaleX = 0.8f, ScaleY = 1.2f;
  THitRect Hit;
  void (*Action)() = nullptr;
};

// A button as it runs: its table row, whether the cursor was over it at the last mouse pass,
// and its pulse (the alpha of its label; 1.0 while not hovered).
struct TMenuButton {
  const TMenuItem* Item = nullptr;
  bool Hover = false;
  float Pulse = 1.0f;
  // A button that is hidden or not selectable right now is never over: no sound, no pulse, no
  // click. Its owner sets it before the mouse pass.
  bool Testable = true;
};

// Hover pulse of the buttons: 3,500 ticks from opaque down to 0.3, then back to opaque.
inline constexpr float kButtonPulseFloor = 0.3f;

// Update pass: a hovered button's pulse falls by elapsed / 5000 and restarts at 1.0 when it
// drops below floor; a button that is not hovered is opaque.
void UpdatePulse(TMenuButton& button, uint32_t elapsed, float floor = kButtonPulseFloor);
// Hover flag and "bon" of one button (entering plays it once); returns whether the cursor is
// over it (never when it is not Testable).
bool UpdateHover(TMenuButton& button);

// Draws text with its top-left at (x, y) font units under a scale (sx, sy, sz), in colour,
// inside a matrix push/pop of its own. A missing font draws nothing.
void DrawLabel(FontObj* font, std::string_view text, float x, float y, float sx, float sy,
               const TColor& colour, float sz = 1.0f);

// How a menu's labels look: Idle while not hovered; a hovered label takes Hovered with the
// button's pulse as its alpha.
struct TMenuLook {
  TColor Idle;
  TColor Hovered;
};
TColor LabelColour(const TMenuButton& button, const TMenuLook& look);
// A button's label in its look's colour.
void DrawMenuButton(FontObj* font, const TMenuButton& button, const TMenuLook& look);

// The order of a mouse pass: a click is a release of the left button over a button while the
// latch (the left button as the previous pass saw it) is set.
//  - EndsAtClick: buttons are tested in order, hover and click together; a click ends the pass
//    (later buttons keep their hover flags) and clears the latch. Without a click the latch
//    takes the held left button.
//  - HoverAllFirst: every button follows the pointer first; then, when clicks are allowed,
//    the first hovered button is clicked. The latch takes the held left button before the click
//    acts, so a release still latched cannot click a button that appears under the pointer
//    in the next frame.
// In both, a click plays "le" and then runs the item's Action.
enum class TClickPass : uint8_t { EndsAtClick, HoverAllFirst };

// A set of buttons in the order their clicks are tested, with a focus that the keys and pads
// move in the buttons' visual order. While the focus drives the menus (FocusDrivesMenus), the
// focused button is the hovered one and Confirm clicks it; the pointer's pass then only keeps
// its latch. The buttons live with the owner.
class TMenu {
 public:
  TMenu(std::span<TMenuButton* const> buttons, const TMenuLook& look, TClickPass pass)
      : buttons_(buttons), visual_(buttons), look_(look), pass_(pass) {}
  // visual: the same buttons top to bottom (or left to right), the order the focus follows.
  TMenu(std::span<TMenuButton* const> buttons, std::span<TMenuButton* const> visual, const TMenuLook& look,
        TClickPass pass)
      : buttons_(buttons), visual_(visual), look_(look), pass_(pass) {}

  // The mouse pass (from HandleMouse); returns the clicked button or nullptr.
  TMenuButton* HandleMouse(bool& latch, bool clicksAllowed = true);
  // EndsAtClick without the final latch update, for owners that test more after the buttons.
  TMenuButton* TestButtons(bool& latch);
  // The keys' pass (from HandleKeys, before the mouse pass): moves the focus, hovers the
  // focused button with "bon" when it moved there, and clicks it on Confirm when clicks are
  // allowed. Returns the clicked button or nullptr.
  TMenuButton* HandleKeys(bool clicksAllowed = true);
  // The pulses (from Update).
  void Update(uint32_t elapsed) const;
  // Every label (from Draw).
  void Draw(FontObj* font) const;
  // The button the focus starts on when the menu comes up (index in the visual order).
  void StartFocusAt(int index) { focus_.StartAt(index); }
  // The focused button (tests, hints).
  const TMenuButton* Focused() const;

 private:
  // Follows the pointer with the focus while the pointer drives the menus.
  void FocusHovered();

  std::span<TMenuButton* const> buttons_;
  std::span<TMenuButton* const> visual_;
  TMenuLook look_;
  TClickPass pass_;
  TFocusRing focus_;
};
