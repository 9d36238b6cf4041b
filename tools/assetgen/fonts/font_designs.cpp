#include "fonts/font_designs.h"

namespace ag::fonts {

// How the figures were found (tests/unit/assets/assets_fonts_layout.cpp checks the result):
// - Height. Button labels hang below their text position. The main menu's exit question
//   (YES at y 15 under scale 1.2, rectangle -1..2) and EXIT (y -66, rectangle -20..-16)
//   leave capitals at most 10.7 units between 6.7 and 17.3 units below the line's top; an
//   em of 13 units gives 9.5-unit capitals, set on a baseline 16.85 units down.
// - Width. The exit question's YES may be at most 35 units wide, and HIGH SCORES (x -77,
//   rectangle from -75) needs two units before its H: a slightly wide em (14 across) with 2.2
//   units of tracking, half before each capital, satisfies both and comes closest to centring
//   the other labels. Lower case keeps 0.8, so running text stays compact.
// - "<MAIN MENU" starts 6.25 units left of its rectangle: the arrow brackets carry 5 more
//   units of bearing on their outer side.
FontDesign TahomaDesign(const std::string& dejavuDir) {
  FontDesign d;
  d.faceFile = dejavuDir + "/DejaVuSans-Bold.ttf";
  d.emY = 13.0;
  d.emX = 14.0;
  d.baseline = 16.85;
  d.tracking = 2.2;
  d.lowerTracking = 0.8;
  d.spacing = 1;  // cells one unit wider than the advance, for accents that overhang
  d.bearings = {{'<', 5.0, 0.0}, {'>', 0.0, 5.0}};
  d.blankAdvance = kBlankAdvance;
  d.pixelsPerUnit = 3.0;
  d.sheetWidth = 1024;
  return d;
}

// Rows of the high-score tables are 25 units apart under scale 0.8; an em of 21 units fills
// them without touching, and each glyph is centred on the fixed 14.2-unit advance.
FontDesign LucidaDesign(const std::string& dejavuDir) {
  FontDesign d;
  d.faceFile = dejavuDir + "/DejaVuSansMono-Bold.ttf";
  d.emY = 21.0;
  d.emX = 21.0;
  d.baseline = 20.5;
  d.spacing = 0;
  d.fixedAdvance = kLucidaAdvance;
  d.blankAdvance = kLucidaAdvance;
  d.pixelsPerUnit = 3.0;
  d.sheetWidth = 1024;
  return d;
}

}  // namespace ag::fonts
