// Clip-space corners of batched sprites and backdrops: the translate, the projection, the view
// test that leaves out sprites wholly outside the window and the one that lets a backdrop's
// copy stand in for it.
#include <gtest/gtest.h>

#include <cmath>

#include "render/genSpriteClip.h"
#include "support/scene_projection.h"

namespace {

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

// A backdrop's copy may stand in for it only when the quad alone decides every pixel of the
// view: upright, reaching every edge, no perspective (CoversView). A layer may be mixed with
// the backdrop in one pass when it covers every pixel of the view, turned or not
// (WholeViewInside).
TEST(SpriteClip, OnlyAnUprightQuadOverTheWholeViewCoversItAndAnyConvexOneMayHoldTheView) {
  struct TCase {
    const char* what;
    float corners[4][2];  // scene units, under the scene's projection
    float rotate;         // degrees, about the origin
    bool covers, inside;
  } cases[] = {
      {"the background, exactly the view", {{-50, 50}, {50, 50}, {50, -50}, {-50, -50}}, 0, true, true},
      {"corners in another order", {{50, -50}, {-50, -50}, {-50, 50}, {50, 50}}, 0, true, true},
      {"the other way round", {{-50, 50}, {-50, -50}, {50, -50}, {50, 50}}, 0, true, true},
      {"larger than the view", {{-80, 60}, {51, 60}, {51, -75}, {-80, -75}}, 0, true, true},
      {"one edge short", {{-50, 50}, {49.5f, 50}, {49.5f, -50}, {-50, -50}}, 0, false, false},
      {"the field only", {{-35, 44}, {35, 44}, {35, -44}, {-35, -44}}, 0, false, false},
      {"the menus' pattern, turned a little", {{-75, 75}, {75, 75}, {75, -75}, {-75, -75}}, 10, false, true},
      {"the menus' pattern, turned halfway", {{-75, 75}, {75, 75}, {75, -75}, {-75, -75}}, 45, false, true},
      {"the view's size, turned", {{-50, 50}, {50, 50}, {50, -50}, {-50, -50}}, 10, false, false},
      {"not a rectangle", {{-60, 60}, {60, 60}, {70, -60}, {-60, -60}}, 0, false, true},
      {"two corners alike", {{-60, 60}, {60, 60}, {60, -60}, {60, -60}}, 0, false, false},
      {"crossed over", {{-60, 60}, {60, -60}, {60, 60}, {-60, -60}}, 0, false, false},
      {"folded in", {{-80, 80}, {80, 80}, {0, 60}, {-80, -80}}, 0, false, false},
  };
  for (const TCase& c : cases) {
    TMatrix4 modelView;
    const float radians = c.rotate * 3.14159265f / 180.0f;
    modelView.m[0] = std::cos(radians);
    modelView.m[1] = std::sin(radians);
    modelView.m[4] = -std::sin(radians);
    modelView.m[5] = std::cos(radians);
    const TMatrix4 matrix = MultiplyMatrices(SceneProjection(), modelView);
    float clip[4][4];
    for (int i = 0; i < 4; ++i) ClipPoint(matrix, c.corners[i][0], c.corners[i][1], clip[i]);
    EXPECT_EQ(CoversView(clip), c.covers) << c.what;
    EXPECT_EQ(WholeViewInside(clip), c.inside) << c.what;
  }
  // A perspective divide other than 1 is never taken for a flat copy.
  float perspective[4][4] = {{-2, 2, 0, 2}, {2, 2, 0, 2}, {2, -2, 0, 2}, {-2, -2, 0, 2}};
  EXPECT_FALSE(CoversView(perspective));
  EXPECT_FALSE(WholeViewInside(perspective));
}

// The window pixels a kept quad's copy takes: every pixel its corners' bounding box touches,
// within the viewport, and where each corner lands.
TEST(SpriteClip, AFootprintIsThePixelsOfTheViewportTheBoundingBoxTouches) {
  const int viewport[4] = {10, 20, 1000, 500};
  struct TCase {
    const char* what;
    float left, bottom, right, top;  // clip space
    int x, y, width, height;
  } cases[] = {
      {"the whole view", -1, -1, 1, 1, 10, 20, 1000, 500},
      {"the middle half", -0.5f, -0.5f, 0.5f, 0.5f, 260, 145, 500, 250},
      {"fractional edges round outwards", -0.5001f, -0.5f, 0.5001f, 0.5f, 259, 145, 502, 250},
      {"beyond the view, clamped", -3, -0.5f, 0.5f, 4, 10, 145, 750, 375},
      {"wholly beyond the right edge", 1.5f, -1, 2, 1, 0, 0, 0, 0},
  };
  for (const TCase& c : cases) {
    const float clip[4][4] = {
        {c.left, c.top, 0, 1}, {c.right, c.top, 0, 1}, {c.right, c.bottom, 0, 1}, {c.left, c.bottom, 0, 1}};
    const TWindowFootprint footprint = WindowFootprint(clip, viewport);
    EXPECT_EQ(footprint.x, c.x) << c.what;
    EXPECT_EQ(footprint.y, c.y) << c.what;
    EXPECT_EQ(footprint.width, c.width) << c.what;
    EXPECT_EQ(footprint.height, c.height) << c.what;
  }
  const float middle[4][4] = {
      {-0.5f, 0.5f, 0, 1}, {0.5f, 0.5f, 0, 1}, {0.5f, -0.5f, 0, 1}, {-0.5f, -0.5f, 0, 1}};
  const TWindowFootprint footprint = WindowFootprint(middle, viewport);
  EXPECT_FLOAT_EQ(footprint.corners[0][0], 260.0f);
  EXPECT_FLOAT_EQ(footprint.corners[0][1], 395.0f);
  EXPECT_FLOAT_EQ(footprint.corners[2][0], 760.0f);
  EXPECT_FLOAT_EQ(footprint.corners[2][1], 145.0f);
  // Behind the eye or not a number: nothing.
  const float behind[4][4] = {{0, 0, 0, 1}, {1, 0, 0, 1}, {1, 1, 0, 0}, {0, 1, 0, 1}};
  EXPECT_EQ(WindowFootprint(behind, viewport).width, 0);
  const float broken[4][4] = {{NAN, 0, 0, 1}, {1, 0, 0, 1}, {1, 1, 0, 1}, {0, 1, 0, 1}};
  EXPECT_EQ(WindowFootprint(broken, viewport).width, 0);
}

// The hole a large layer leaves in the kept backdrop must be drawn by that layer whatever the
// driver's rule for pixels on an edge: only pixels a whole pixel inside an upright quad count.
TEST(SpriteClip, AnUprightQuadsInnerPixelsLieAWholePixelInsideItsEdges) {
  const int viewport[4] = {10, 20, 1000, 500};
  struct TCase {
    const char* what;
    float corners[4][2];  // clip space
    TPixelRect inner;
  } cases[] = {
      {"edges on pixel borders",
       {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}},
       {261, 146, 759, 394}},
      {"edges inside pixels",
       {{-0.499f, 0.5f}, {0.499f, 0.5f}, {0.499f, -0.5f}, {-0.499f, -0.5f}},
       {262, 146, 758, 394}},
      {"corners in the other order",
       {{0.5f, -0.5f}, {-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}},
       {261, 146, 759, 394}},
      {"beyond the view, clamped", {{-3, 4}, {0.5f, 4}, {0.5f, -0.5f}, {-3, -0.5f}}, {10, 146, 759, 520}},
      {"far beyond it",
       {{-1e30f, 1e30f}, {1e30f, 1e30f}, {1e30f, -1e30f}, {-1e30f, -1e30f}},
       {10, 20, 1010, 520}},
      {"turned", {{0, 0.5f}, {0.5f, 0}, {0, -0.5f}, {-0.5f, 0}}, {}},
      {"two pixels wide", {{0, 0.5f}, {0.004f, 0.5f}, {0.004f, -0.5f}, {0, -0.5f}}, {}},
      {"wholly outside", {{1.5f, 1}, {2, 1}, {2, -1}, {1.5f, -1}}, {}},
  };
  for (const TCase& c : cases) {
    float clip[4][4];
    for (int i = 0; i < 4; ++i) {
      clip[i][0] = c.corners[i][0];
      clip[i][1] = c.corners[i][1];
      clip[i][2] = 0;
      clip[i][3] = 1;
    }
    const TPixelRect inner = InnerPixels(clip, viewport);
    EXPECT_EQ(inner.x0, c.inner.x0) << c.what;
    EXPECT_EQ(inner.y0, c.inner.y0) << c.what;
    EXPECT_EQ(inner.x1, c.inner.x1) << c.what;
    EXPECT_EQ(inner.y1, c.inner.y1) << c.what;
  }
}

}  // namespace
