/*
 * Every call updates the state a GL context would hold and, when keep_calls_ is set, is also
 * appended to the call log. Texture ids come from a counter starting at 1, and live_ lists those
 * not yet deleted. Quad records a snapshot of the current colour, blend, bound texture and matrix
 * depth. AdditiveSprites leaves its own state behind.
 */
#include "render/genRecordingBackend.h"

#include <algorithm>

uint32_t TRecordingBackend::CreateTexture(uint16_t width, uint16_t height, TPixelFormat, const uint8_t*) {
  // Ids only grow, so a deleted id is never handed out again and 0 never names a texture.
  const uint32_t id = next_texture_++;
  live_.push_back({id, width, height});
  // A new texture is bound on creation, so BoundTexture reports it afterwards.
  bound_ = id;
  TDrawCall call{TDrawCall::CreateTexture};
  call.texture = id;
  Record(call);
  return id;
}

void TRecordingBackend::DeleteTexture(uint32_t id) {
  live_.erase(std::remove_if(live_.begin(), live_.end(), [id](const Texture& t) { return t.id == id; }),
              live_.end());
  // Deleting the bound texture leaves nothing bound, so later quads record boundTexture 0.
  if (bound_ == id) bound_ = 0;
  TDrawCall call{TDrawCall::DeleteTexture};
  call.texture = id;
  Record(call);
}

void TRecordingBackend::BindTexture(uint32_t id) {
  bound_ = id;
  TDrawCall call{TDrawCall::Bind};
  call.texture = id;
  Record(call);
}

void TRecordingBackend::SetColor(const TColor& color) {
  color_ = color;
  TDrawCall call{TDrawCall::Color};
  call.color = color;
  Record(call);
}

void TRecordingBackend::SetBlend(TBlendMode mode) {
  blend_ = mode;
  TDrawCall call{TDrawCall::Blend};
  call.blend = mode;
  Record(call);
}

void TRecordingBackend::PushMatrix() {
  ++depth_;
  Record(TDrawCall{TDrawCall::Push});
}

void TRecordingBackend::PopMatrix() {
  --depth_;
  Record(TDrawCall{TDrawCall::Pop});
}

void TRecordingBackend::Translate(float x, float y, float z) {
  TDrawCall call{TDrawCall::Translate};
  call.x = x;
  call.y = y;
  call.z = z;
  Record(call);
}

void TRecordingBackend::Rotate(float degrees) {
  TDrawCall call{TDrawCall::Rotate};
  call.x = degrees;
  Record(call);
}

void TRecordingBackend::Scale(float x, float y, float z) {
  TDrawCall call{TDrawCall::Scale};
  call.x = x;
  call.y = y;
  call.z = z;
  Record(call);
}

void TRecordingBackend::Quad(const TQuadCorner (&corners)[4], float z) {
  TDrawCall call{TDrawCall::Quad};
  std::copy(std::begin(corners), std::end(corners), call.corners);
  call.z = z;
  // The state in effect is copied into the quad, so a test can check it without replaying earlier
  // calls.
  call.color = color_;
  call.blend = blend_;
  call.boundTexture = bound_;
  call.matrixDepth = depth_;
  Record(call);
}

void TRecordingBackend::AdditiveSprites(uint32_t texture, const TSprite* sprites, size_t count) {
  TDrawCall call{TDrawCall::Sprites};
  call.texture = texture;
  call.sprites.assign(sprites, sprites + count);
  call.matrixDepth = depth_;
  Record(call);
  // After the batch its texture stays bound and blending is back to Alpha, with no Bind or Blend
  // call logged.
  bound_ = texture;
  blend_ = TBlendMode::Alpha;
}

// Copies of the logged quads in order; empty when calls are not kept.
std::vector<TDrawCall> TRecordingBackend::Quads() const {
  std::vector<TDrawCall> quads;
  for (const TDrawCall& call : calls_) {
    if (call.kind == TDrawCall::Quad) quads.push_back(call);
  }
  return quads;
}

bool TRecordingBackend::IsLiveTexture(uint32_t id) const {
  return std::any_of(live_.begin(), live_.end(), [id](const Texture& t) { return t.id == id; });
}

std::pair<int, int> TRecordingBackend::TextureSize(uint32_t id) const {
  for (const Texture& t : live_) {
    if (t.id == id) return {t.width, t.height};
  }
  return {0, 0};
}
