// Shared panel art: the glass panel and header bar of the info window, reused by the
// tutorial pictures that show those panels.
#pragma once

#include "common/image.h"
#include "common/palette.h"

namespace ag {

struct PanelStyle {
  float margin = 8;      // room left for the outer glow, pixels
  float radius = 18;
  float border = 2.5f;
  Rgba top = WithAlpha(Hex(0x0d1f52), 0.84f);
  Rgba bottom = WithAlpha(Hex(0x040a22), 0.9f);
  Rgba rim = pal::kTitleCyan;
  bool brackets = true;  // amber corner brackets
};

// A glass panel filling w x h pixels minus the margin.
Image GlassPanel(int w, int h, const PanelStyle& s);
// A rounded header bar (the info window's header) filling w x h pixels.
Image HeaderBar(int w, int h);

}  // namespace ag
