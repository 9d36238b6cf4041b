// The drawing facade's OpenGL 1.1 backend: immediate-mode quads under the fixed state the
// renderer sets. The renderer installs it while its GL context is current.
#pragma once

#include <unordered_set>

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
  // drops every fragment), or black under additive blending (it adds nothing). An opaque
  // texture at colour alpha 1 is drawn with blending and the alpha test off: the same pixels,
  // and llvmpipe then neither reads the frame under it nor draws what it covers.
  void Quad(const TQuadCorner (&corners)[4], float z) override;
  // One bind, one blend switch and one primitive for all sprites, under the current matrix
  // (no state changes between sprites); black ones and ones wholly outside the view are left
  // out. The alpha test is off for the run when the texture is black wherever it is clear.
  void AdditiveSprites(uint32_t texture, const TSprite* sprites, size_t count) override;
  // An opaque backdrop (an opaque texture, colour alpha 1, alpha blending, an upright quad
  // over the whole view) is drawn once and copied into a texture of the view's size; while
  // the texture, colour, corners, matrices and viewport stay the same, later frames put those
  // pixels back texel for texel (nearest, clamped, the texture's colour alone, no blending)
  // instead of filtering, tinting and blending the quad again. llvmpipe copies such a quad
  // as it is into a tile nothing else is drawn on, and shades it cheaply elsewhere. Anything
  // else is a Quad.
  void Backdrop(const TQuadCorner (&corners)[4]) override;

 private:
  // What the kept copy of a backdrop was drawn from.
  struct TBackdropSource {
    uint32_t texture = 0;
    TColor color;
    TQuadCorner corners[4];
    float modelView[16] = {};
    float projection[16] = {};
    int viewport[4] = {};
    bool operator==(const TBackdropSource&) const;
  };
  bool Invisible(const TColor& color) const;
  // CreateTexture's upload, without the bookkeeping.
  uint32_t Upload(uint16_t width, uint16_t height, TPixelFormat format, const uint8_t* pixels);
  bool OpaqueBackdrop(const TBackdropSource& source) const;
  void KeepBackdrop(const TBackdropSource& source);
  void PutBackBackdrop();
  // A new texture of one level with the fixed parameters, left bound; 0 on failure.
  uint32_t UploadLevel(int internal, int width, int height, unsigned source, const uint8_t* pixels);

  TColor color_;
  TBlendMode blend_ = TBlendMode::Alpha;
  uint32_t bound_ = 0;
  // Blending and the alpha test are on (the renderer's fixed state) or both off, for a quad
  // whose pixels replace what is under it anyway.
  void SetBlending(bool on);

  bool blending_ = true;
  // Textures whose every texel is opaque (no alpha, or alpha 255 throughout).
  std::unordered_set<uint32_t> opaque_;
  // Textures with alpha whose texels of alpha 0 are all black.
  std::unordered_set<uint32_t> black_where_clear_;
  // The kept backdrop: its copy (0 until the first), the copy's size, what it shows.
  uint32_t backdrop_copy_ = 0;
  int backdrop_width_ = 0, backdrop_height_ = 0;
  bool backdrop_kept_ = false;
  TBackdropSource backdrop_;
};
