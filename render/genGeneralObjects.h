// The two general-purpose scene objects every screen uses.
#pragma once

#include "render/gen2DScene.h"

// A tiled background: one quad of 100 x 100 units always centred on the world origin, the
// texture repeated RepeatU times across and RepeatV times up.
class TBackGround : public TGENBase2DSceneObject {
 public:
  TBackGround(uint32_t texture, int32_t repeatU, int32_t repeatV);
  void Draw() override;
  void Update(uint32_t) override {}

  int32_t RepeatU;
  int32_t RepeatV;
};

// A textured rectangle centred on (X, Y), image upright.
class TStaticImage : public TGENBase2DSceneObject {
 public:
  TStaticImage(uint32_t texture, float x, float y, float width, float height);
  void Draw() override;
  void Update(uint32_t) override {}
};
