#include "render/genGLBackend.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <vector>

#include "render/genSpriteClip.h"

namespace {

bool PowerOfTwo(uint16_t n) {
  return n != 0 && (n & (n - 1)) == 0;
}

// A size GLU's mipmap builder would upload unchanged as its first level: powers of two the
// driver takes (GLU shrinks larger ones).
bool UploadsAsItIs(uint16_t width, uint16_t height) {
  if (!PowerOfTwo(width) || !PowerOfTwo(height)) return false;
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  return width <= largest && height <= largest;
}

}  // namespace

uint32_t TGLBackend::CreateTexture(uint16_t width, uint16_t height, TPixelFormat format,
                                   const uint8_t* pixels) {
  if (width == 0 || height == 0 || !pixels) return 0;
  const bool rgba = format == TPixelFormat::RGBA;
  const GLint internal = rgba ? GL_RGBA : 3;
  const GLenum source = rgba ? GL_RGBA : GL_RGB;
  // Both filters are linear, so no level below the first is ever sampled. A power-of-two
  // image is that first level as it is, and goes up alone: the two 1024 x 1024 fonts then
  // cost a third less memory and no halving at start.
  if (UploadsAsItIs(width, height)) return UploadLevel(internal, width, height, source, pixels);
  // Other sizes go through GLU, which rescales them to a power of two; its first level is
  // read back (exactly as stored) and kept alone in a texture of its own, so the mip chain
  // GLU built does not stay in memory and every texel sampled is the one sampled before.
  GLuint built = 0;
  glGenTextures(1, &built);
  if (built == 0) return 0;
  glBindTexture(GL_TEXTURE_2D, built);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (gluBuild2DMipmaps(GL_TEXTURE_2D, internal, width, height, source, GL_UNSIGNED_BYTE, pixels) != 0) {
    glDeleteTextures(1, &built);
    return 0;
  }
  GLint scaledWidth = 0, scaledHeight = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &scaledWidth);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &scaledHeight);
  std::vector<uint8_t> level(static_cast<size_t>(scaledWidth) * static_cast<size_t>(scaledHeight) *
                             (rgba ? 4 : 3));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, source, GL_UNSIGNED_BYTE, level.data());
  glDeleteTextures(1, &built);
  return UploadLevel(internal, scaledWidth, scaledHeight, source, level.data());
}

uint32_t TGLBackend::UploadLevel(int internal, int width, int height, unsigned source,
                                 const uint8_t* pixels) {
  GLuint id = 0;
  glGenTextures(1, &id);
  if (id == 0) return 0;
  glBindTexture(GL_TEXTURE_2D, id);
  // Every texture is tinted and faded by the current colour, and tiles when its coordinates
  // run past 1 (the backgrounds repeat theirs).
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  while (glGetError() != GL_NO_ERROR) {
  }
  glTexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, source, GL_UNSIGNED_BYTE, pixels);
  if (glGetError() != GL_NO_ERROR) {
    glDeleteTextures(1, &id);
    return 0;
  }
  return id;
}

void TGLBackend::DeleteTexture(uint32_t id) {
  const GLuint name = id;
  if (name != 0) glDeleteTextures(1, &name);
}

void TGLBackend::BindTexture(uint32_t id) {
  glBindTexture(GL_TEXTURE_2D, id);
}

void TGLBackend::SetColor(const TColor& color) {
  color_ = color;
  glColor4f(color.r, color.g, color.b, color.a);
}

void TGLBackend::SetBlend(TBlendMode mode) {
  blend_ = mode;
  if (mode == TBlendMode::Additive) {
    glBlendFunc(GL_ONE, GL_ONE);
  } else {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
}

void TGLBackend::PushMatrix() {
  glPushMatrix();
}

void TGLBackend::PopMatrix() {
  glPopMatrix();
}

void TGLBackend::Translate(float x, float y, float z) {
  glTranslatef(x, y, z);
}

void TGLBackend::Rotate(float degrees) {
  glRotatef(degrees, 0.0f, 0.0f, 1.0f);
}

void TGLBackend::Scale(float x, float y, float z) {
  glScalef(x, y, z);
}

bool TGLBackend::Invisible(const TColor& color) const {
  // GL clamps colours to 0..1, so anything at or below 0 is 0.
  if (color.a <= 0.0f) return true;
  return blend_ == TBlendMode::Additive && color.r <= 0.0f && color.g <= 0.0f && color.b <= 0.0f;
}

void TGLBackend::Quad(const TQuadCorner (&corners)[4], float z) {
  if (Invisible(color_)) return;
  glBegin(GL_QUADS);
  for (const TQuadCorner& c : corners) {
    glTexCoord2f(c.s, c.t);
    glVertex3f(c.x, c.y, z);
  }
  glEnd();
}

void TGLBackend::AdditiveSprites(uint32_t texture, const TSprite* sprites, size_t count) {
  TMatrix4 modelView, projection;
  glGetFloatv(GL_MODELVIEW_MATRIX, modelView.m);
  glGetFloatv(GL_PROJECTION_MATRIX, projection.m);
  const TMatrix4 toClip = MultiplyMatrices(projection, modelView);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBlendFunc(GL_ONE, GL_ONE);
  blend_ = TBlendMode::Additive;
  // The whole run is one primitive under one matrix: each corner is the sprite's centre plus
  // its half size, worked out here. A translate per sprite made the driver keep a fresh block
  // of about 64 KB for every sprite until the frame was drawn, so the frame with the most
  // sparks set the process's memory high-water mark (1,700 sparks of a won round's border,
  // over 100 MB). Corners summed here instead of by the driver's matrix may put the odd edge
  // pixel of a spark one colour level off; nothing else changes.
  glBegin(GL_QUADS);
  for (size_t i = 0; i < count; ++i) {
    const TSprite& sprite = sprites[i];
    if (Invisible(sprite.color)) continue;
    const float left = sprite.x - sprite.hw, right = sprite.x + sprite.hw;
    const float top = sprite.y + sprite.hh, bottom = sprite.y - sprite.hh;
    // The corners as the driver gets them, under the run's one matrix.
    float corners[4][4];
    ClipPoint(toClip, left, top, corners[0]);
    ClipPoint(toClip, right, top, corners[1]);
    ClipPoint(toClip, right, bottom, corners[2]);
    ClipPoint(toClip, left, bottom, corners[3]);
    if (OutsideView(corners)) continue;
    glColor4f(sprite.color.r, sprite.color.g, sprite.color.b, sprite.color.a);
    glTexCoord2f(0, 1);
    glVertex3f(left, top, 0.0f);
    glTexCoord2f(1, 1);
    glVertex3f(right, top, 0.0f);
    glTexCoord2f(1, 0);
    glVertex3f(right, bottom, 0.0f);
    glTexCoord2f(0, 0);
    glVertex3f(left, bottom, 0.0f);
  }
  glEnd();
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  blend_ = TBlendMode::Alpha;
}
