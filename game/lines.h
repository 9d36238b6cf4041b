// Splitting lines. TLINE is a finished line or a wall, in field units; TDET is the line that
// grows from the player's click, in scene units, until both ends meet a wall or a finished
// line. At most one TDET exists at a time (GameState.LineGrowing).
#pragma once

#include <cstdint>

#include "render/gen2DScene.h"

class TField;

class TLINE : public TGENBase2DSceneObject {
 public:
  // Ends in field units. Vertical when x1 = x2; the game always passes horizontal lines left
  // to right and vertical ones top to bottom, and the capture relies on that order. Texture
  // "line"; a vertical line is 1 wide, a horizontal one aspect (the field's aspect ratio) high
  // on screen.
  TLINE(float x1, float y1, float x2, float y2, float aspect);

  bool Vertical() const { return X1 == X2; }

  // Inside the field's shift. One vertical strip texture serves both directions: a horizontal
  // line maps it turned a quarter.
  void Draw() override;
  void Update(uint32_t) override {}

  float X1, Y1, X2, Y2;
};

class TDET : public TGENBase2DSceneObject {
 public:
  // TField::StartLine creates it at the click point (scene units), texture "line2".
  TDET(TField* owner, bool horizontal, float x, float y);

  // StartLine, once: where each end will stop, from the walls and the finished lines across
  // its path (field units; for a vertical line the y of the upper and lower stop, for a
  // horizontal one the x of the left and right stop).
  void ComputeStops();
  // After ComputeStops: the stops lie apart, so the line has a length to grow.
  bool HasLength() const;

  // After the field's other pieces, in scene units.
  void Draw() override;
  // The field's update, every frame, elapsed ticks: a hit line sprays sparks and dies; a line
  // whose ends both arrived in an earlier frame becomes a TLINE and triggers the capture;
  // otherwise both ends grow at 10 x LineSpeed units per second.
  void Update(uint32_t elapsed) override;

  TField* Owner;
  float ExtendRight = 0.0f;
  float ExtendUp = 0.0f;
  float ExtendLeft = 0.0f;
  float ExtendDown = 0.0f;
  float StopBottomRight = 0.0f;
  float StopTopLeft = 0.0f;
  bool FirstEndDone = false;   // upper end (vertical) or right end (horizontal) arrived
  bool SecondEndDone = false;  // lower or left end arrived
  float StartX;
  float StartY;
  uint8_t Horizontal;  // 0 vertical, 1 horizontal
  uint8_t Hit = 0;     // set by a ball that touched the line

 private:
  // A point of the field (field units) not yet revealed: an edge whose near side is open
  // stops an end.
  bool OpenBeside(float x, float y) const;
  void SprayAndDie();
  // True when the capture that followed won the round.
  bool Complete();
  void Grow(float elapsed);
};
