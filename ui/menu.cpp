#include "ui/menu.h"

#include "engine/input_record.h"
#include "sound/genSounds.h"

namespace {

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
  button.Pulse -= static_cast<float>(elapsed) / 5000.0f;
  if (button.Pulse < floor) button.Pulse = 1.0f;
}

bool UpdateHover(TMenuButton& button) {
  const bool over = button.Testable && button.Item &&
                    button.Item->Hit.Contains(FrameInput().PointerX, FrameInput().PointerY);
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

TMenuButton* TMenu::TestButtons(bool& latch) const {
  for (TMenuButton* button : buttons_) {
    const bool over = UpdateHover(*button);
    if (latch && !FrameInput().VerticalLine && over) {
      latch = false;
      Click(*button);
      return button;
    }
  }
  return nullptr;
}

TMenuButton* TMenu::HandleMouse(bool& latch, bool clicksAllowed) const {
  if (pass_ == TClickPass::EndsAtClick) {
    if (!clicksAllowed) {
      for (TMenuButton* button : buttons_) UpdateHover(*button);
      latch = FrameInput().VerticalLine;
      return nullptr;
    }
    TMenuButton* clicked = TestButtons(latch);
    if (!clicked) latch = FrameInput().VerticalLine;
    return clicked;
  }
  for (TMenuButton* button : buttons_) UpdateHover(*button);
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

void TMenu::Update(uint32_t elapsed) const {
  for (TMenuButton* button : buttons_) UpdatePulse(*button, elapsed);
}

void TMenu::Draw(FontObj* font) const {
  for (const TMenuButton* button : buttons_) DrawMenuButton(font, *button, look_);
}
