// Video start and stop, display modes, the game window and its GL context over SDL2.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "platform/platform.h"
#include "platform/platform_display_lost.h"
#include "platform/platform_internal.h"

struct TPlatformWindow {
  SDL_Window* window = nullptr;
  // Full screen made by covering the display with the borderless window (no window manager
  // to ask), and the window's place and size to go back to.
  bool coveringDisplay = false;
  SDL_Rect windowed{};
};

namespace platform_detail {
namespace {
Uint32 g_user_event = 0;
bool g_video_up = false;
SDL_Window* g_window = nullptr;
}  // namespace

Uint32 UserEventType() {
  return g_user_event;
}

std::mutex& VideoMutex() {
  static std::mutex mutex;
  return mutex;
}

bool VideoUpLocked() {
  return g_video_up;
}

SDL_Window* CurrentWindow() {
  return g_window;
}

}  // namespace platform_detail

using namespace platform_detail;

namespace {

// Red, green and blue sizes for a colour depth, as a desktop driver would pick them.
void ColourSizes(int bits, int& r, int& g, int& b) {
  switch (bits) {
    case 32:
    case 24:
      r = g = b = 8;
      break;
    case 16:
      r = 5, g = 6, b = 5;
      break;
    case 15:
      r = g = b = 5;
      break;
    case 8:
      r = 3, g = 3, b = 2;
      break;
    default:  // anything else: whatever the display offers
      r = g = b = 0;
      break;
  }
}

struct Format {
  int red, green, blue, depth;
};

void SetPixelFormat(const Format& format) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, format.red);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, format.green);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, format.blue);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, format.depth);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

TDisplayMode FromSdl(const SDL_DisplayMode& mode) {
  TDisplayMode out;
  out.Width = mode.w;
  out.Height = mode.h;
  out.BitsPerPixel = static_cast<int>(SDL_BYTESPERPIXEL(mode.format)) * 8;
  out.RefreshRate = mode.refresh_rate;
  return out;
}

}  // namespace

bool PlatformVideoInit() {
  std::lock_guard<std::mutex> lock(VideoMutex());
  if (g_video_up) return true;
  // The game refuses the screen saver and monitor power-off while it runs, keeps a full-screen
  // window in its mode when it loses the focus, and ends only through its own quit request.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_APP_NAME, "Bramblefold");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "bramblefold: no video: %s\n", SDL_GetError());
    return false;
  }
  SDL_DisableScreenSaver();
  WatchDisplayConnection();
  if (g_user_event == 0) {
    const Uint32 type = SDL_RegisterEvents(1);
    g_user_event = type == static_cast<Uint32>(-1) ? 0 : type;
  }
  g_video_up = true;
  return true;
}

void PlatformVideoQuit() {
  CancelDelayedMessages();
  std::lock_guard<std::mutex> lock(VideoMutex());
  if (!g_video_up) return;
  g_video_up = false;
  PlatformClearMessages();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER);
}

bool PlatformVideoReady() {
  std::lock_guard<std::mutex> lock(VideoMutex());
  return g_video_up;
}

bool PlatformDesktopSize(int& width, int& height) {
  width = height = 0;
  if (!PlatformVideoReady()) return false;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return false;
  width = mode.w;
  height = mode.h;
  return true;
}

std::vector<TDisplayMode> PlatformDisplayModes() {
  std::vector<TDisplayMode> modes;
  if (!PlatformVideoReady()) return modes;
  const int count = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(0, i, &mode) != 0) break;
    modes.push_back(FromSdl(mode));
  }
  return modes;
}

TWindowHandle PlatformCreateWindow(const TWindowCreateInfo& info) {
  if (!PlatformVideoReady() || g_window) return nullptr;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
  int x = info.X, y = info.Y;
  if (info.FullScreen) {
    flags |= SDL_WINDOW_FULLSCREEN;
    x = y = 0;
  }
  if (info.Sizable) flags |= SDL_WINDOW_RESIZABLE;
  // Without a GL library SDL refuses a GL window outright, and the failure would look like a
  // window the system refused. The window is then made without GL, so that creating its GL
  // context is the step that fails and reports it as such. A loaded library is held only
  // until the window holds it.
  const bool glLibrary = SDL_GL_LoadLibrary(nullptr) == 0;
  if (!glLibrary) {
    std::fprintf(stderr, "bramblefold: no GL library: %s\n", SDL_GetError());
    flags &= ~static_cast<Uint32>(SDL_WINDOW_OPENGL);
  }

  // On X11 the pixel format is fixed when the window is made, so the wishes go in first. The
  // display may not have them: like a desktop driver's "closest format", fewer depth bits and
  // then any colour format are tried before giving up.
  int r = 0, g = 0, b = 0;
  ColourSizes(info.ColorBits, r, g, b);
  const Format formats[] = {{r, g, b, info.DepthBits},
                            {r, g, b, std::min(info.DepthBits, 24)},
                            {0, 0, 0, std::min(info.DepthBits, 16)},
                            {0, 0, 0, 0}};
  SDL_Window* window = nullptr;
  for (const Format& format : formats) {
    SetPixelFormat(format);
    window = SDL_CreateWindow(info.Title.c_str(), x, y, info.Width, info.Height, flags);
    if (window) break;
  }
  if (glLibrary) SDL_GL_UnloadLibrary();
  if (!window) {
    std::fprintf(stderr, "bramblefold: no window: %s\n", SDL_GetError());
    return nullptr;
  }
  if (info.FullScreen) {
    SDL_DisplayMode mode{};
    mode.w = info.Mode.Width;
    mode.h = info.Mode.Height;
    mode.refresh_rate = info.Mode.RefreshRate;
    SDL_SetWindowDisplayMode(window, &mode);
  } else if (info.OuterSize) {
    // The borders are known only once the window exists; shrink the client area so that the
    // outer size is the one asked for.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 &&
        (top | left | bottom | right)) {
      SDL_SetWindowSize(window, std::max(1, info.Width - left - right),
                        std::max(1, info.Height - top - bottom));
    }
  }
  g_window = window;
  return new TPlatformWindow{window};
}

void PlatformDestroyWindow(TWindowHandle window) {
  if (!window) return;
  if (window->window == g_window) g_window = nullptr;
  SDL_DestroyWindow(window->window);
  delete window;
}

void PlatformShowWindow(TWindowHandle window) {
  if (window) SDL_ShowWindow(window->window);
}

void PlatformRaiseWindow(TWindowHandle window) {
  if (window) SDL_RaiseWindow(window->window);
}

void PlatformWindowClientSize(TWindowHandle window, int& width, int& height) {
  width = height = 0;
  if (window) SDL_GetWindowSize(window->window, &width, &height);
}

uint32_t PlatformWindowId(TWindowHandle window) {
  return window ? SDL_GetWindowID(window->window) : 0;
}

bool PlatformWindowIsFullScreen(TWindowHandle window) {
  return window && (SDL_GetWindowFlags(window->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool PlatformLeaveFullScreen(TWindowHandle window) {
  if (!window) return false;
  return SDL_SetWindowFullscreen(window->window, 0) == 0;
}

bool PlatformSetDesktopFullScreen(TWindowHandle window, bool on) {
  if (!window) return false;
  SDL_Window* w = window->window;
  if (!on && window->coveringDisplay) {
    window->coveringDisplay = false;
    SDL_SetWindowBordered(w, SDL_TRUE);
    SDL_SetWindowSize(w, window->windowed.w, window->windowed.h);
    SDL_SetWindowPosition(w, window->windowed.x, window->windowed.y);
    return true;
  }
  if (!on) return SDL_SetWindowFullscreen(w, 0) == 0;
  // A window manager draws the frame and honours the full-screen request. Without one nobody
  // would, so the window covers the display itself, borderless.
  int top = 0, left = 0, bottom = 0, right = 0;
  const bool framed =
      SDL_GetWindowBordersSize(w, &top, &left, &bottom, &right) == 0 && (top | left | bottom | right);
  if (framed) return SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
  SDL_Rect bounds{};
  if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(w)), &bounds) != 0) return false;
  SDL_GetWindowPosition(w, &window->windowed.x, &window->windowed.y);
  SDL_GetWindowSize(w, &window->windowed.w, &window->windowed.h);
  window->coveringDisplay = true;
  SDL_SetWindowBordered(w, SDL_FALSE);
  SDL_SetWindowPosition(w, bounds.x, bounds.y);
  SDL_SetWindowSize(w, bounds.w, bounds.h);
  return true;
}

bool PlatformSetWindowIcon(TWindowHandle window, const std::string& bmpPath) {
  if (!window) return false;
  struct stat info;
  if (stat(bmpPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  SDL_Surface* icon = SDL_LoadBMP(bmpPath.c_str());
  if (!icon) return false;
  SDL_SetColorKey(icon, SDL_TRUE, SDL_MapRGB(icon->format, 255, 0, 255));
  SDL_SetWindowIcon(window->window, icon);
  SDL_FreeSurface(icon);
  return true;
}

TGLContextHandle PlatformCreateGLContext(TWindowHandle window) {
  if (!window) return nullptr;
  return SDL_GL_CreateContext(window->window);
}

bool PlatformMakeCurrent(TWindowHandle window, TGLContextHandle context) {
  return SDL_GL_MakeCurrent(window ? window->window : nullptr, static_cast<SDL_GLContext>(context)) == 0;
}

void PlatformDeleteGLContext(TGLContextHandle context) {
  if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
}

void PlatformSwapBuffers(TWindowHandle window) {
  if (window) SDL_GL_SwapWindow(window->window);
}

void* PlatformGLProcAddress(const char* name) {
  return SDL_GL_GetProcAddress(name);
}

void PlatformCursorScreenPosition(int& x, int& y) {
  x = y = 0;
  if (PlatformVideoReady()) SDL_GetGlobalMouseState(&x, &y);
}

void PlatformSetCursorScreenPosition(int x, int y) {
  if (PlatformVideoReady()) SDL_WarpMouseGlobal(x, y);
}

void PlatformShowSystemCursor(bool show) {
  if (PlatformVideoReady()) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

bool PlatformInputAvailable() {
  return PlatformVideoReady();
}

bool PlatformMouseAvailable() {
  return PlatformVideoReady();
}

void PlatformReadMouseState() {
  // The device state is read and discarded: positions and buttons come with the messages.
  if (PlatformVideoReady()) SDL_GetRelativeMouseState(nullptr, nullptr);
}
