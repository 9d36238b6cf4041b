#include "game/ball.h"

#include <algorithm>
#include <cmath>

#include "engine/genRandom.h"
#include "game/field_geometry.h"
#include "game/game_scene.h"
#include "game/lines.h"
#include "game/particles.h"
#include "render/genTextures.h"
#include "sound/genSounds.h"

namespace {

// A frame longer than this many steps (minutes at full speed) is not worth cutting finer:
// the clamp keeps the ball in the field whatever happens.
constexpr int kMaxStepsPerFrame = 4096;

// The point just outside the band |v - centre| < half on the side given by direction (or, for
// a direction of 0, on the side v already lies on). A ball pushed out of a line's band lands
// exactly on its edge instead of stepping out, so a zero step cannot trap it.
float EdgeOfBand(float v, float centre, float half, float direction) {
  const float side = direction > 0.0f ? 1.0f : direction < 0.0f ? -1.0f : (v >= centre ? 1.0f : -1.0f);
  float edge = centre + side * half;
  while (std::fabs(edge - centre) < half) edge = std::nextafter(edge, side * INFINITY);
  return edge;
}

TColor BallColour(int pick) {
  switch (pick) {
    case 0:
      return {1, 0, 0, 1};  // red
    case 1:
      return {0, 0, 1, 1};  // blue
    case 2:
      return {0, 1, 1, 1};  // cyan
    default:
      return {1, 1, 0, 1};  // yellow
  }
}

}  // namespace

TBALL::TBALL(TField* owner) : Owner(owner) {
  Texture = FindTexture("ball");
  // Separate statements: the generator must be drawn in this order for a replay to match.
  const float dx = GameRandom() - 0.5f;
  const float dy = GameRandom() - 0.5f;
  const float length = std::sqrt(dx * dx + dy * dy);
  Direction = length > 0.0f ? TVector3{dx / length, dy / length, 0.0f} : TVector3{1.0f, 0.0f, 0.0f};
  Speed = 10.0f;
  const float spread = GameRandom() * (static_cast<float>(GameState.Difficulty) / 8.0f);
  TargetSpeed = spread + (static_cast<float>(GameState.Round) / 30.0f + GameState.BallBaseSpeed);
  Deceleration = -static_cast<float>(GameRandom(100) + 50);
  const float size = static_cast<float>(GameRandom(5) + 4);
  SetWidth(size);
  SetHeight(size);
  Exploding = false;
  Color = BallColour(GameRandom(4));
  X = 0.0f;
  Y = 0.0f;
}

void TBALL::Draw() {
  TGENBase2DSceneObject::Draw();
  if (Texture == 0) return;
  GfxPushMatrix();
  GfxTranslate(X, Y);
  GfxScale(static_cast<float>(AspectRatio), 1.0f);
  GfxUprightQuad(HalfWidth, HalfHeight);
  GfxPopMatrix();
}

void TBALL::Update(uint32_t elapsed) {
  if (GameState.GetReady) return;
  if (Exploding) {
    State = kStateDead;
    const int count = Random(50) + 10;
    if (GameParticles) GameParticles->EmitBurst(count, {1, 1, 1, 1}, X + kFieldShift, Y);
    return;
  }
  // 5 x Speed units per second: cut the frame so that no step is longer than kMaxStep, and a
  // ball cannot jump over a line however long the frame was. An ordinary frame is one step.
  const float distance = std::fabs(Speed) * static_cast<float>(elapsed) / 2000.0f;
  const int steps = std::clamp(static_cast<int>(std::ceil(distance / kMaxStep)), 1, kMaxStepsPerFrame);
  const float part = static_cast<float>(elapsed) / static_cast<float>(steps);
  for (int i = 0; i < steps; ++i) Step(steps == 1 ? static_cast<float>(elapsed) : part);
}

void TBALL::Step(float elapsed) {
  X += Speed * Direction.x * 100.0f * elapsed / 200000.0f;
  Y += Speed * Direction.y * 100.0f * elapsed / 200000.0f;
  // Clamped just beyond the wall, so the wall's band test below sees the ball and reflects it.
  if (X < -35.0f) X = -35.0001f;
  if (X > 35.0f) X = 35.0001f;
  if (Y < -44.0f) Y = -44.0001f;
  if (Y > 44.0f) Y = 44.0001f;
  if (Speed > TargetSpeed) {
    Speed += elapsed * Deceleration / 200000.0f;
  } else {
    Speed = TargetSpeed;
  }
  BounceOffLines();
  TouchGrowingLines();
}

void TBALL::BounceOffLines() {
  const float halfAcross = HalfWidth * Owner->Aspect();
  Owner->Lines.ForEach([&](TLINE* line) {
    // A line is a barrier along y = Y1 across its width and along x = X1 across its height.
    if (std::fabs(Y - line->Y1) < HalfHeight && std::fabs(line->X - X) < line->HalfWidth) {
      PlaySound("bo");
      Direction.y = -Direction.y;
      Y = EdgeOfBand(Y, line->Y1, HalfHeight, Direction.y);
    } else if (std::fabs(X - line->X1) < halfAcross && std::fabs(line->Y - Y) < line->HalfHeight) {
      PlaySound("bo");
      Direction.x = -Direction.x;
      X = EdgeOfBand(X, line->X1, halfAcross, Direction.x);
    }
  });
}

void TBALL::TouchGrowingLines() {
  const float bx = X + kFieldShift;
  const float w = HalfWidth * Owner->Aspect();
  Owner->GrowingLines.ForEach([&](TDET* det) {
    if (det->Hit || det->State != kStateAlive) return;
    const float cx = det->X;
    const float cy = det->Y;
    const bool acrossTouch =
        std::fabs(Y - cy) < HalfHeight && cx - det->ExtendLeft <= bx + w && cx + det->ExtendRight > bx - w;
    const bool alongTouch = !acrossTouch && std::fabs(bx - cx) < w && cy - det->ExtendDown < Y + HalfHeight &&
                            cy + det->ExtendUp > Y - HalfHeight;
    if (!acrossTouch && !alongTouch) return;
    det->Hit = 1;
    if (GameParticles) GameParticles->EmitBurst(30, Color, bx, Y);
    StopSound("dgo");
    PlaySound("ob");
    GameState.Lives = static_cast<uint8_t>(GameState.Lives - 1);
    GameState.Score -= 500;
    if (GameState.Lives == 0) Owner->EndGame();
  });
}
