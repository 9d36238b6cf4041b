/*
 * Two scene objects drawn from one texture each: a backdrop whose corners are handed to the
 * backend as a backdrop, and an image translated to its position and drawn as an upright quad.
 */
#include "render/genGeneralObjects.h"

TBackGround::TBackGround(uint32_t texture, int32_t repeatU, int32_t repeatV)
    : RepeatU(repeatU), RepeatV(repeatV) {
  Texture = texture;
  X = 0.0f;
  Y = 0.0f;
  SetWidth(100.0f);
  SetHeight(100.0f);
}

void TBackGround::Draw() {
  TGENBase2DSceneObject::Draw();
  if (Texture == 0) return;
  const float u = static_cast<float>(RepeatU);
  const float v = static_cast<float>(RepeatV);
  // Texture coordinates run from 0 to the repeat counts, so RepeatU = 3 gives 0 to 3 across the
  // width; corners go top-left, top-right, bottom-right, bottom-left.
  const TQuadCorner corners[4] = {{-HalfWidth, HalfHeight, 0, v},
                                  {HalfWidth, HalfHeight, u, v},
                                  {HalfWidth, -HalfHeight, u, 0},
                                  {-HalfWidth, -HalfHeight, 0, 0}};
  // The same pixels every frame while nothing changes: the backend may copy them back.
  DrawBackend().Backdrop(corners);
}

TStaticImage::TStaticImage(uint32_t texture, float x, float y, float width, float height) {
  Texture = texture;
  X = x;
  Y = y;
  SetWidth(width);
  SetHeight(height);
}

void TStaticImage::Draw() {
  TGENBase2DSceneObject::Draw();
  if (Texture == 0) return;
  // Push and pop keep the translation from staying on the matrix for later draws.
  GfxPushMatrix();
  GfxTranslate(X, Y);
  GfxUprightQuad(HalfWidth, HalfHeight);
  GfxPopMatrix();
}
