#include "fonts/font_designs.h"

namespace ag::fonts {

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
