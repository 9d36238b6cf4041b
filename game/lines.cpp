#include "game/lines.h"

#include <algorithm>
#include <cmath>

#include "engine/genRandom.h"
#include "game/field_geometry.h"
#include "game/field_store.h"
#include "game/game_scene.h"
#include "game/particles.h"
#include "render/genTextures.h"
#include "sound/genSounds.h"

namespace {
void Spark(int life, float x, float y) {
  if (GameParticles) GameParticles->EmitSpark(life, x, y);
}

// The field in field units; a point outside it is never open.
bool InsideField(float x, float y) {
  return x > kFieldLeft && x < kFieldRight && y > kFieldBottom && y < kFieldTop;
}
}  // namespace

// ---- finished lines ------------------------------------------------------------------------

TLINE::TLINE(float x1, float y1, float x2, float y2, float aspect) : X1(x1), Y1(y1), X2(x2), Y2(y2) {
  Texture = FindTexture("line");
  if (Vertical()) {
    SetWidth(1.0f);
    SetHeight(std::fabs(y2 - y1) + 1.0f);
    X = x1;
    Y = (y1 + y2) / 2.0f;
  } else {
    SetWidth(std::fabs(x2 - x1) + aspect);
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
  // Only a click inside the field has an area to split, and a line whose stops meet (a
  // click on a line across its path) would have no length: neither makes a line.
  if (!InsideField(x - kFieldShift, y)) return;
  auto line = std::make_unique<TDET>(this, direction == TLineDirection::Horizontal, x, y);
  line->ComputeStops();
  if (!line->HasLength()) return;
  PlaySound("dstart");
  PlaySound("dgo", true);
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

bool TDET::OpenBeside(float x, float y) const {
  return InsideField(x, y) && !Owner->InRevealedRegion(x, y);
}

void TDET::ComputeStops() {
  const float fx = X - kFieldShift;  // the click in field units
  const float fy = Y;
  if (Horizontal) {
    StopTopLeft = kFieldLeft;
    StopBottomRight = kFieldRight;
  } else {
    StopTopLeft = kFieldTop;
    StopBottomRight = kFieldBottom;
  }
  // Only lines across the path stop an end (parallel ones are ignored), each on the side of
  // the click it lies on, so the line stays in the area that holds the click. An edge whose
  // near side is already revealed does not stop the line: it runs on through the revealed
  // part. The near side is probed one unit off the edge, but never past the click, which
  // the field's mouse has already found open: in a thin area the probe would otherwise land
  // in the margin of the region beyond, and the line would leave its area.
  Owner->Lines.ForEach([&](const TLINE* line) {
    if (!Horizontal) {
      if (line->Vertical() || !(fx > line->X1 && fx < line->X2)) return;
      const float edge = line->Y1;
      if (edge == fy) {
        StopTopLeft = StopBottomRight = edge;  // clicked on the line: nothing to grow
      } else if (edge > fy && edge < StopTopLeft && OpenBeside(fx, std::max(edge - 1.0f, fy))) {
        StopTopLeft = edge;
      } else if (edge < fy && edge > StopBottomRight && OpenBeside(fx, std::min(edge + 1.0f, fy))) {
        StopBottomRight = edge;
      }
    } else {
      if (!line->Vertical() || !(fy > line->Y2 && fy < line->Y1)) return;
      const float edge = line->X1;
      if (edge == fx) {
        StopTopLeft = StopBottomRight = edge;
      } else if (edge < fx && edge > StopTopLeft && OpenBeside(std::min(edge + 1.0f, fx), fy)) {
        StopTopLeft = edge;
      } else if (edge > fx && edge < StopBottomRight && OpenBeside(std::max(edge - 1.0f, fx), fy)) {
        StopBottomRight = edge;
      }
    }
  });
}

bool TDET::HasLength() const {
  return Horizontal ? StopTopLeft < StopBottomRight : StopTopLeft > StopBottomRight;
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
    const float across = Owner->Aspect() * GameState.LineSpeed * elapsed / 1000.0f;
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
