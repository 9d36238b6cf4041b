// What the GL backend's sprite batch hands the driver. The GL entry points it calls are
// defined here, so this test executable links these stand-ins instead of the driver's; they
// record the vertices and count the state changes. No display is needed.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "render/genGLBackend.h"

namespace {

struct TRecordedVertex {
  float x, y, s, t;
  TColor colour;
};

struct TGLRecord {
  int begins = 0;
  int ends = 0;
  int matrixChanges = 0;  // pushes, pops, translates
  bool inPrimitive = false;
  bool callOutsidePrimitive = true;  // begin/end properly paired and never nested
  GLuint bound = 0;
  GLenum blendSource = 0, blendDestination = 0;
  TColor colour;
  float s = 0, t = 0;
  std::vector<TRecordedVertex> vertices;
};

TGLRecord gl;

}  // namespace

// The stand-ins, with GL's own signatures. The scene's projection (-50..50 both ways onto
// -1..1) and an identity model-view are what the batch reads back.
extern "C" {
void glGetFloatv(GLenum name, GLfloat* m) {
  for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
  if (name == GL_PROJECTION_MATRIX) {
    m[0] = 0.02f;
    m[5] = 0.02f;
    m[10] = -1.0f;
  }
}
void glBindTexture(GLenum, GLuint texture) {
  gl.bound = texture;
}
void glBlendFunc(GLenum source, GLenum destination) {
  gl.blendSource = source;
  gl.blendDestination = destination;
}
void glBegin(GLenum) {
  if (gl.inPrimitive) gl.callOutsidePrimitive = false;
  gl.inPrimitive = true;
  ++gl.begins;
}
void glEnd() {
  if (!gl.inPrimitive) gl.callOutsidePrimitive = false;
  gl.inPrimitive = false;
  ++gl.ends;
}
void glPushMatrix() {
  ++gl.matrixChanges;
}
void glPopMatrix() {
  ++gl.matrixChanges;
}
void glTranslatef(GLfloat, GLfloat, GLfloat) {
  ++gl.matrixChanges;
}
void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
  gl.colour = TColor{r, g, b, a};
}
void glTexCoord2f(GLfloat s, GLfloat t) {
  gl.s = s;
  gl.t = t;
}
void glVertex3f(GLfloat x, GLfloat y, GLfloat) {
  if (!gl.inPrimitive) gl.callOutsidePrimitive = false;
  gl.vertices.push_back({x, y, gl.s, gl.t, gl.colour});
}
}

namespace {

class GLSpriteBatch : public ::testing::Test {
 protected:
  void SetUp() override { gl = TGLRecord{}; }
  TGLBackend backend;
};

// A translate per sprite made the driver keep a block of its memory for every sprite until
// the frame was drawn, so a frame of a few thousand sparks held over 100 MB. However many
// sprites a run holds, it costs the driver one primitive and no matrix change.
TEST_F(GLSpriteBatch, ARunOfSpritesIsOnePrimitiveWithNoMatrixChangePerSprite) {
  for (const size_t count : {size_t{1}, size_t{40}, size_t{3000}}) {
    gl = TGLRecord{};
    std::vector<TSprite> sprites(count);
    for (size_t i = 0; i < count; ++i) {
      const float f = static_cast<float>(i);
      sprites[i] = TSprite{f * 0.03f - 45.0f, 40.0f - f * 0.025f, 2.5f, 2.5f, TColor{1, 0.5f, 0.25f, 1}};
    }
    backend.AdditiveSprites(7, sprites.data(), sprites.size());
    EXPECT_EQ(gl.vertices.size(), 4 * count) << count << " sprites";
    EXPECT_LE(gl.begins, 1) << count << " sprites";
    EXPECT_EQ(gl.begins, gl.ends) << count << " sprites";
    EXPECT_TRUE(gl.callOutsidePrimitive) << count << " sprites";
    EXPECT_EQ(gl.matrixChanges, 0) << count << " sprites";
    EXPECT_EQ(gl.bound, 7u);
    EXPECT_EQ(gl.blendSource, static_cast<GLenum>(GL_SRC_ALPHA));
    EXPECT_EQ(gl.blendDestination, static_cast<GLenum>(GL_ONE_MINUS_SRC_ALPHA));
  }
}

// Each sprite that can show is an upright quad around its centre, in its own colour, its
// picture the right way up; black ones (they add nothing), clear ones and ones wholly
// outside the view are left out.
TEST_F(GLSpriteBatch, EachVisibleSpriteIsAnUprightQuadAroundItsCentreInItsColour) {
  const TColor orange{1, 0.5f, 0, 1}, grey{0.3f, 0.3f, 0.3f, 0.5f};
  const TSprite sprites[] = {
      {10, -5, 2, 3, orange},
      {0, 0, 3, 3, TColor{0, 0, 0, 1}},  // black
      {0, 0, 3, 3, TColor{1, 1, 1, 0}},  // clear
      {60, 0, 2, 2, orange},             // wholly beyond the right edge
      {49, -49, 2.5f, 1.5f, grey},       // straddles a corner: kept
  };
  backend.AdditiveSprites(3, sprites, std::size(sprites));
  struct TCorner {
    float x, y, s, t;
  };
  const TCorner first[4] = {{8, -2, 0, 1}, {12, -2, 1, 1}, {12, -8, 1, 0}, {8, -8, 0, 0}};
  const TCorner last[4] = {
      {46.5f, -47.5f, 0, 1}, {51.5f, -47.5f, 1, 1}, {51.5f, -50.5f, 1, 0}, {46.5f, -50.5f, 0, 0}};
  ASSERT_EQ(gl.vertices.size(), 8u);
  for (int i = 0; i < 4; ++i) {
    const TRecordedVertex& a = gl.vertices[i];
    EXPECT_FLOAT_EQ(a.x, first[i].x);
    EXPECT_FLOAT_EQ(a.y, first[i].y);
    EXPECT_EQ(a.s, first[i].s);
    EXPECT_EQ(a.t, first[i].t);
    EXPECT_EQ(a.colour.g, orange.g);
    const TRecordedVertex& b = gl.vertices[4 + i];
    EXPECT_FLOAT_EQ(b.x, last[i].x);
    EXPECT_FLOAT_EQ(b.y, last[i].y);
    EXPECT_EQ(b.s, last[i].s);
    EXPECT_EQ(b.t, last[i].t);
    EXPECT_EQ(b.colour.a, grey.a);
    EXPECT_EQ(b.colour.r, grey.r);
  }
}

}  // namespace
