// A drawing backend without a display: it keeps the state a GL context would (bound texture,
// colour, blend mode, matrix depth) and, when asked, a log of every call. Tests install one
// to check what a Draw did; it also serves as the backend before the renderer exists.
#pragma once

#include <string>
#include <vector>

#include "render/genDraw.h"

struct TDrawCall {
  enum Kind {
    CreateTexture,
    DeleteTexture,
    Bind,
    Color,
    Blend,
    Push,
    Pop,
    Translate,
    Rotate,
    Scale,
    Quad,
    Sprites
  };
  explicit TDrawCall(Kind k) : kind(k) {}
  Kind kind;
  uint32_t texture = 0;  // Bind, CreateTexture, DeleteTexture, Sprites
  TColor color;          // Color; for Quad the colour in effect
  TBlendMode blend = TBlendMode::Alpha;
  float x = 0, y = 0, z = 0;     // Translate, Scale; Rotate uses x for degrees
  TQuadCorner corners[4];        // Quad
  uint32_t boundTexture = 0;     // Quad: the texture bound when it was drawn
  int matrixDepth = 0;           // Quad: push depth when it was drawn
  std::vector<TSprite> sprites;  // Sprites, in the order given
};

class TRecordingBackend : public TDrawBackend {
 public:
  explicit TRecordingBackend(bool keepCalls = true) : keep_calls_(keepCalls) {}

  uint32_t CreateTexture(uint16_t width, uint16_t height, TPixelFormat format,
                         const uint8_t* pixels) override;
  void DeleteTexture(uint32_t id) override;
  void BindTexture(uint32_t id) override;
  void SetColor(const TColor& color) override;
  TColor GetColor() const override { return color_; }
  void SetBlend(TBlendMode mode) override;
  void PushMatrix() override;
  void PopMatrix() override;
  void Translate(float x, float y, float z) override;
  void Rotate(float degrees) override;
  void Scale(float x, float y, float z) override;
  void Quad(const TQuadCorner (&corners)[4], float z) override;
  void AdditiveSprites(uint32_t texture, const TSprite* sprites, size_t count) override;

  const std::vector<TDrawCall>& Calls() const { return calls_; }
  std::vector<TDrawCall> Quads() const;
  void ClearCalls() { calls_.clear(); }

  uint32_t BoundTexture() const { return bound_; }
  TBlendMode Blend() const { return blend_; }
  int MatrixDepth() const { return depth_; }
  // Textures created and not deleted yet.
  int LiveTextures() const { return static_cast<int>(live_.size()); }
  bool IsLiveTexture(uint32_t id) const;
  // Size of a live texture (0,0 if unknown).
  std::pair<int, int> TextureSize(uint32_t id) const;

 private:
  void Record(const TDrawCall& call) {
    if (keep_calls_) calls_.push_back(call);
  }
  struct Texture {
    uint32_t id;
    int width, height;
  };
  bool keep_calls_;
  std::vector<TDrawCall> calls_;
  std::vector<Texture> live_;
  uint32_t next_texture_ = 1;
  uint32_t bound_ = 0;
  TColor color_;
  TBlendMode blend_ = TBlendMode::Alpha;
  int depth_ = 0;
};
