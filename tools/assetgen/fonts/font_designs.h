// The measurements of the game's two fonts, in font units (PrintText draws 5 font units per
// scene unit before the caller's own scale). They are fitted to the screens' layouts: every
// button label sits inside its hit rectangle, and the high-score rows and the name-entry
// cursor rely on the monospace advance.
#pragma once

#include "fonts/font_sheet.h"

namespace ag::fonts {

// Every glyph of "lucida" advances this far; the name-entry cursor is placed by it.
inline constexpr double kLucidaAdvance = 14.2;
// Characters without a glyph advance by this in the game (its SpaceAdvance).
inline constexpr double kBlankAdvance = 5.0;

FontDesign TahomaDesign(const std::string& dejavuDir);
FontDesign LucidaDesign(const std::string& dejavuDir);

}  // namespace ag::fonts
