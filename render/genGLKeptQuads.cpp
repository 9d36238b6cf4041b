// The GL backend's kept opaque quads: a large opaque quad (a round's picture once it has
// faded in) drawn the same way frame after frame is filtered once, copied, and put back
// texel for texel, which llvmpipe does as a plain copy of its tiles.
#include <GL/gl.h>

#include <algorithm>

#include "render/genGLBackend.h"
#include "render/genSpriteClip.h"

namespace {
// Smaller quads cost less to draw than to keep: a copy each, and a pause of the driver while
// the first copy is taken.
constexpr int kSmallestKeptPixels = 128 * 128;
// Copies kept at once; each holds up to a window of pixels.
constexpr size_t kMostKeptQuads = 4;
}  // namespace

TGLBackend::TBackdropSource TGLBackend::CurrentSource(const TQuadCorner (&corners)[4]) const {
  TBackdropSource source;
  source.texture = bound_;
  source.color = color_;
  std::copy_n(corners, 4, source.corners);
  glGetFloatv(GL_MODELVIEW_MATRIX, source.modelView);
  glGetFloatv(GL_PROJECTION_MATRIX, source.projection);
  glGetIntegerv(GL_VIEWPORT, source.viewport);
  return source;
}

void TGLBackend::KeptQuad(const TQuadCorner (&corners)[4], float z) {
  const TBackdropSource source = CurrentSource(corners);
  for (TKeptQuad& kept : kept_quads_) {
    if (kept.z == z && kept.source == source) {
      kept.lastFrame = frame_;
      PutBackQuad(kept);
      return;
    }
  }
  SendQuad(corners, z);
  const auto same = [&](const std::pair<TBackdropSource, float>& drawn) {
    return drawn.second == z && drawn.first == source;
  };
  if (std::any_of(drawn_last_frame_.begin(), drawn_last_frame_.end(), same)) {
    if (KeptQuadRoom()) KeepQuad(source, z);
    return;
  }
  drawn_this_frame_.emplace_back(source, z);
}

bool TGLBackend::KeptQuadRoom() const {
  return kept_quads_.size() < kMostKeptQuads;
}

TGLBackend::TKeptQuad* TGLBackend::KeepQuad(const TBackdropSource& source, float z) {
  float clip[4][4];
  source.ClipCorners(clip);
  const TWindowFootprint footprint = WindowFootprint(clip, source.viewport);
  if (footprint.width * footprint.height < kSmallestKeptPixels) return nullptr;
  TKeptQuad kept;
  kept.source = source;
  kept.z = z;
  kept.x = footprint.x;
  kept.y = footprint.y;
  kept.width = footprint.width;
  kept.height = footprint.height;
  kept.lastFrame = frame_;
  GLuint name = 0;
  glGenTextures(1, &name);
  if (name == 0) return nullptr;
  kept.copy = name;
  glBindTexture(GL_TEXTURE_2D, name);
  while (glGetError() != GL_NO_ERROR) {
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // In the window's own layout, as the backdrop's copy (KeepBackdrop).
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kept.width, kept.height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  glReadBuffer(GL_BACK);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kept.x, kept.y, kept.width, kept.height);
  glBindTexture(GL_TEXTURE_2D, bound_);
  if (glGetError() != GL_NO_ERROR) {
    glDeleteTextures(1, &name);
    return nullptr;
  }
  kept_quads_.push_back(kept);
  return &kept_quads_.back();
}

void TGLBackend::KeptCopyCoords(const TKeptQuad& kept, float (&st)[4][2]) const {
  // The same corners under the same matrices cover the same pixels; each takes the texel
  // copied from where it stands (its centre lies half a texel inside that texel).
  float clip[4][4];
  kept.source.ClipCorners(clip);
  const TWindowFootprint footprint = WindowFootprint(clip, kept.source.viewport);
  for (int i = 0; i < 4; ++i) {
    st[i][0] = (footprint.corners[i][0] - static_cast<float>(kept.x)) / static_cast<float>(kept.width);
    st[i][1] = (footprint.corners[i][1] - static_cast<float>(kept.y)) / static_cast<float>(kept.height);
  }
}

TGLBackend::TKeptQuad* TGLBackend::KeptAtFullAlpha(TBackdropSource source, float z) {
  source.color = TColor{1, 1, 1, 1};
  for (TKeptQuad& kept : kept_quads_) {
    if (kept.z == z && kept.source == source) return &kept;
  }
  return nullptr;
}

void TGLBackend::PutBackQuad(const TKeptQuad& kept) {
  float st[4][2];
  KeptCopyCoords(kept, st);
  BeginTexelCopy(kept.copy);
  glBegin(GL_QUADS);
  for (int i = 0; i < 4; ++i) {
    glTexCoord2f(st[i][0], st[i][1]);
    glVertex3f(kept.source.corners[i].x, kept.source.corners[i].y, kept.z);
  }
  glEnd();
  EndTexelCopy();
}

void TGLBackend::BeginTexelCopy(uint32_t copy) {
  glBindTexture(GL_TEXTURE_2D, copy);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  programs_.Begin(TFragmentProgram::TexelCopy);
}

void TGLBackend::EndTexelCopy() {
  programs_.End();
  // Back to the fixed state every other draw relies on.
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glBindTexture(GL_TEXTURE_2D, bound_);
}

void TGLBackend::FrameDone() {
  SettleBackdrop();
  // The next frame leaves a hole where this one's large layer stood, if its backdrop too
  // comes back from the copy.
  hole_ = watching_hole_ ? next_hole_ : TPixelRect{};
  next_hole_ = TPixelRect{};
  watching_hole_ = false;
  ++frame_;
  // A copy the last frame did not use is let go: what it showed has changed or gone.
  for (TKeptQuad& kept : kept_quads_) {
    if (kept.lastFrame + 1 >= frame_) continue;
    const GLuint name = kept.copy;
    glDeleteTextures(1, &name);
    kept.copy = 0;
  }
  std::erase_if(kept_quads_, [](const TKeptQuad& kept) { return kept.copy == 0; });
  SettleLevels();
  drawn_last_frame_.swap(drawn_this_frame_);
  drawn_this_frame_.clear();
}

void TGLBackend::ForgetKeptQuads(uint32_t texture) {
  // GL may give the name to a new texture: a copy made from the old one would be wrong then.
  for (TKeptQuad& kept : kept_quads_) {
    if (kept.source.texture != texture) continue;
    const GLuint name = kept.copy;
    glDeleteTextures(1, &name);
    kept.copy = 0;
  }
  std::erase_if(kept_quads_, [](const TKeptQuad& kept) { return kept.copy == 0; });
  const auto drawnFrom = [texture](const std::pair<TBackdropSource, float>& drawn) {
    return drawn.first.texture == texture;
  };
  std::erase_if(drawn_last_frame_, drawnFrom);
  std::erase_if(drawn_this_frame_, drawnFrom);
}
