#include "app/desktop_fullscreen.h"

#include <algorithm>
#include <cmath>

#include "app/genWindow.h"
#include "engine/genSettings.h"
#include "engine/genUtils.h"
#include "platform/platform.h"
#include "platform/platform_window.h"

namespace {

constexpr const char* kChoiceKey = "genDesktopFullScreen";
constexpr const char* kLastWidthKey = "genLastWindowWidth";
constexpr const char* kLastHeightKey = "genLastWindowHeight";
// A stored size below this is a mistake in the file, not a window anyone can play in.
constexpr int kSmallestWindow = 160;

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

void StoreWindowSizeAtExit(const TGENWindow& window) {
  if (!window.Handle || g_on || window.Params.FullScreen || PlatformWindowIsFullScreen(window.Handle)) return;
  int width = 0, height = 0;
  PlatformWindowClientSize(window.Handle, width, height);
  if (width < kSmallestWindow || height < kSmallestWindow) return;
  // A window never resized leaves the file as it was.
  const bool stored = GetSettingInt(kLastWidthKey, 0) > 0;
  if (!stored && width == GENSettings.WindowWidth && height == GENSettings.WindowHeight) return;
  PutSetting(MakeIntegerSetting(kLastWidthKey, width));
  PutSetting(MakeIntegerSetting(kLastHeightKey, height));
}

void WindowSizeToOpen(int& width, int& height) {
  const int32_t lastWidth = GetSettingInt(kLastWidthKey, 0);
  const int32_t lastHeight = GetSettingInt(kLastHeightKey, 0);
  if (lastWidth < kSmallestWindow || lastHeight < kSmallestWindow || lastWidth > 16384 || lastHeight > 16384)
    return;
  width = lastWidth;
  height = lastHeight;
}

bool DesktopFullScreenOn() {
  return g_on;
}

void ReshapeScene(TGEN2DRender& render, int clientWidth, int clientHeight) {
  g_client_height = clientHeight;
  g_view = LetterboxView(clientWidth, clientHeight, GENSettings.WindowWidth, GENSettings.WindowHeight);
  render.ReshapeView(g_view, clientWidth, clientHeight);
}

void ClientToScenePixel(int32_t& x, int32_t& y) {
  if (g_view.Width <= 0 || g_view.Height <= 0) return;
  if (g_view.X == 0 && g_view.Y == 0 && g_view.Width == GENSettings.WindowWidth &&
      g_view.Height == GENSettings.WindowHeight)
    return;  // the window of the configured size: client pixels are scene pixels
  // Client rows count from the top, GL's from the bottom.
  const int top = g_client_height - (g_view.Y + g_view.Height);
  x = static_cast<int32_t>(
      std::lround(static_cast<double>(x - g_view.X) * GENSettings.WindowWidth / g_view.Width));
  y = static_cast<int32_t>(
      std::lround(static_cast<double>(y - top) * GENSettings.WindowHeight / g_view.Height));
}
