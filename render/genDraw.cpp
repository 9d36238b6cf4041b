#include "render/genDraw.h"

#include "render/genRecordingBackend.h"

double AspectRatio = 0.75;

namespace {
// Before the renderer exists (and in tests) drawing goes nowhere but keeps consistent state.
TRecordingBackend& BuiltInBackend() {
  static TRecordingBackend backend(/*keepCalls=*/false);
  return backend;
}
TDrawBackend* g_backend = nullptr;
}  // namespace

TDrawBackend& DrawBackend() {
  return g_backend ? *g_backend : BuiltInBackend();
}

void SetDrawBackend(TDrawBackend* backend) {
  g_backend = backend;
}

void GfxUprightQuad(float hw, float hh) {
  const TQuadCorner corners[4] = {{-hw, hh, 0, 1}, {hw, hh, 1, 1}, {hw, -hh, 1, 0}, {-hw, -hh, 0, 0}};
  GfxQuad(corners);
}
