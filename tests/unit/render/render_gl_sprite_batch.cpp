// What the GL backend's sprite batch and quads hand the driver. The GL entry points it calls are
// defined here, so this test executable links these stand-ins instead of the driver's; they
// record the vertices and count the state changes. No display is needed.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>
#include <utility>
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
  bool blend = true, alphaTest = true;            // the renderer's fixed state
  std::vector<std::pair<bool, bool>> quadStates;  // blend, alpha test at each glBegin
  GLuint nextName = 1;
  GLint uploadedFormat = 0;  // the internal format and texels of the last upload
  std::vector<uint8_t> uploaded;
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
  gl.quadStates.push_back({gl.blend, gl.alphaTest});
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
void glEnable(GLenum cap) {
  if (cap == GL_BLEND) gl.blend = true;
  if (cap == GL_ALPHA_TEST) gl.alphaTest = true;
}
void glDisable(GLenum cap) {
  if (cap == GL_BLEND) gl.blend = false;
  if (cap == GL_ALPHA_TEST) gl.alphaTest = false;
}
// Texture uploads: names handed out in turn, every call succeeds, a power-of-two size is
// uploaded as it is.
void glGenTextures(GLsizei, GLuint* names) {
  *names = gl.nextName++;
}
void glGetIntegerv(GLenum, GLint* value) {
  *value = 4096;
}
GLenum glGetError() {
  return GL_NO_ERROR;
}
void glTexEnvi(GLenum, GLenum, GLint) {}
void glTexParameteri(GLenum, GLenum, GLint) {}
void glPixelStorei(GLenum, GLint) {}
void glTexImage2D(GLenum, GLint, GLint internal, GLsizei width, GLsizei height, GLint, GLenum source, GLenum,
                  const void* pixels) {
  const size_t channels = source == GL_RGBA ? 4 : source == GL_RGB ? 3 : 1;
  const auto* bytes = static_cast<const uint8_t*>(pixels);
  gl.uploadedFormat = internal;
  gl.uploaded.assign(bytes, bytes + static_cast<size_t>(width) * static_cast<size_t>(height) * channels);
}
void glDeleteTextures(GLsizei, const GLuint*) {}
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

// A texture of 2 x 2 texels of one alpha each, colour where alpha is not 0 (or everywhere).
uint32_t Upload(TGLBackend& backend, std::initializer_list<uint8_t> alphas, bool colourWhereClear = false) {
  std::vector<uint8_t> texels;
  for (uint8_t a : alphas) {
    const uint8_t c = (a != 0 || colourWhereClear) ? 200 : 0;
    texels.insert(texels.end(), {c, c, c, a});
  }
  return backend.CreateTexture(2, 2, TPixelFormat::RGBA, texels.data());
}

// Blending and the alpha test change no pixel of an opaque texture at full alpha; they are
// off for such a quad alone and back on for whatever follows it.
TEST_F(GLSpriteBatch, OnlyOpaqueQuadsAtFullAlphaAreDrawnWithoutBlending) {
  const uint32_t opaque = Upload(backend, {255, 255, 255, 255});
  const uint32_t soft = Upload(backend, {255, 255, 254, 255});
  const TQuadCorner corners[4] = {{-1, 1, 0, 1}, {1, 1, 1, 1}, {1, -1, 1, 0}, {-1, -1, 0, 0}};
  struct TCase {
    uint32_t texture;
    float alpha;
    TBlendMode blend;
    bool blended;
  } cases[] = {
      {opaque, 1.0f, TBlendMode::Alpha, false}, {soft, 1.0f, TBlendMode::Alpha, true},
      {opaque, 0.5f, TBlendMode::Alpha, true},  {opaque, 1.0f, TBlendMode::Additive, true},
      {opaque, 1.0f, TBlendMode::Alpha, false}, {0, 1.0f, TBlendMode::Alpha, true},
  };
  for (const TCase& c : cases) {
    gl.quadStates.clear();
    backend.BindTexture(c.texture);
    backend.SetColor({1, 1, 1, c.alpha});
    backend.SetBlend(c.blend);
    backend.Quad(corners, 0);
    ASSERT_EQ(gl.quadStates.size(), 1u);
    EXPECT_EQ(gl.quadStates[0].first, c.blended) << "texture " << c.texture << ", alpha " << c.alpha;
    EXPECT_EQ(gl.quadStates[0].second, c.blended) << "texture " << c.texture << ", alpha " << c.alpha;
  }
  // A sprite run after an opaque quad blends again.
  backend.SetBlend(TBlendMode::Alpha);
  backend.SetColor({1, 1, 1, 1});
  backend.BindTexture(opaque);
  backend.Quad(corners, 0);
  const TSprite sprite{0, 0, 2, 2, TColor{1, 1, 1, 1}};
  gl.quadStates.clear();
  backend.AdditiveSprites(soft, &sprite, 1);
  ASSERT_EQ(gl.quadStates.size(), 1u);
  EXPECT_TRUE(gl.quadStates[0].first);
}

// Under additive blending a clear texel adds its colour unless the alpha test drops it: the
// test is off for a run only when every clear texel of its texture is black, and on again
// after the run.
TEST_F(GLSpriteBatch, TheAlphaTestIsOffOnlyForRunsOfTexturesBlackWhereClear) {
  const uint32_t glow = Upload(backend, {0, 255, 128, 0});
  const uint32_t tinted = Upload(backend, {0, 255, 128, 0}, /*colourWhereClear=*/true);
  const TSprite sprite{0, 0, 2, 2, TColor{1, 1, 1, 1}};
  for (const auto& [texture, testOn] : {std::pair{glow, false}, std::pair{tinted, true}}) {
    gl.quadStates.clear();
    backend.AdditiveSprites(texture, &sprite, 1);
    ASSERT_EQ(gl.quadStates.size(), 1u);
    EXPECT_EQ(gl.quadStates[0].second, testOn) << "texture " << texture;
    EXPECT_TRUE(gl.alphaTest) << "texture " << texture;
  }
}

// A texture white in every texel (the fonts) says everything with its alpha: it goes up as an
// alpha-only texture, a quarter of the memory, and samples to the same tinted colour. One texel
// a shade off white keeps the whole texture in colour.
TEST_F(GLSpriteBatch, OnlyTexturesWhiteInEveryTexelGoUpAsAlphaAlone) {
  struct TCase {
    std::vector<uint8_t> texels;
    TPixelFormat format;
    GLint internal;
  } cases[] = {
      {{255, 255, 255, 0, 255, 255, 255, 90, 255, 255, 255, 200, 255, 255, 255, 255},
       TPixelFormat::RGBA,
       GL_ALPHA8},
      {{255, 255, 255, 0, 255, 255, 255, 90, 255, 254, 255, 200, 255, 255, 255, 255},
       TPixelFormat::RGBA,
       GL_RGBA},
      {{0, 0, 0, 0, 255, 255, 255, 90, 255, 255, 255, 200, 255, 255, 255, 255}, TPixelFormat::RGBA, GL_RGBA},
      {{255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255}, TPixelFormat::RGB, 3},
  };
  for (const TCase& c : cases) {
    EXPECT_NE(backend.CreateTexture(2, 2, c.format, c.texels.data()), 0u);
    EXPECT_EQ(gl.uploadedFormat, c.internal);
    const std::vector<uint8_t> expected =
        c.internal == GL_ALPHA8 ? std::vector<uint8_t>{0, 90, 200, 255} : c.texels;
    EXPECT_EQ(gl.uploaded, expected);
  }
}

}  // namespace
