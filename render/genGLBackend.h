// The drawing facade's OpenGL 1.1 backend: immediate-mode quads under the fixed state the
// renderer sets. The renderer installs it while its GL context is current.
#pragma once

#include "render/genDraw.h"

class TGLBackend : public TDrawBackend {
 public:
  // Generates a name, binds it, sets modulate, unpack alignment 1, linear filters and repeat
  // wrapping, and uploads one level: a power-of-two image as it is (the linear filters never
  // sample another level), any other size as the first level gluBuild2DMipmaps makes of it
  // (GLU rescales it to powers of two). The texture stays bound. 0 when GL gives no name or
  // the upload fails.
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
  // Nothing is sent for a quad that cannot change a pixel: colour alpha 0 (the alpha test
  // drops every fragment), or black under additive blending (it adds nothing).
  void Quad(const TQuadCorner (&corners)[4], float z) override;
  // One bind, one blend switch and one primitive for all sprites, under the current matrix
  // (no state changes between sprites); black ones and ones wholly outside the view are left
  // out.
  void AdditiveSprites(uint32_t texture, const TSprite* sprites, size_t count) override;

 private:
  bool Invisible(const TColor& color) const;
  // A new texture of one level with the fixed parameters, left bound; 0 on failure.
  uint32_t UploadLevel(int internal, int width, int height, unsigned source, const uint8_t* pixels);

  TColor color_;
  TBlendMode blend_ = TBlendMode::Alpha;
};
