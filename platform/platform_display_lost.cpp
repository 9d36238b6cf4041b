// A broken connection to the X server: Xlib's I/O error handler, ours instead of its default.
// libX11 is reached through the copy SDL has loaded (the game does not link it), and its
// handler type comes from Xlib's header.
#include "platform/platform_display_lost.h"

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace {

TDisplayLostHandler g_handler = nullptr;
std::atomic<bool> g_lost{false};

// Xlib calls this from whichever call found the connection broken (the event pump or the
// buffer swap) and ends the process should it return, so it never does. Another X call from
// the handler would come straight back here: the second visit only ends the process.
int OnDisplayIOError(Display*) {
  if (!g_lost.exchange(true)) {
    static const char kText[] = "bramblefold: the connection to the display was lost\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kText, sizeof(kText) - 1);
    if (g_handler) g_handler();
  }
  PlatformEndProcess(kExitDisplayLost);
}

}  // namespace

void PlatformSetDisplayLostHandler(TDisplayLostHandler handler) {
  g_handler = handler;
}

void platform_detail::WatchDisplayConnection() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return;
  void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!x11) return;
  using TSetHandler = XIOErrorHandler (*)(XIOErrorHandler);
  if (auto set = reinterpret_cast<TSetHandler>(dlsym(x11, "XSetIOErrorHandler"))) set(&OnDisplayIOError);
  // Only our reference goes: SDL keeps the library loaded, and the handler with it.
  dlclose(x11);
}
