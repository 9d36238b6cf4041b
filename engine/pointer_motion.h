// How a stick, the d-pad or the arrow keys move the pointer: a pure function of the tilt, the
// time that passed and the area the pointer must stay in, so the window layer can put its
// result into the frame's input record and a replay gets the same pointer.
#pragma once

#include <cstdint>

// The area the pointer stays in, scene units, y upwards.
struct TPointerArea {
  float Left = -50.0f, Right = 50.0f, Bottom = -50.0f, Top = 50.0f;
};

struct TStickTilt {
  float X = 0.0f, Y = 0.0f;  // -1..1 each, y upwards
};

struct TPointerResponse {
  float DeadZone = 0.15f;        // of the stick's range, radial
  float Exponent = 2.0f;         // response = (scaled tilt)^Exponent: slow near the middle
  float FullTiltHeight = 88.0f;  // full tilt crosses this many scene units ...
  float FullTiltTicks = 12000;   // ... in this many ticks (1.2 s)
  float SlowFactor = 0.25f;      // the slow modifier (Shift, right shoulder)
};

// The stick's raw tilt shaped by the radial dead zone, scaled so that its edge gives 0 and the
// rim 1, and the response curve; the direction is kept.
TStickTilt ShapeTilt(TStickTilt raw, const TPointerResponse& response = {});

struct TPointerPoint {
  float X = 0.0f, Y = 0.0f;
};

// The pointer after elapsed ticks at a shaped tilt, clamped to area.
TPointerPoint MovePointer(TPointerPoint from, TStickTilt shaped, bool slow, uint32_t elapsed,
                          const TPointerArea& area, const TPointerResponse& response = {});
