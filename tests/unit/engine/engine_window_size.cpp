// The window's size across starts: the size stored at the last exit opens the next window
// when it is one a player can use; anything else leaves the configured size.
#include <gtest/gtest.h>

#include "app/desktop_fullscreen.h"
#include "engine/genSettings.h"

namespace {

TEST(WindowSize, TheSizeStoredAtExitOpensTheNextWindow) {
  struct Case {
    const char* settings;
    int width, height;
  };
  const Case cases[] = {
      {"", 1024, 768},
      {"genLastWindowWidth 1280\ngenLastWindowHeight 720\n", 1280, 720},
      {"genLastWindowWidth 100\ngenLastWindowHeight 720\n", 1024, 768},    // too narrow to play in
      {"genLastWindowWidth 1280\n", 1024, 768},                            // half a size
      {"genLastWindowWidth -5\ngenLastWindowHeight -5\n", 1024, 768},      // broken
      {"genLastWindowWidth 99999\ngenLastWindowHeight 720\n", 1024, 768},  // no screen is that wide
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    ClearSettings();
    LoadSettingsText(c.settings);
    int width = 1024, height = 768;
    WindowSizeToOpen(width, height);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
  }
  ClearSettings();
}

}  // namespace
