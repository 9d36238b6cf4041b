// The house colours: deep-blue night with neon light, matching the fixed screen colours
// (titles cyan, buttons amber) the screens draw their text in.
#pragma once

#include "common/image.h"

namespace ag::pal {

inline const Rgba kTitleCyan{0.0f, 0.729f, 1.0f, 1.0f};
inline const Rgba kButtonAmber{1.0f, 0.729f, 0.0f, 1.0f};
inline const Rgba kIce{0.85f, 0.97f, 1.0f, 1.0f};
inline const Rgba kNeonBlue{0.16f, 0.45f, 1.0f, 1.0f};
inline const Rgba kViolet{0.55f, 0.35f, 1.0f, 1.0f};
inline const Rgba kMagenta{1.0f, 0.25f, 0.75f, 1.0f};
inline const Rgba kNight0{0.016f, 0.027f, 0.075f, 1.0f};  // deepest background
inline const Rgba kNight1{0.035f, 0.060f, 0.160f, 1.0f};
inline const Rgba kNight2{0.060f, 0.110f, 0.280f, 1.0f};
inline const Rgba kOutline{0.01f, 0.02f, 0.07f, 1.0f};

// The ball colours the game tints with.
inline const Rgba kBallRed{1, 0, 0, 1};
inline const Rgba kBallBlue{0, 0, 1, 1};
inline const Rgba kBallCyan{0, 1, 1, 1};
inline const Rgba kBallYellow{1, 1, 0, 1};

}  // namespace ag::pal
