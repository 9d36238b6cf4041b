// Clip-space corners of batched sprites: the translate, the projection and the view test that
// leaves out sprites wholly outside the window.
#include <gtest/gtest.h>

#include "render/genSpriteClip.h"

namespace {

// The default scene's projection: -50..50 both ways onto -1..1.
TMatrix4 SceneProjection() {
  TMatrix4 p;
  p.m[0] = 0.02f;
  p.m[5] = 0.02f;
  p.m[10] = -1.0f;
  return p;
}

TEST(SpriteClip, ACornerLandsWhereTheTranslatedQuadWouldPutIt) {
  TMatrix4 modelView;
  modelView.m[0] = 2.0f;  // a caller's own scale and shift stay in force
  modelView.m[5] = 2.0f;
  modelView.m[12] = 5.0f;
  const TMatrix4 matrix = MultiplyMatrices(SceneProjection(), TranslatedMatrix(modelView, 10.0f, -4.0f));
  float clip[4];
  ClipPoint(matrix, -2.5f, 2.5f, clip);
  // x: (5 + 2 * (10 - 2.5)) * 0.02; y: 2 * (-4 + 2.5) * 0.02.
  EXPECT_FLOAT_EQ(clip[0], 0.4f);
  EXPECT_FLOAT_EQ(clip[1], -0.06f);
  EXPECT_FLOAT_EQ(clip[2], 0.0f);
  EXPECT_FLOAT_EQ(clip[3], 1.0f);
}

TEST(SpriteClip, OnlySpritesWhollyBeyondOneEdgeAreOutside) {
  struct TCase {
    float x, y;
    bool outside;
  } cases[] = {
      {0, 0, false}, {48, 0, false}, {-52, 10, false},  // inside, straddling an edge
      {53, 0, true}, {-53, 0, true}, {0, 53, true},    {0, -53, true}, {53, 53, true}, {52.4f, 0, false},
  };
  for (const TCase& c : cases) {
    const TMatrix4 matrix = MultiplyMatrices(SceneProjection(), TranslatedMatrix(TMatrix4{}, c.x, c.y));
    float corners[4][4];
    ClipPoint(matrix, -2.5f, 2.5f, corners[0]);
    ClipPoint(matrix, 2.5f, 2.5f, corners[1]);
    ClipPoint(matrix, 2.5f, -2.5f, corners[2]);
    ClipPoint(matrix, -2.5f, -2.5f, corners[3]);
    EXPECT_EQ(OutsideView(corners), c.outside) << c.x << ", " << c.y;
  }
}

}  // namespace
