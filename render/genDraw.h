// The drawing facade: every Draw of the game and the screens reaches the renderer through
// these few calls. The real backend calls OpenGL 1.1; a recording backend lets tests see what
// a Draw did without a display. This header is free of GL so game code can include it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// Client height divided by client width, recomputed by every reshape. Horizontal sizes that
// must look as long as vertical ones are multiplied by it.
extern double AspectRatio;

struct TColor {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  bool operator==(const TColor&) const = default;
};

enum class TBlendMode : uint8_t {
  Alpha,     // source alpha, one minus source alpha (the fixed state)
  Additive,  // one, one (particles)
};

enum class TPixelFormat : uint8_t { RGB, RGBA };

// A decoded picture, as CreateTexture takes it.
struct TImage {
  int Width = 0;
  int Height = 0;
  TPixelFormat Format = TPixelFormat::RGB;
  std::vector<uint8_t> Pixels;  // Width x Height pixels, bottom row first, no row padding
  int BytesPerPixel() const { return Format == TPixelFormat::RGBA ? 4 : 3; }
};

// One corner of a quad: position in the current units and its texture coordinate.
struct TQuadCorner {
  float x = 0, y = 0, s = 0, t = 0;
};

// A sprite of a batch: the upright textured rectangle of half sizes hw, hh around (x, y) in
// the current units, in its own colour. It shows the texture from inset to 1 - inset both ways
// (0: all of it), so a glow whose rim is black can be drawn only as large as it looks.
struct TSprite {
  float x = 0, y = 0, hw = 0, hh = 0;
  TColor color;
  float inset = 0;
};

// The picture of a texture whose upload waits for its first use; false when it cannot be had.
using TTexturePixels = std::function<bool(TImage& image)>;

class TDrawBackend {
 public:
  virtual ~TDrawBackend() = default;
  // A texture name now and its pixels when it is first bound, so a texture nothing draws
  // never takes the driver's memory; one whose pixels cannot be had then shows nothing. This
  // default fills it at once. 0 on failure.
  virtual uint32_t DeferredTexture(TTexturePixels pixels) {
    TImage image;
    if (!pixels(image)) return 0;
    return CreateTexture(static_cast<uint16_t>(image.Width), static_cast<uint16_t>(image.Height), image.Format,
                         image.Pixels.data());
  }
  // Uploads a pixel buffer (rows bottom first, tightly packed) with the fixed texture
  // parameters; returns the new texture name (never 0 on success, 0 on failure).
  virtual uint32_t CreateTexture(uint16_t width, uint16_t height, TPixelFormat format,
                                 const uint8_t* pixels) = 0;
  virtual void DeleteTexture(uint32_t id) = 0;
  virtual void BindTexture(uint32_t id) = 0;
  virtual void SetColor(const TColor& color) = 0;
  virtual TColor GetColor() const = 0;
  virtual void SetBlend(TBlendMode mode) = 0;
  virtual void PushMatrix() = 0;
  virtual void PopMatrix() = 0;
  virtual void Translate(float x, float y, float z) = 0;
  // Degrees about the z axis.
  virtual void Rotate(float degrees) = 0;
  virtual void Scale(float x, float y, float z) = 0;
  // One quad at depth z, corners in the given order.
  virtual void Quad(const TQuadCorner (&corners)[4], float z) = 0;
  // Sprites of one texture added to what is under them (source one, destination one), in the
  // given order, in one call. Afterwards texture is bound, the blend function is back to
  // source alpha, one minus source alpha, and the colour is left undefined (the caller sets
  // it). What drawing each one with a translate and an upright quad shows, up to the odd
  // edge pixel one colour level off.
  virtual void AdditiveSprites(uint32_t texture, const TSprite* sprites, size_t count) = 0;
  // A quad that covers the whole view, drawn first in a frame (a scene's background). It shows
  // what Quad would. A backend may keep a copy of the pixels it left and, while nothing that
  // shapes them has changed, put the copy back instead of drawing it again.
  virtual void Backdrop(const TQuadCorner (&corners)[4]) { Quad(corners, 0.0f); }
};

// The backend all drawing goes through. Until the renderer installs the GL backend this is a
// recording backend, so game code can run in tests without any set-up.
TDrawBackend& DrawBackend();
// Installs a backend (nullptr restores the built-in recording one). The caller owns it.
void SetDrawBackend(TDrawBackend* backend);

// Short forms used by every Draw.
inline void GfxBindTexture(uint32_t id) {
  DrawBackend().BindTexture(id);
}
inline void GfxSetColor(const TColor& c) {
  DrawBackend().SetColor(c);
}
inline void GfxSetColor(float r, float g, float b, float a) {
  DrawBackend().SetColor({r, g, b, a});
}
inline TColor GfxGetColor() {
  return DrawBackend().GetColor();
}
inline void GfxSetBlend(TBlendMode mode) {
  DrawBackend().SetBlend(mode);
}
inline void GfxPushMatrix() {
  DrawBackend().PushMatrix();
}
inline void GfxPopMatrix() {
  DrawBackend().PopMatrix();
}
inline void GfxTranslate(float x, float y, float z = 0.0f) {
  DrawBackend().Translate(x, y, z);
}
inline void GfxRotate(float degrees) {
  DrawBackend().Rotate(degrees);
}
inline void GfxScale(float x, float y, float z = 1.0f) {
  DrawBackend().Scale(x, y, z);
}
inline void GfxQuad(const TQuadCorner (&corners)[4], float z = 0.0f) {
  DrawBackend().Quad(corners, z);
}

// The common textured quad of half sizes hw, hh around the current origin, texture upright:
// (0,1) top-left, (1,1) top-right, (1,0) bottom-right, (0,0) bottom-left.
void GfxUprightQuad(float hw, float hh);
