// The GL backend's backdrop and the layer over it in one pass. A menu puts its background
// back from a copy and blends a slowly turning pattern over the whole view: two passes over
// every pixel, the second reading the frame. Texture unit 0 holds the copy, texel for pixel,
// unit 1 the pattern, and GL's combiner mixes them by the pattern's alpha as blending would;
// llvmpipe then writes each pixel once and reads nothing back, which halves the pattern's
// cost in the menus.
#include <GL/gl.h>

#include <algorithm>

#include "render/genGLBackend.h"
#include "render/genSpriteClip.h"

void TGLBackend::DrawPendingBackdrop() {
  if (!backdrop_pending_) return;
  backdrop_pending_ = false;
  // Where last frame's large layer stood the backdrop waits for that layer (LayerOverHole).
  watching_hole_ = true;
  if (hole_.Empty()) {
    PutBackBackdrop();
    return;
  }
  PutBackBackdropAround(hole_);
  hole_owed_ = true;
  drawn_while_owed_ = TPixelRect{};
}

bool TGLBackend::OverBackdrop(const TQuadCorner (&corners)[4], float z) {
  // The combiner mixes the texture's own colour: a tinted or faded layer, an alpha-only one
  // (its colour comes from the tint) and an opaque one (it hides the backdrop anyway) draw
  // as they always do.
  if (blend_ != TBlendMode::Alpha || bound_ == 0 || !(color_ == TColor{1, 1, 1, 1})) return false;
  if (opaque_.count(bound_) != 0 || alpha_only_.count(bound_) != 0) return false;
  const TBackdropSource source = CurrentSource(corners);
  if (!std::equal(source.viewport, source.viewport + 4, backdrop_.viewport)) return false;
  float clip[4][4];
  source.ClipCorners(clip);
  if (!WholeViewInside(clip) || !TwoUnits()) return false;
  backdrop_pending_ = false;

  SetFragmentState(false, false);
  MixOnSecondUnit(bound_, /*layerOnSecondUnit=*/true);
  glBindTexture(GL_TEXTURE_2D, backdrop_copy_);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  programs_.Begin(TFragmentProgram::LayerOverBackdrop);
  glBegin(GL_QUADS);
  for (int i = 0; i < 4; ++i) {
    // Where the corner lands in the view is where the copy holds the pixel under it; the
    // view is an affine image of the quad, so every pixel between reads its own texel.
    glMultiTexCoord2f(GL_TEXTURE0, (clip[i][0] + 1.0f) / 2.0f, (clip[i][1] + 1.0f) / 2.0f);
    glMultiTexCoord2f(GL_TEXTURE1, corners[i].s, corners[i].t);
    glVertex3f(corners[i].x, corners[i].y, z);
  }
  glEnd();
  programs_.End();
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  EndSecondUnit();
  glBindTexture(GL_TEXTURE_2D, bound_);
  return true;
}

void TGLBackend::MixOnSecondUnit(uint32_t texture, bool layerOnSecondUnit) {
  // layer * alpha + backdrop * (1 - alpha), the blend the layer would have been drawn with;
  // the layer is this unit's texture or what the first unit made of its own.
  const GLint layer = layerOnSecondUnit ? GL_TEXTURE : GL_PREVIOUS;
  const GLint backdrop = layerOnSecondUnit ? GL_PREVIOUS : GL_TEXTURE;
  glActiveTexture(GL_TEXTURE1);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
  glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_INTERPOLATE);
  glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, layer);
  glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
  glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, backdrop);
  glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_COLOR);
  glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE2_RGB, layer);
  glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_RGB, GL_SRC_ALPHA);
  glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_REPLACE);
  glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_PREVIOUS);
  glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
}

void TGLBackend::EndSecondUnit() {
  // Back to one unit in the fixed state every other draw relies on.
  glActiveTexture(GL_TEXTURE1);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_TEXTURE_2D);
  glActiveTexture(GL_TEXTURE0);
}
