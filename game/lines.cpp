#include "game/lines.h"

#include <cmath>

#include "engine/genRandom.h"
#include "game/field_store.h"
#include "game/game_scene.h"
#include "game/particles.h"
#include "render/genTextures.h"
#include "sound/genSounds.h"

namespace {
// Scene x is field x + 10.
constexpr float kFieldShift = 10.0f;

void Spark(int life, float x, float y) {
  if (GameParticles) GameParticles->EmitSpark(life, x, y);
}
}  // namespace

// ---- finished lines ------------------------------------------------------------------------

TLINE::TLINE(float x1, float y1, float x2, float y2) : X1(x1), Y1(y1), X2(x2), Y2(y2) {
  Texture = FindTexture("line");
  if (Vertical()) {
    SetWidth(1.0f);
    SetHeight(std::fabs(y2 - y1) + 1.0f);
    X = x1;
    Y = (y1 + y2) / 2.0f;
  } else {
    SetWidth(std::fabs(x2 - x1) + static_cast<float>(AspectRatio));
    SetHeight(1.0f);
    X = (x1 + x2) / 2.0f;
    Y = y1;
  }
}

void TLINE::Draw() {
  TGENBase2DSceneObject::Draw();
  if (Texture == 0) return;
  GfxPushMatrix();
  GfxTranslate(X, Y);
  if (Vertical()) {
    GfxUprightQuad(HalfWidth, HalfHeight);
  } else {
    const TQuadCorner corners[4] = {{-HalfWidth, HalfHeight, 0, 0},
                                    {HalfWidth, HalfHeight, 0, 1},
                                    {HalfWidth, -HalfHeight, 1, 1},
                                    {-HalfWidth, -HalfHeight, 1, 0}};
    GfxQuad(corners);
  }
  GfxPopMatrix();
}

// ---- growing lines -------------------------------------------------------------------------

void TField::StartLine(TLineDirection direction, float x, float y) {
  if (GameState.LineGrowing) return;  // a click while a line grows is dropped, not queued
  PlaySound("dstart");
  PlaySound("dgo", true);
  auto line = std::make_unique<TDET>(this, direction == TLineDirection::Horizontal, x, y);
  line->ComputeStops();
  GrowingLines.Append(line.get());
  FieldStore(*this).GrowingLines.push_back(std::move(line));
  GameState.LineGrowing = true;
}

TDET::TDET(TField* owner, bool horizontal, float x, float y)
    : Owner(owner), StartX(x), StartY(y), Horizontal(horizontal ? 1 : 0) {
  Texture = FindTexture("line2");
  if (horizontal) {
    SetHeight(1.0f);
    SetWidth(0.0f);
  } else {
    SetWidth(1.0f);
    SetHeight(0.0f);
  }
  X = x;
  Y = y;
}

void TDET::ComputeStops() {
  const float cx = X;
  const float cy = Y;
  if (Horizontal) {
    StopTopLeft = -35.0f;
    StopBottomRight = 35.0f;
  } else {
    StopTopLeft = 44.0f;
    StopBottomRight = -44.0f;
  }
  // Only lines across the path stop an end (parallel ones are ignored), and never at an edge
  // whose near side is already revealed: the line runs on through the revealed part.
  Owner->Lines.ForEach([&](const TLINE* line) {
    if (!Horizontal) {
      if (line->Vertical() || !(cx > line->X1 + kFieldShift && cx < line->X2 + kFieldShift)) return;
      if (line->Y1 > cy - 1.0f && line->Y1 < StopTopLeft &&
          !Owner->InRevealedRegion(cx - kFieldShift, line->Y1 - 1.0f)) {
        StopTopLeft = line->Y1;
      } else if (line->Y1 < cy + 1.0f && line->Y1 > StopBottomRight &&
                 !Owner->InRevealedRegion(cx - kFieldShift, line->Y1 + 1.0f)) {
        StopBottomRight = line->Y1;
      }
    } else {
      if (!line->Vertical() || !(cy > line->Y2 && cy < line->Y1)) return;
      if (line->X1 + kFieldShift < cx + 1.0f && line->X1 > StopTopLeft &&
          !Owner->InRevealedRegion(line->X1 + 1.0f, cy)) {
        StopTopLeft = line->X1;
      } else if (line->X1 + kFieldShift > cx - 1.0f && line->X1 < StopBottomRight &&
                 !Owner->InRevealedRegion(line->X1 - 1.0f, cy)) {
        StopBottomRight = line->X1;
      }
    }
  });
}

void TDET::Draw() {
  TGENBase2DSceneObject::Draw();
  if (Texture == 0) return;
  GfxPushMatrix();
  GfxTranslate(X, Y);
  const float left = -HalfWidth - ExtendLeft;
  const float right = HalfWidth + ExtendRight;
  const float top = HalfHeight + ExtendUp;
  const float bottom = -HalfHeight - ExtendDown;
  const TQuadCorner corners[4] = {
      {left, top, 0, 1}, {right, top, 1, 1}, {right, bottom, 1, 0}, {left, bottom, 0, 0}};
  GfxQuad(corners);
  GfxPopMatrix();
}

void TDET::Update(uint32_t elapsed) {
  if (Hit) {
    SprayAndDie();
    return;
  }
  // Completion waits for the frame after both ends arrived, so the balls get one more chance
  // to touch the full-length line first.
  if (FirstEndDone && SecondEndDone && Complete()) return;
  Grow(static_cast<float>(elapsed));
}

void TDET::SprayAndDie() {
  // The life was already taken by the ball that touched the line.
  if (Horizontal) {
    for (float v = X - ExtendLeft; v < X + ExtendRight; v += static_cast<float>(Random(5))) Spark(10, v, Y);
  } else {
    for (float v = Y - ExtendDown; v < Y + ExtendUp; v += static_cast<float>(Random(5))) Spark(10, X, v);
  }
  GameState.LineGrowing = false;
  State = kStateDead;
}

bool TDET::Complete() {
  GameState.LineGrowing = false;
  const TLINE* line = Horizontal ? AddLine(*Owner, StopTopLeft, Y, StopBottomRight, Y, /*atFront=*/true)
                                 : AddLine(*Owner, X - kFieldShift, StopTopLeft, X - kFieldShift,
                                           StopBottomRight, /*atFront=*/true);
  StopSound("dgo");
  PlaySound("ladd");
  State = kStateDead;
  // The capture may empty Lines (a won round) and with it the new line: copy its ends first.
  const float x1 = line->X1, y1 = line->Y1, x2 = line->X2, y2 = line->Y2;
  return Owner->CaptureRegions(x1, y1, x2, y2);
}

void TDET::Grow(float elapsed) {
  const float growth = elapsed * GameState.LineSpeed / 1000.0f;
  if (!Horizontal) {
    if (!FirstEndDone) ExtendUp += growth;
    Spark(6, X, Y + ExtendUp);
    if (!SecondEndDone) ExtendDown += growth;
    Spark(6, X, Y - ExtendDown);
    if (Y + ExtendUp >= StopTopLeft) {
      ExtendUp = StopTopLeft - Y;
      FirstEndDone = true;
    }
    if (Y - ExtendDown <= StopBottomRight) {
      ExtendDown = Y - StopBottomRight;
      SecondEndDone = true;
    }
  } else {
    // Horizontal ends are scaled so both directions look equally fast on screen.
    const float across = static_cast<float>(AspectRatio) * GameState.LineSpeed * elapsed / 1000.0f;
    if (!FirstEndDone) ExtendRight += across;
    Spark(6, X + ExtendRight, Y);
    if (!SecondEndDone) ExtendLeft += across;
    Spark(6, X - ExtendLeft, Y);
    if (X + ExtendRight >= StopBottomRight + kFieldShift) {
      ExtendRight = StopBottomRight + kFieldShift - X;
      FirstEndDone = true;
    }
    if (X - ExtendLeft <= StopTopLeft + kFieldShift) {
      ExtendLeft = X - StopTopLeft - kFieldShift;
      SecondEndDone = true;
    }
  }
}
