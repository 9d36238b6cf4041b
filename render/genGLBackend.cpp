#include "render/genGLBackend.h"

#include <GL/gl.h>
#include <GL/glu.h>

uint32_t TGLBackend::CreateTexture(uint16_t width, uint16_t height, TPixelFormat format,
                                   const uint8_t* pixels) {
  if (width == 0 || height == 0 || !pixels) return 0;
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
  const bool rgba = format == TPixelFormat::RGBA;
  const GLint result = gluBuild2DMipmaps(GL_TEXTURE_2D, rgba ? GL_RGBA : 3, width, height,
                                         rgba ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE, pixels);
  if (result != 0) {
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

void TGLBackend::Quad(const TQuadCorner (&corners)[4], float z) {
  glBegin(GL_QUADS);
  for (const TQuadCorner& c : corners) {
    glTexCoord2f(c.s, c.t);
    glVertex3f(c.x, c.y, z);
  }
  glEnd();
}
