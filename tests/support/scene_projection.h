// The default scene's projection for render tests that work out clip-space corners.
#pragma once

#include "render/genSpriteClip.h"

// -50..50 scene units both ways onto -1..1.
inline TMatrix4 SceneProjection() {
  TMatrix4 p;
  p.m[0] = 0.02f;
  p.m[5] = 0.02f;
  p.m[10] = -1.0f;
  return p;
}
