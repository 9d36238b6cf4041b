// The drawing facade's OpenGL 1.1 backend: immediate-mode quads under the fixed state the
// renderer sets. The renderer installs it while its GL context is current.
#pragma once

#include "render/genDraw.h"

class TGLBackend : public TDrawBackend {
 public:
  // Generates a name, binds it, sets modulate, unpack alignment 1, linear filters and repeat
  // wrapping, and uploads through gluBuild2DMipmaps (any size; GLU rescales to powers of two).
  // The texture stays bound. 0 when GL gives no name or the upload fails.
  uint32_t CreateTexture(uint16_t width, uint16_t height, TPixelFormat format,
                         const uint8_t* pixels) override;
  void DeleteTexture(uint32_t id) override;
  void BindTexture(uint32_t id) override;
  void SetColor(const TColor& color) override;
  // The colour last set through this backend (what glColor holds), read without a GL query.
  TColor GetColor() const override { return color_; }
  void SetBlend(TBlendMode mode) override;
  void PushMatrix() override;
  void PopMatrix() override;
  void Translate(float x, float y, float z) override;
  void Rotate(float degrees) override;
  void Scale(float x, float y, float z) override;
  void Quad(const TQuadCorner (&corners)[4], float z) override;

 private:
  TColor color_;
};
