// The GL backend's hole in the kept backdrop. In a won round the picture covers most of the
// field: held, it is an opaque copy over the backdrop; fading in or out, it is blended over
// it. Either way the backdrop's pixels under it were written for nothing (held) or written
// and read back again (fading). The backdrop is put back around the pixels last frame's
// picture stood on, and inside them only if something else comes to draw there first; the
// picture then writes each of its pixels once, from the kept backdrop where it is faded.
#include <GL/gl.h>

#include <algorithm>

#include "render/genGLBackend.h"

namespace {
// A layer smaller than this is drawn over the backdrop as any quad is: the four passes
// around a hole cost more than they save.
constexpr long long kSmallestHole = 128 * 128;
}  // namespace

bool TGLBackend::LayerOverHole(const TQuadCorner (&corners)[4], float z) {
  // Opaque: its pixels owe nothing to what is under them. Faded: an untinted opaque texture
  // at some alpha over the backdrop alone, which the combiner can mix from the kept copy.
  const bool fromTexture = blend_ == TBlendMode::Alpha && opaque_.count(bound_) != 0;
  // Text and the like, with no hole to mind: nothing to work out.
  if (!fromTexture && !hole_owed_) return false;
  const TBackdropSource source = CurrentSource(corners);
  float clip[4][4];
  source.ClipCorners(clip);
  const TPixelRect footprint = FootprintPixels(WindowFootprint(clip, source.viewport));
  const TPixelRect inner = InnerPixels(clip, source.viewport);
  const bool sameView = std::equal(source.viewport, source.viewport + 4, backdrop_.viewport);
  const bool opaque = fromTexture && color_.a >= 1.0f;
  const bool faded = fromTexture && color_.a < 1.0f && color_.r == 1.0f && color_.g == 1.0f &&
                     color_.b == 1.0f && TwoUnits();
  const bool layer = sameView && inner.Area() >= kSmallestHole && (opaque || faded);
  if (hole_owed_ && layer && inner.Contains(hole_)) {
    hole_owed_ = false;
    next_hole_ = inner;
    if (opaque) return false;  // drawn as usual, over whatever the hole holds
    DrawFadedOverBackdrop(corners, z, clip);
    return true;
  }
  SettleHole(footprint);
  if (layer) next_hole_ = inner;
  return false;
}

void TGLBackend::SettleHole(const TPixelRect& footprint) {
  if (!hole_owed_ || !footprint.Meets(hole_)) return;
  hole_owed_ = false;
  PutBackBackdropIn(hole_);
}

void TGLBackend::SettleBackdrop() {
  DrawPendingBackdrop();
  if (hole_owed_) {
    hole_owed_ = false;
    PutBackBackdropIn(hole_);
  }
}

void TGLBackend::PutBackBackdropIn(const TPixelRect& rect) {
  if (rect.Empty()) return;
  glEnable(GL_SCISSOR_TEST);
  glScissor(rect.x0, rect.y0, rect.x1 - rect.x0, rect.y1 - rect.y0);
  PutBackBackdrop();
  glDisable(GL_SCISSOR_TEST);
}

void TGLBackend::PutBackBackdropAround(const TPixelRect& hole) {
  const int* view = backdrop_.viewport;
  const int left = view[0], bottom = view[1], right = view[0] + view[2], top = view[1] + view[3];
  const int x0 = std::clamp(hole.x0, left, right), x1 = std::clamp(hole.x1, left, right);
  const int y0 = std::clamp(hole.y0, bottom, top), y1 = std::clamp(hole.y1, bottom, top);
  // Below and above the hole across the whole view, then beside it.
  PutBackBackdropIn({left, bottom, right, y0});
  PutBackBackdropIn({left, y1, right, top});
  PutBackBackdropIn({left, y0, x0, y1});
  PutBackBackdropIn({x1, y0, right, y1});
}

void TGLBackend::DrawFadedOverBackdrop(const TQuadCorner (&corners)[4], float z, const float (&clip)[4][4]) {
  SetFragmentState(false, false);
  // Unit 0: the layer's texels in the colour (white at the layer's alpha), as always. Unit
  // 1: the kept backdrop, texel for pixel, mixed in by what alpha leaves, as blending would.
  glActiveTexture(GL_TEXTURE1);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, backdrop_copy_);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
  glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_INTERPOLATE);
  glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_PREVIOUS);
  glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
  glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, GL_TEXTURE);
  glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_COLOR);
  glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE2_RGB, GL_PREVIOUS);
  glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_RGB, GL_SRC_ALPHA);
  glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_REPLACE);
  glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_PREVIOUS);
  glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  glBegin(GL_QUADS);
  for (int i = 0; i < 4; ++i) {
    glMultiTexCoord2f(GL_TEXTURE0, corners[i].s, corners[i].t);
    glMultiTexCoord2f(GL_TEXTURE1, (clip[i][0] + 1.0f) / 2.0f, (clip[i][1] + 1.0f) / 2.0f);
    glVertex3f(corners[i].x, corners[i].y, z);
  }
  glEnd();
  // Back to one unit in the fixed state every other draw relies on.
  glActiveTexture(GL_TEXTURE1);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_TEXTURE_2D);
  glActiveTexture(GL_TEXTURE0);
}
