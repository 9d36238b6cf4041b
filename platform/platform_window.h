// The window side of the platform: video start and stop, display modes, the one game window
// with its GL context, and the window messages the main loop takes one at a time. System
// events are translated into TWindowMessage records in the order they happened and handed to
// genWindow's window procedure by the main loop. Free of SDL, so engine code can include it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// ---- window messages ----------------------------------------------------------------------
// Message numbers as the window procedure's table names them.
enum : uint32_t {
  kMsgCreate = 0x0001,
  kMsgMove = 0x0003,
  kMsgSize = 0x0005,
  kMsgActivate = 0x0006,
  kMsgClose = 0x0010,
  kMsgQuit = 0x0012,
  kMsgChar = 0x0102,
  kMsgSysCommand = 0x0112,
  kMsgMouseMove = 0x0200,
  kMsgLeftDown = 0x0201,
  kMsgLeftUp = 0x0202,
  kMsgRightDown = 0x0204,
  kMsgRightUp = 0x0205,
  kMsgRaiseRequest = 0x04FF,  // a second start wants the running game in front
  // Alt+Enter or F11: the window <-> full screen at the desktop's size.
  kMsgToggleFullScreen = 0x0500,
};
// WParam of kMsgSize.
enum : uint32_t { kSizeRestored = 0, kSizeMinimized = 1, kSizeMaximized = 2 };
// WParam of kMsgSysCommand that the game refuses while it runs.
enum : uint32_t { kSysCommandScreenSave = 0xF140, kSysCommandMonitorPower = 0xF170 };

struct TWindowMessage {
  uint32_t Message = 0;
  // kMsgSize: the size kind; kMsgActivate: non-zero low byte = active; kMsgChar: the Latin-1
  // code; kMsgSysCommand: the command.
  uint32_t WParam = 0;
  // kMsgMove: outer left and top in screen pixels; kMsgSize: client width and height;
  // mouse messages: client pixels, 0,0 at the top-left corner.
  int32_t X = 0;
  int32_t Y = 0;
  void* CreateParam = nullptr;  // kMsgCreate: the window record
};

inline TWindowMessage MakeWindowMessage(uint32_t message, uint32_t wparam = 0, int32_t x = 0, int32_t y = 0) {
  TWindowMessage m;
  m.Message = message;
  m.WParam = wparam;
  m.X = x;
  m.Y = y;
  return m;
}

// Takes the oldest waiting message, translating system events as needed; false when none
// waits. Called by the main loop once per iteration.
bool PlatformPeekMessage(TWindowMessage& message);
// Blocks until a message may be waiting (the main loop, while minimised or inactive). Wakes
// for system events, posted messages and a second start's raise request.
void PlatformWaitMessage();
// Appends a message after every system event that is already pending (the quit request, the
// harness's script commands).
void PlatformPostMessage(const TWindowMessage& message);
// Delivers messages, in order, after ms milliseconds of wall time, waking a blocked wait (the
// harness's "deactivate" and "minimize" commands get the window back this way).
void PlatformPostMessagesLater(uint32_t ms, const std::vector<TWindowMessage>& messages);
// While set, the system's mouse, keyboard, focus and minimise events are dropped: a scripted
// run takes its input from its script alone (a virtual display without a window manager moves
// the focus with the pointer).
void PlatformSetScriptedInput(bool scripted);
// Drops every waiting message (tests).
void PlatformClearMessages();

// ---- video ------------------------------------------------------------------------------------
// Brings up the video system for the game window; screen saver and monitor power-off are
// refused from here on. False (with SDL's reason on stderr) when there is no display.
bool PlatformVideoInit();
// Stops the video system; the window and context must be gone already.
void PlatformVideoQuit();
bool PlatformVideoReady();

struct TDisplayMode {
  int Width = 0;
  int Height = 0;
  int BitsPerPixel = 0;  // bytes per pixel x 8 (a true-colour display reports 32)
  int RefreshRate = 0;
};
// Size of the primary display's desktop; false without video.
bool PlatformDesktopSize(int& width, int& height);
// The primary display's modes in the system's enumeration order.
std::vector<TDisplayMode> PlatformDisplayModes();

// ---- the game window -------------------------------------------------------------------------
struct TPlatformWindow;  // opaque
using TWindowHandle = TPlatformWindow*;
using TGLContextHandle = void*;

struct TWindowCreateInfo {
  std::string Title;
  int X = 0;  // outer top-left corner in screen pixels (ignored in full screen)
  int Y = 0;
  int Width = 640;  // client size; full screen: the display mode's size
  int Height = 480;
  bool FullScreen = false;
  TDisplayMode Mode;       // full screen only: the mode to switch to
  bool Sizable = false;    // a sizing border (the fallback window after a refused mode)
  bool OuterSize = false;  // Width/Height are the outer size, borders included
  int ColorBits = 32;      // pixel format wishes: colour bits, depth bits, double buffer
  int DepthBits = 24;
};
// Creates the window hidden (no GL context yet); nullptr when the system refuses.
TWindowHandle PlatformCreateWindow(const TWindowCreateInfo& info);
void PlatformDestroyWindow(TWindowHandle window);
void PlatformShowWindow(TWindowHandle window);
// Brings the window to the front and gives it the input focus.
void PlatformRaiseWindow(TWindowHandle window);
void PlatformWindowClientSize(TWindowHandle window, int& width, int& height);
// The system's number for the window (tests address events to it).
uint32_t PlatformWindowId(TWindowHandle window);
bool PlatformWindowIsFullScreen(TWindowHandle window);
// Leaves full screen, which puts the display back into the desktop mode; true on success.
bool PlatformLeaveFullScreen(TWindowHandle window);
// Full screen at the desktop's own resolution (no mode switch), or back to the window with
// its old size and place; true on success.
bool PlatformSetDesktopFullScreen(TWindowHandle window, bool on);
// Sets the window icon from a BMP file whose magenta (255, 0, 255) is transparent; false
// when the file is missing or unreadable.
bool PlatformSetWindowIcon(TWindowHandle window, const std::string& bmpPath);

// GL context of the window, made with the pixel format wishes given at window creation.
TGLContextHandle PlatformCreateGLContext(TWindowHandle window);
bool PlatformMakeCurrent(TWindowHandle window, TGLContextHandle context);
void PlatformDeleteGLContext(TGLContextHandle context);
void PlatformSwapBuffers(TWindowHandle window);
// A GL entry point of the current context's driver (an extension's, say); nullptr when it has
// none.
void* PlatformGLProcAddress(const char* name);

// Cursor position in screen pixels, and moving the cursor there.
void PlatformCursorScreenPosition(int& x, int& y);
void PlatformSetCursorScreenPosition(int x, int y);
