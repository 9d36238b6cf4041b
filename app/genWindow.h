// The application frame: the window class, the one game window with its display mode, the
// window procedure, the main routine (start-up, frame loop, shutdown) and the display-mode
// chooser of "-cr". Everything runs on the main thread.
#pragma once

#include <cstdint>
#include <string>

#include "engine/input_record.h"
#include "platform/platform_window.h"

class TGEN2DRender;
class TGENTimer;

// Process record. It holds nothing: SDL needs no instance handle, and a second start finds the
// running game through the single-instance lock (platform/platform_instance.h), not through a
// window class name.
struct TGENApplication {};

// Creation parameters of the window.
struct TGENWindowInitStruct {
  TGENApplication Application;
  std::string Title;
  uint16_t Width = 0;
  uint16_t Height = 0;
  uint8_t BitsPerPixel = 0;
  bool FullScreen = false;
};

// The one window record. The frame loop runs while Visible and Active are both set.
struct TGENWindow {
  TWindowHandle Handle = nullptr;
  TGLContextHandle Context = nullptr;
  TGENWindowInitStruct Params;
  bool Visible = false;
  bool Active = false;
};

extern TGENApplication GENApplication;
extern TGENWindow GENWindow;

// Called by the window procedure when the window loses activation or is minimised, so that a
// running round can pause. The game start sets it; null means nobody listens.
extern void (*OnDeactivate)();

// Start-up: logs "Register Window class..."; false (with a VideoUnavailable error line) when
// video cannot start.
bool RegisterWindowClass(const TGENApplication& application);
// The end of the main routine: stops video.
void UnregisterWindowClass(const TGENApplication& application);

// Start-up, once the renderer exists: saves the desktop mode, switches the display for full
// screen (falling back to a sizable window with a FullScreenRefused error line), creates the
// window and asks render for the GL context; shows the window, sets Visible and Active and
// reshapes. False after a WindowNotCreated or GLContext error line.
bool CreateGENWindow(TGENWindow& window, TGEN2DRender& render);
// Checks that the display has the mode (logs "Change Screen Resolution..." and, when it has
// not, "Change Screen Resolution failed..."). The switch itself happens when the full-screen
// window is shown. The chosen mode is kept for the window's creation.
bool ChangeDisplayMode(uint16_t width, uint16_t height, uint8_t bitsPerPixel);
// Shutdown: back to the desktop mode saved at window creation; true when the display switched.
bool RestoreDesktopMode(TGENWindow& window);
// Logs "Reshape Window..." and passes the client size to the renderer.
void ReshapeWindow(int width, int height);

// The window procedure: handles the messages of the game window's table and returns true for
// them. A create message stores its CreateParam (the window record); every later message acts
// on that record. The main loop dispatches every message it takes; tests call it directly.
bool GENWindowProc(const TWindowMessage& message);
// What the window procedure gathered from the devices since the last frame took its record
// (ProduceFrame takes it first thing; tests read it).
TInputCollector& WindowInput();

// One frame of the loop, which calls it when no message waits and the window is visible and
// active (tests call it directly): the frame's input record taken from WindowInput(), the music step, the
// keyboard pass, the mouse pass (only with devMouse on), the update pass with the ticks measured since the
// timer's last restart, the restart, then clear (unless NoClear), draw pass, flush and the buffer swap. Each
// pass reads CurrentScene afresh, so a switch made in one pass counts for the next ones of the same frame;
// with no scene current the passes and the clear do nothing, but the swap still happens.
void ProduceFrame(TGENTimer& timer, TGEN2DRender& render);

// The main routine: start-up, frame loop and shutdown. Returns when the game ends.
void RunMainRoutine();
// The "-cr" mode: loads the chooser module named by modChangeResolution (relative to
// ProgramDir, either slash) and, when the player confirmed a choice, puts the four display
// keys into the settings store.
void RunDisplayModeChooser();

// Frames produced since the loop began (the harness counts script frames with it).
int FramesProduced();
