// TBALL: one bouncing ball of the field, in field units (the field draws it 10 units to the
// right). Balls leave the centre fast, slow down to a cruising speed, bounce off walls and
// finished lines, and cost a life and 500 points when they touch a line that still grows.
#pragma once

#include <cstdint>

#include "render/gen2DScene.h"

class TField;

struct TVector3 {
  float x = 0.0f, y = 0.0f, z = 0.0f;
};

class TBALL : public TGENBase2DSceneObject {
 public:
  // StartRound creates the balls of a round: texture "ball", a random direction (replaced by
  // the round's star of directions), speed 10 settling to a target speed that grows with the
  // difficulty and the round, a size of 4 to 8 units and one of four colours.
  explicit TBALL(TField* owner);

  // Inside the field's 10-unit shift; the quad is scaled by AspectRatio across so it looks round.
  void Draw() override;
  // The field's update, every frame, elapsed ticks of 0.1 ms: explode if caught, else move,
  // clamp into the field, slow down, bounce off lines and test the growing line. A long frame is
  // cut into steps of at most about one unit, so no ball can pass through a line.
  void Update(uint32_t elapsed) override;

  // Longest distance, in field units, one motion step may cover.
  static constexpr float kMaxStep = 1.0f;

  TField* Owner;
  TVector3 Direction;  // unit vector, z always 0
  float Speed = 10.0f;
  float TargetSpeed = 1.0f;
  float Deceleration = -50.0f;  // negative, per 200,000 ticks
  bool Exploding = false;

 private:
  // One motion step of elapsed ticks (a fraction of the frame when the frame was cut up).
  void Step(float elapsed);
  void BounceOffLines();
  void TouchGrowingLines();
};
