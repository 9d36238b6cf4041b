// TFreePart: a revealed rectangle of the field (field units), through which the round's
// picture fades in. A won round leaves one region covering the whole field: it fades the
// whole picture in, holds it with a sparkling border, fades it out and asks for the next one.
#pragma once

#include <cstdint>

#include "render/gen2DScene.h"

class TField;

class TFreePart : public TGENBase2DSceneObject {
 public:
  // TField::AddRegion; the texture is the round's picture at this moment (0 when none).
  TFreePart(TField* owner, float left, float top, float right, float bottom);

  // Inside the field's shift: the region's part of the picture at opacity Alpha.
  void Draw() override;
  // The field's update, every frame, elapsed ticks: fade in over one second and then count as
  // revealed (Complete); the whole field also sparkles, holds and fades out, then raises
  // GameState.NextPictureRequested.
  void Update(uint32_t elapsed) override;

  TField* Owner;
  bool WholeField;
  bool FadingOut = false;
  bool Complete = false;
  float Left, Top, Right, Bottom;
  float Alpha = 0.0f;  // above 1 is drawn as 1

 private:
  void SparkleBorder();
};
