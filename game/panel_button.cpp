/*
 * Implements the shared menu-button helpers: hover tracking with an entry sound, click-on-release
 * detection against LeftButtonLatch, the blink animation and colour, and scaled text printing.
 * HandleMenuButtons ties them together by updating hover for every row, finding the first clicked
 * row, clearing the latch and only then running that row's action.
 */
#include "game/panel_button.h"

#include "engine/genInput.h"
#include "sound/genSounds.h"

void UpdateButtonHover(TPanelButton& button, const THitRect& hit) {
  const bool over = hit.Contains(MouseX, MouseY);
  // The old flag is read before it is overwritten, so the sound plays only on the frame hover
  // turns on.
  if (over && !button.Hover) PlaySound("bon");
  button.Hover = over;
}

bool ButtonClicked(const TPanelButton& button) {
  return button.Hover && GameState.LeftButtonLatch && !MouseLeftDown;
}

void AnimateButtonBlink(TPanelButton& button, uint32_t elapsed) {
  if (!button.Hover) {
    button.Blink = 1.0f;
    return;
  }
  // From 1, about 3,500 hovered ticks bring it to 0.3; the next drop below 0.3 resets it to 1.
  button.Blink -= static_cast<float>(elapsed) / 5000.0f;
  if (button.Blink < 0.3f) button.Blink = 1.0f;
}

TColor ButtonColourOf(const TPanelButton& button, const TColor& idle) {
  return button.Hover ? TColor{1.0f, 1.0f, 0.7f, button.Blink} : idle;
}

void PrintPanelText(FontObj* font, std::string_view text, float x, float y, float sx, float sy,
                    const TColor& colour, const TColor& restore) {
  if (!font) return;
  GfxPushMatrix();
  GfxScale(sx, sy);
  font->Color = colour;
  PrintText(font, text, x, y);
  font->Color = restore;
  GfxPopMatrix();
}

void HandleMenuButtons(TField& field, std::span<const TMenuButton> buttons, bool clicksAllowed) {
  for (const auto& b : buttons) UpdateButtonHover(field.*b.State, b.Hit);
  const TMenuButton* clicked = nullptr;
  if (clicksAllowed) {
    for (const auto& b : buttons) {
      if (ButtonClicked(field.*b.State)) {
        clicked = &b;
        break;
      }
    }
  }
  // The latch is written every frame, even when clicks are off, so a release that happened then
  // cannot click once clicks are allowed.
  GameState.LeftButtonLatch = MouseLeftDown;
  if (clicked) {
    PlaySound("le");
    clicked->Action(field);
  }
}
