// The game's two bitmap fonts, "tahoma" (a wide bold sans for titles, buttons and body text)
// and "lucida" (a monospace for the high-score rows), made from the DejaVu faces. Both hold
// codes 33 to 255 (Latin-1); codes 127 to 160 (DEL, the C1 controls, the no-break space)
// are empty glyphs that advance like a blank: 5 units in tahoma, 14.2 in lucida.
#pragma once

#include <string>

// Called once by assetgen's main. Writes <dataDir>/fonts/tahoma.fnt and lucida.fnt
// (creating the folder). Progress and problems go to stdout / stderr; false when a font
// could not be made.
bool GenerateFonts(const std::string& dataDir);
