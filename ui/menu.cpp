/*
 * Runs a menu's buttons each frame. The keys' pass moves a focus ring and hovers the focused
 * button, the mouse pass hovers the button under the pointer and clicks on release, Update pulses
 * hovered labels, and Draw prints them. The focus and the pointer share the buttons' Hover flags,
 * and FocusHovered moves the focus to match the pointer. The caller owns the latch bool, which
 * carries the left button's state from one pass to the next.
 */
#include "ui/menu.h"

#include "engine/input_record.h"
#include "sound/genSounds.h"

namespace {

// The sound plays before Action runs, and a null Action only plays the sound.
void Click(const TMenuButton& button) {
  PlaySound("le");
  if (button.Item->Action) button.Item->Action();
}

}  // namespace

void UpdatePulse(TMenuButton& button, uint32_t elapsed, float floor) {
  if (!button.Hover) {
    button.Pulse = 1.0f;
    return;
  }
  // Each tick takes 0.0002 off the pulse. For example, an elapsed of 100 lowers it by 0.02, so 1.0
  // falls below 0.3 after just over 3,500 ticks.
  button.Pulse -= static_cast<float>(elapsed) / 5000.0f;
  // The pulse jumps back to opaque instead of stopping at the floor, so a held hover repeats the
  // fade.
  if (button.Pulse < floor) button.Pulse = 1.0f;
}

bool UpdateHover(TMenuButton& button) {
  const bool over = button.Testable && button.Item &&
                    button.Item->Hit.Contains(FrameInput().PointerX, FrameInput().PointerY);
  // "bon" plays only when the pointer enters, not on every pass while it stays over the button.
  if (over && !button.Hover) PlaySound("bon");
  button.Hover = over;
  return over;
}

void DrawLabel(FontObj* font, std::string_view text, float x, float y, float sx, float sy,
               const TColor& colour, float sz) {
  if (!font) return;
  GfxPushMatrix();
  GfxScale(sx, sy, sz);
  font->Color = colour;
  PrintText(font, text, x, y);
  GfxPopMatrix();
}

TColor LabelColour(const TMenuButton& button, const TMenuLook& look) {
  if (!button.Hover) return look.Idle;
  TColor colour = look.Hovered;
  colour.a = button.Pulse;
  return colour;
}

void DrawMenuButton(FontObj* font, const TMenuButton& button, const TMenuLook& look) {
  const TMenuItem& item = *button.Item;
  DrawLabel(font, item.Text, item.TextX, item.TextY, item.ScaleX, item.ScaleY, LabelColour(button, look));
}

TMenuButton* TMenu::TestButtons(bool& latch) {
  // While the focus drives, the Hover flags the keys' pass set are left untouched.
  if (FocusDrivesMenus()) return nullptr;
  for (TMenuButton* button : buttons_) {
    const bool over = UpdateHover(*button);
    // A click needs the latch (the button was held last pass), VerticalLine clear now (it was
    // released), and the pointer over this button.
    if (latch && !FrameInput().VerticalLine && over) {
      latch = false;
      FocusHovered();
      Click(*button);
      return button;
    }
  }
  FocusHovered();
  return nullptr;
}

TMenuButton* TMenu::HandleMouse(bool& latch, bool clicksAllowed) {
  if (FocusDrivesMenus()) {
    // The focus has the hover; a held button only keeps the latch, so its release later
    // clicks nothing it did not press.
    latch = FrameInput().VerticalLine;
    return nullptr;
  }
  if (pass_ == TClickPass::EndsAtClick) {
    if (!clicksAllowed) {
      for (TMenuButton* button : buttons_) UpdateHover(*button);
      FocusHovered();
      latch = FrameInput().VerticalLine;
      return nullptr;
    }
    TMenuButton* clicked = TestButtons(latch);
    // After a click, TestButtons has already cleared the latch, so it is only refreshed when
    // nothing was clicked.
    if (!clicked) latch = FrameInput().VerticalLine;
    return clicked;
  }
  for (TMenuButton* button : buttons_) UpdateHover(*button);
  FocusHovered();
  TMenuButton* clicked = nullptr;
  if (clicksAllowed && latch && !FrameInput().VerticalLine) {
    for (TMenuButton* button : buttons_) {
      if (button->Hover) {
        clicked = button;
        break;
      }
    }
  }
  latch = FrameInput().VerticalLine;
  if (clicked) Click(*clicked);
  return clicked;
}

void TMenu::FocusHovered() {
  // The first hovered button in visual order takes the focus. If none is hovered, the focus stays
  // where it was.
  for (size_t i = 0; i < visual_.size(); ++i) {
    if (visual_[i]->Hover) {
      focus_.PointTo(static_cast<int>(i));
      return;
    }
  }
}

TMenuButton* TMenu::HandleKeys(bool clicksAllowed) {
  const int count = static_cast<int>(visual_.size());
  const auto selectable = [this](int i) { return visual_[static_cast<size_t>(i)]->Testable; };
  // Follow returns false for an empty menu or a hidden focus, and then Hover is not changed here.
  if (!focus_.Follow(count, selectable)) return nullptr;
  for (int i = 0; i < count; ++i) {
    TMenuButton& button = *visual_[static_cast<size_t>(i)];
    const bool focused = i == focus_.Index() && button.Testable;
    // No "bon" plays when the focus lands only because the menu just came up.
    if (focused && !button.Hover && !focus_.JustReset()) PlaySound("bon");
    button.Hover = focused;
  }
  if (!clicksAllowed || !FrameInput().Pressed(kPressConfirm)) return nullptr;
  TMenuButton* focused = visual_[static_cast<size_t>(focus_.Index())];
  // When no button is selectable, Follow leaves the index on an unselectable one, so Confirm
  // clicks nothing.
  if (!focused->Testable) return nullptr;
  Click(*focused);
  return focused;
}

const TMenuButton* TMenu::Focused() const {
  if (visual_.empty()) return nullptr;
  return visual_[static_cast<size_t>(focus_.Index())];
}

void TMenu::Update(uint32_t elapsed) const {
  for (TMenuButton* button : buttons_) UpdatePulse(*button, elapsed);
}

void TMenu::Draw(FontObj* font) const {
  for (const TMenuButton* button : buttons_) DrawMenuButton(font, *button, look_);
}
