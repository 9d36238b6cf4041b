#include "app/desktop_fullscreen.h"

#include <algorithm>
#include <cmath>

#include "app/genWindow.h"
#include "engine/genSettings.h"
#include "engine/genUtils.h"
#include "platform/platform.h"

namespace {

constexpr const char* kChoiceKey = "genDesktopFullScreen";

bool g_on = false;
TViewRect g_view;
int g_client_height = 0;

bool Switch(TGENWindow& window, bool on) {
  if (!window.Handle || !PlatformSetDesktopFullScreen(window.Handle, on)) {
    LogLine(on ? "Full screen refused, staying in the window..." : "Leaving full screen failed...");
    return false;
  }
  g_on = on;
  // Leaving also ends a full screen in a switched display mode: the window it becomes is an
  // ordinary one.
  if (!on) window.Params.FullScreen = false;
  LogLine(on ? "Full screen at desktop size..." : "Back to the window...");
  return true;
}

}  // namespace

TViewRect LetterboxView(int clientWidth, int clientHeight, int designWidth, int designHeight) {
  if (clientWidth <= 0 || clientHeight <= 0 || designWidth <= 0 || designHeight <= 0) {
    return {0, 0, clientWidth, clientHeight};
  }
  // Compared in integers, so an exact fit has no bar at all.
  const int64_t wide = static_cast<int64_t>(clientWidth) * designHeight;
  const int64_t tall = static_cast<int64_t>(clientHeight) * designWidth;
  TViewRect view{0, 0, clientWidth, clientHeight};
  if (wide > tall) {
    view.Width = static_cast<int>(tall / designHeight);
    view.X = (clientWidth - view.Width) / 2;
  } else if (wide < tall) {
    view.Height = static_cast<int>(wide / designWidth);
    view.Y = (clientHeight - view.Height) / 2;
  }
  return view;
}

bool ToggleDesktopFullScreen(TGENWindow& window) {
  const bool on = !(g_on || (window.Handle && PlatformWindowIsFullScreen(window.Handle)));
  if (!Switch(window, on)) return false;
  PutSetting(MakeIntegerSetting(kChoiceKey, on ? 1 : 0));
  return true;
}

bool ApplyStoredFullScreenChoice(TGENWindow& window) {
  if (window.Params.FullScreen || GetSettingFlag(kChoiceKey, 0) == 0) return false;
  return Switch(window, true);
}

bool DesktopFullScreenOn() {
  return g_on;
}

void ReshapeScene(TGEN2DRender& render, int clientWidth, int clientHeight) {
  g_client_height = clientHeight;
  g_view = g_on ? LetterboxView(clientWidth, clientHeight, GENSettings.WindowWidth, GENSettings.WindowHeight)
                : TViewRect{0, 0, clientWidth, clientHeight};
  render.ReshapeView(g_view, clientWidth, clientHeight);
}

void ClientToScenePixel(int32_t& x, int32_t& y) {
  if (!g_on || g_view.Width <= 0 || g_view.Height <= 0) return;
  // Client rows count from the top, GL's from the bottom.
  const int top = g_client_height - (g_view.Y + g_view.Height);
  x = static_cast<int32_t>(
      std::lround(static_cast<double>(x - g_view.X) * GENSettings.WindowWidth / g_view.Width));
  y = static_cast<int32_t>(
      std::lround(static_cast<double>(y - top) * GENSettings.WindowHeight / g_view.Height));
}
