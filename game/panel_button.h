// The pieces the pause menu and the game-over screen share: hit rectangles, the hover / blink /
// click-on-release behaviour of a menu button, and scaled panel texts. The menus themselves
// are tables of TMenuButton rows (game/panels_pause.cpp, game/panels_gameover.cpp).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "game/game_scene.h"
#include "render/genDraw.h"
#include "render/genFonts.h"

// A rectangle in scene units; points on its edges are inside.
struct THitRect {
  float Left, Right, Bottom, Top;
  bool Contains(float x, float y) const { return x >= Left && x <= Right && y >= Bottom && y <= Top; }
};

// One row of a menu table: the label at a text position (font units, before the menu's scale),
// its hit rectangle, the button state in TField, and what a click does.
struct TMenuButton {
  const char* Text;
  float TextX, TextY;
  THitRect Hit;
  TPanelButton TField::*State;
  void (*Action)(TField& field);
};

// Mouse pass, every frame for every button of the shown set: recomputes the hover flag from
// MouseX, MouseY and plays "bon" when the pointer enters.
void UpdateButtonHover(TPanelButton& button, const THitRect& hit);
// True for a click: the left button was down last frame (LeftButtonLatch), is up now and the
// pointer is on the button. A press elsewhere released over the button counts too.
bool ButtonClicked(const TPanelButton& button);
// Mouse pass of one menu: every button of the table follows the pointer; when clicks are
// allowed, the first button clicked acts. The release is consumed (LeftButtonLatch :=
// MouseLeftDown) before the action runs, after "le": a release still latched would click the
// button that appears under the pointer in the next frame (NO of a question and RESTART share
// a spot). Actions that need another latch (RESTART, YES) set it themselves.
void HandleMenuButtons(TField& field, std::span<const TMenuButton> buttons, bool clicksAllowed);
// Update pass, elapsed ticks: while hovered the blink value falls by elapsed / 5,000 and jumps
// back to 1 below 0.3; while not hovered it is 1.
void AnimateButtonBlink(TPanelButton& button, uint32_t elapsed);
// The colour a button is drawn in: (1, 1, 0.7, blink) while hovered, idle otherwise.
TColor ButtonColourOf(const TPanelButton& button, const TColor& idle);

// Draws text at a text position (font units) under an extra scale (sx, sy) in colour, then
// puts the font's colour to restore. A null font draws nothing.
void PrintPanelText(FontObj* font, std::string_view text, float x, float y, float sx, float sy,
                    const TColor& colour, const TColor& restore);
