// The watch on the X server's connection (platform/platform_display_lost.cpp). Included by
// platform/*.cpp only.
#pragma once

namespace platform_detail {

// Once video is up on X11: a broken connection to the X server runs the display-lost handler
// (PlatformSetDisplayLostHandler) instead of Xlib's default, which ends the process through
// every exit handler while Mesa's threads still work. Does nothing on any other video driver.
void WatchDisplayConnection();

}  // namespace platform_detail
