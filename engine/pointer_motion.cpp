/*
 * Shapes a raw stick tilt and moves the pointer by it. ShapeTilt drops tilts inside the dead zone
 * and rescales the rest along the same direction. MovePointer turns the shaped tilt into a step
 * scaled by the elapsed ticks and clamps the result to the area.
 */
#include "engine/pointer_motion.h"

#include <algorithm>
#include <cmath>

TStickTilt ShapeTilt(TStickTilt raw, const TPointerResponse& response) {
  const float magnitude = std::hypot(raw.X, raw.Y);
  if (magnitude <= response.DeadZone || magnitude <= 0.0f) return {};
  // A stick's rim may report a little beyond 1 along the diagonals.
  const float scaled = std::min(1.0f, (magnitude - response.DeadZone) / (1.0f - response.DeadZone));
  // For example, a dead zone of 0.2 and a magnitude of 0.6 give a scaled value of 0.5; with
  // exponent 2, the strength is 0.25.
  const float strength = std::pow(scaled, response.Exponent);
  return {raw.X / magnitude * strength, raw.Y / magnitude * strength};
}

TPointerPoint MovePointer(TPointerPoint from, TStickTilt shaped, bool slow, uint32_t elapsed,
                          const TPointerArea& area, const TPointerResponse& response) {
  // A full tilt crosses FullTiltHeight scene units in FullTiltTicks ticks.
  float speed = response.FullTiltHeight / response.FullTiltTicks;  // scene units per tick
  if (slow) speed *= response.SlowFactor;
  const float step = speed * static_cast<float>(elapsed);
  return {std::clamp(from.X + shaped.X * step, area.Left, area.Right),
          std::clamp(from.Y + shaped.Y * step, area.Bottom, area.Top)};
}
