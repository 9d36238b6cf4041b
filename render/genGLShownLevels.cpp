// The GL backend's smaller levels: a blended quad shown smaller than half its texture (the
// menus' logo at 640 x 480 is 1024 texels on 288 pixels, their text a third of its font) is drawn
// from a level halved as often as it stays at least as large as shown (genTextureLevels.h).
// The levels are made the first time a quad needs them, in the texture itself, and GL's base
// level picks the one sampled; the filters stay linear, so GL never mixes two levels.
#include <GL/gl.h>

#include <algorithm>

#include "render/genGLBackend.h"
#include "render/genSpriteClip.h"
#include "render/genTextureLevels.h"

void TGLBackend::ShowLevelFor(const TQuadCorner (&corners)[4]) {
  const auto found = levels_.find(bound_);
  if (found == levels_.end()) return;
  TTextureLevels& levels = found->second;
  float clip[4][4];
  const TBackdropSource source = CurrentSource(corners);
  source.ClipCorners(clip);
  const TWindowFootprint footprint = WindowFootprint(clip, source.viewport);
  const float shrunk = TexelsPerPixel(footprint.corners, corners, levels.width, levels.height);
  const int needed = ShownLevel(shrunk, levels.width, levels.height);
  levels.thisFrame = std::min(levels.thisFrame, needed);
  // Never smaller than this quad needs (a quad growing from one frame to the next).
  const int level = std::min(needed, levels.lastFrame);
  if (level == levels.base) return;
  if (level > levels.built && (!BaseLevels() || !BuildLevels(levels, level))) {
    // A driver that cannot give the texels back or take a level is not asked again; the
    // texture is drawn at its full size from then on, so no later quad is magnified.
    ShowFullLevel(bound_);
    levels_.erase(bound_);
    return;
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, level);
  levels.base = level;
}

bool TGLBackend::BuildLevels(TTextureLevels& levels, int level) {
  const bool alpha = alpha_only_.count(bound_) != 0;
  const GLint internal = alpha ? GL_ALPHA8 : GL_RGBA;
  const GLenum format = alpha ? GL_ALPHA : GL_RGBA;
  const int channels = alpha ? 1 : 4;
  const auto side = [](int length, int halvings) { return std::max(1, length >> halvings); };
  int width = side(levels.width, levels.built), height = side(levels.height, levels.built);
  std::vector<uint8_t> texels(static_cast<size_t>(width) * static_cast<size_t>(height) *
                              static_cast<size_t>(channels));
  while (glGetError() != GL_NO_ERROR) {
  }
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, levels.built, format, GL_UNSIGNED_BYTE, texels.data());
  if (glGetError() != GL_NO_ERROR) return false;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int next = levels.built + 1; next <= level; ++next) {
    texels = HalvedLevel(texels.data(), width, height, channels);
    width = side(levels.width, next);
    height = side(levels.height, next);
    glTexImage2D(GL_TEXTURE_2D, next, internal, width, height, 0, format, GL_UNSIGNED_BYTE, texels.data());
    if (glGetError() != GL_NO_ERROR) return false;
    levels.built = next;
  }
  return true;
}

void TGLBackend::ShowFullLevel(uint32_t texture) {
  const auto found = levels_.find(texture);
  if (found == levels_.end() || found->second.base == 0) return;
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
  found->second.base = 0;
}

void TGLBackend::SettleLevels() {
  for (auto& [texture, levels] : levels_) {
    if (levels.thisFrame == TTextureLevels::kUnshown) continue;
    levels.lastFrame = levels.thisFrame;
    levels.thisFrame = TTextureLevels::kUnshown;
  }
}
