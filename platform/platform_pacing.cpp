/*
 * Frame pacing over SDL and POSIX: vsync through the GL swap interval, the refresh rate of the
 * window's display, and monotonic nanoseconds with an absolute sleep.
 */
#include "platform/platform_pacing.h"

#include <SDL2/SDL.h>

#include <cerrno>
#include <ctime>

#include "platform/platform_internal.h"

int PlatformSetVSync(bool on) {
  if (!on) {
    SDL_GL_SetSwapInterval(0);
    return 0;
  }
  // Zero means the driver took adaptive vsync; otherwise ordinary vsync is tried, and 0 reports
  // that neither took.
  if (SDL_GL_SetSwapInterval(-1) == 0) return -1;
  if (SDL_GL_SetSwapInterval(1) == 0) return 1;
  return 0;
}

int PlatformDisplayRefreshHz() {
  SDL_Window* window = platform_detail::CurrentWindow();
  // Without a window, display 0 is asked.
  const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
  SDL_DisplayMode mode{};
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

int64_t PlatformMonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

void PlatformSleepUntilNs(int64_t deadline) {
  timespec until{};
  until.tv_sec = static_cast<time_t>(deadline / 1000000000);
  until.tv_nsec = static_cast<long>(deadline % 1000000000);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}
