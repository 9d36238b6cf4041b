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
  // A faded layer's edge pixels lie outside the hole; the pass from the kept backdrop would
  // also wipe out whatever was drawn there since the backdrop went back.
  const bool alone = opaque || !drawn_while_owed_.Meets(footprint);
  if (hole_owed_ && layer && alone && inner.Contains(hole_)) {
    hole_owed_ = false;
    next_hole_ = inner;
    if (opaque) return false;  // drawn as usual, over whatever the hole holds
    DrawFadedOverBackdrop(corners, z, clip, HeldCopy(source, z));
    return true;
  }
  // Anything else that draws where the hole is has the backdrop put back there first.
  if (hole_owed_ && footprint.Meets(hole_)) {
    PutBackHole();
  } else if (hole_owed_) {
    drawn_while_owed_ = drawn_while_owed_.Joined(footprint);
  }
  if (layer) next_hole_ = inner;
  return false;
}

TGLBackend::TKeptQuad* TGLBackend::HeldCopy(const TBackdropSource& source, float z) {
  if (TKeptQuad* held = KeptAtFullAlpha(source, z)) return held;
  // A picture fading in has not been held yet: it is drawn once at full alpha where it will
  // stand and copied (the pass over the hole overwrites those pixels next), so the rest of
  // its fade, and its hold, read the copy instead of filtering the picture again.
  if (!KeptQuadRoom()) return nullptr;
  TBackdropSource held = source;
  held.color = TColor{1, 1, 1, 1};
  SetFragmentState(false, false);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  SendQuad(source.corners, z);
  glColor4f(color_.r, color_.g, color_.b, color_.a);
  return KeepQuad(held, z);
}

void TGLBackend::PutBackHole() {
  hole_owed_ = false;
  PutBackBackdropIn(hole_);
}

void TGLBackend::SettleBackdrop() {
  DrawPendingBackdrop();
  if (hole_owed_) PutBackHole();
}

void TGLBackend::PutBackBackdropIn(const TPixelRect& rect) {
  if (rect.Empty()) return;
  glEnable(GL_SCISSOR_TEST);
  glScissor(rect.x0, rect.y0, rect.x1 - rect.x0, rect.y1 - rect.y0);
  PutBackBackdrop();
  glDisable(GL_SCISSOR_TEST);
}

void TGLBackend::PutBackBackdropAround(const TPixelRect& hole) {
  // The hole lies inside the view (InnerPixels keeps to the viewport, the same as the
  // backdrop's). Below and above it across the whole view, then beside it.
  const int* view = backdrop_.viewport;
  const int left = view[0], bottom = view[1], right = view[0] + view[2], top = view[1] + view[3];
  PutBackBackdropIn({left, bottom, right, hole.y0});
  PutBackBackdropIn({left, hole.y1, right, top});
  PutBackBackdropIn({left, hole.y0, hole.x0, hole.y1});
  PutBackBackdropIn({hole.x1, hole.y0, right, hole.y1});
}

void TGLBackend::DrawFadedOverBackdrop(const TQuadCorner (&corners)[4], float z, const float (&clip)[4][4],
                                       TKeptQuad* held) {
  SetFragmentState(false, false);
  // Unit 0: the layer's texels in the colour (white at the layer's alpha), as always; a
  // picture fading out after its hold has them filtered already in the copy of its held
  // pixels. Unit 1: the kept backdrop, texel for pixel, mixed in by what alpha leaves, as
  // blending would.
  float st[4][2];
  for (int i = 0; i < 4; ++i) {
    st[i][0] = corners[i].s;
    st[i][1] = corners[i].t;
  }
  if (held) {
    held->lastFrame = frame_;
    KeptCopyCoords(*held, st);
    glBindTexture(GL_TEXTURE_2D, held->copy);
  }
  MixOnSecondUnit(backdrop_copy_, /*layerOnSecondUnit=*/false);
  glBegin(GL_QUADS);
  for (int i = 0; i < 4; ++i) {
    glMultiTexCoord2f(GL_TEXTURE0, st[i][0], st[i][1]);
    glMultiTexCoord2f(GL_TEXTURE1, (clip[i][0] + 1.0f) / 2.0f, (clip[i][1] + 1.0f) / 2.0f);
    glVertex3f(corners[i].x, corners[i].y, z);
  }
  glEnd();
  EndSecondUnit();
  glBindTexture(GL_TEXTURE_2D, bound_);
}
