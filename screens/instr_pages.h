// The texts of the tutorial pages: heading lines in the title colour, body lines in the button
// colour, all at the page text scale (0.4, 0.6) in font units.
#pragma once

#include <span>
#include <string_view>

struct TPageLine {
  float X, Y;
  std::string_view Text;
  bool Heading;
};

// Lines of page 1 to 5 (an empty span outside).
std::span<const TPageLine> TutorialPageLines(int page);
