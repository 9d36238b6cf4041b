#include "app/genWindow.h"

#include <memory>

#include "app/desktop_fullscreen.h"
#include "app/game_settings.h"
#include "app/harness.h"
#include "app/window_input.h"
#include "engine/frame_hook.h"
#include "engine/genInput.h"
#include "engine/genPacer.h"
#include "engine/genSettings.h"
#include "engine/genTimer.h"
#include "engine/genUtils.h"
#include "engine/input_record.h"
#include "engine/user_files.h"
#include "platform/platform.h"
#include "platform/platform_gamepad.h"
#include "platform/platform_input.h"
#include "platform/platform_pacing.h"
#include "render/gen2DScene.h"
#include "render/genGLRender.h"
#include "sound/genSounds.h"

TGENApplication GENApplication;
TGENWindow GENWindow;
void (*OnDeactivate)() = nullptr;

namespace {

// The window record the procedure acts on, handed over by the create message.
TGENWindow* g_proc_window = nullptr;
// The desktop mode seen before any change, and the mode chosen for full screen.
int g_desktop_right = 0;
int g_desktop_bottom = 0;
TDisplayMode g_desktop_mode;
TDisplayMode g_fullscreen_mode;
int g_frames = 0;
// The devices' messages since the last frame, taken as one record when a frame starts.
TInputCollector g_input;

using TChooserFunction = bool (*)(uint16_t* width, uint16_t* height, uint16_t* fullScreen,
                                  uint16_t* bitsPerPixel);

void SaveDesktopMode() {
  int& right = g_desktop_right;
  int& bottom = g_desktop_bottom;
  PlatformDesktopSize(right, bottom);
  LogLine("Init desktop rect: " + IntToText(right) + "  " + IntToText(bottom));
  g_desktop_mode = TDisplayMode{};
  // The last mode of the desktop's size wins, as the system lists them.
  for (const TDisplayMode& mode : PlatformDisplayModes()) {
    if (mode.Width == right && mode.Height == bottom) g_desktop_mode = mode;
  }
  LogLine("Save user resolution: " + IntToText(g_desktop_mode.Width) + "  " +
          IntToText(g_desktop_mode.Height) + "  " + IntToText(g_desktop_mode.BitsPerPixel));
}

}  // namespace

TInputCollector& WindowInput() {
  return g_input;
}

void ProduceFrame(TGENTimer& timer, TGEN2DRender& render) {
  RunFrameStartHook();
  AdvanceInput(g_input);
  SetFrameInput(g_input.TakeFrame());
  HarnessBeginFrame();
  UpdateMusic();
  if (CurrentScene) CurrentScene->DispatchKeys();
  if (GENSettings.MouseDevice) {
    ReadMouseState();
    if (CurrentScene) CurrentScene->DispatchMouse();
  }
  timer.Measure();
  // Only the low 32 bits go on: a frame never lasts 119 hours.
  const auto elapsed = static_cast<uint32_t>(timer.Elapsed());
  if (CurrentScene) CurrentScene->UpdateObjects(elapsed);
  // Restarted after the update, so the next frame's value covers drawing, the swap, messages
  // and input, and the first frame after an idle spell gets the whole idle time.
  timer.Restart();
  if (TGEN2DScene* scene = CurrentScene) {
    if (!scene->NoClear) render.ClearFrame();
    scene->DrawObjects();
    render.FlushFrame();
  }
  HarnessAfterDraw(g_frames, render);
  PlatformSwapBuffers(GENWindow.Handle);
  HarnessAfterFrame(g_frames);
}

namespace {

// Vsync as the settings ask (never in fixed-step runs, which draw as fast as they can), and a
// pacer that caps the frame rate where the swap does not wait for the display.
TFramePacer MakeFramePacer() {
  TPacerSettings settings;
  settings.Unpaced = HarnessFixedStep();
  settings.VSyncOn = PlatformSetVSync(GENSettings.VSync && !settings.Unpaced) != 0;
  settings.DisplayHz = PlatformDisplayRefreshHz();
  settings.MaxFPS = GENSettings.MaxFPS > 0 ? GENSettings.MaxFPS : 0;
  LogLine("Frame pacing: vsync " + std::string(settings.VSyncOn ? "on" : "off") + ", display " +
          IntToText(settings.DisplayHz) + " Hz, cap " + IntToText(settings.MaxFPS) +
          (settings.Unpaced ? ", unpaced (fixed step)" : ""));
  return TFramePacer(settings, &PlatformMonotonicNs, &PlatformSleepUntilNs);
}

// One message per iteration; a frame only when none waits and the window is visible and
// active; otherwise the loop sleeps in the message wait.
void RunFrameLoop(TGENTimer& timer, TGEN2DRender& render) {
  g_frames = 0;
  TFramePacer pacer = MakeFramePacer();
  while (true) {
    TWindowMessage message;
    if (PlatformPeekMessage(message)) {
      if (message.Message == kMsgQuit) break;
      GENWindowProc(message);
      continue;
    }
    if (GENWindow.Visible && GENWindow.Active) {
      if (HarnessBeforeFrame(g_frames + 1)) continue;  // the frame's scripted messages first
      ++g_frames;
      ProduceFrame(timer, render);
      pacer.AfterSwap();
    } else {
      PlatformWaitMessage();
    }
  }
}

}  // namespace

int FramesProduced() {
  return g_frames;
}

bool RegisterWindowClass(const TGENApplication&) {
  LogLine("Register Window class...");
  if (!PlatformVideoInit()) {
    LogError(TErrorCode::VideoUnavailable, "RegisterClassEx Failed!");
    return false;
  }
  return true;
}

void UnregisterWindowClass(const TGENApplication&) {
  PlatformVideoQuit();
}

bool ChangeDisplayMode(uint16_t width, uint16_t height, uint8_t bitsPerPixel) {
  LogLine("Change Screen Resolution...");
  // Only a mode the display lists can be set; the colour depth of a modern display is fixed,
  // so a mode of the right size with another depth is taken when no exact one exists.
  bool found = false;
  for (const TDisplayMode& mode : PlatformDisplayModes()) {
    if (mode.Width != width || mode.Height != height) continue;
    if (!found || mode.BitsPerPixel == bitsPerPixel) g_fullscreen_mode = mode;
    found = true;
  }
  if (!found) LogLine("Change Screen Resolution failed...");
  return found;
}

bool RestoreDesktopMode(TGENWindow& window) {
  if (!window.Handle || !PlatformWindowIsFullScreen(window.Handle)) return false;
  return PlatformLeaveFullScreen(window.Handle);
}

void ReshapeWindow(int width, int height) {
  LogLine("Reshape Window...");
  if (TGEN2DRender* render = MainRender()) ReshapeScene(*render, width, height);
}

namespace {

// After a switch between window and full screen: the size the system gave the window.
void ReshapeToClient(TGENWindow& window) {
  int width = 0, height = 0;
  PlatformWindowClientSize(window.Handle, width, height);
  ReshapeWindow(width, height);
}

}  // namespace

bool CreateGENWindow(TGENWindow& window, TGEN2DRender& render) {
  LogLine("Create GENWindow...");
  window = TGENWindow{};
  window.Params.Application = GENApplication;
  window.Params.Title = GENSettings.Title;
  window.Params.Width = GENSettings.WindowWidth;
  window.Params.Height = GENSettings.WindowHeight;
  window.Params.BitsPerPixel = GENSettings.BitsPerPixel;
  window.Params.FullScreen = GENSettings.FullScreen;

  SaveDesktopMode();

  TWindowCreateInfo info;
  info.Title = window.Params.Title;
  info.Width = window.Params.Width;
  info.Height = window.Params.Height;
  if (window.Params.FullScreen) {
    if (ChangeDisplayMode(window.Params.Width, window.Params.Height, window.Params.BitsPerPixel)) {
      info.FullScreen = true;
      info.Mode = g_fullscreen_mode;
    } else {
      LogError(TErrorCode::FullScreenRefused, "Running in window mode...");
      window.Params.FullScreen = false;
      // The fallback window has a sizing border, and its outer size is the configured size.
      info.Sizable = true;
      info.OuterSize = true;
    }
  }
  if (!info.FullScreen) {
    // Any window can be resized and maximised; it opens at the size it had at the last exit.
    info.Sizable = true;
    if (!info.OuterSize) WindowSizeToOpen(info.Width, info.Height);
    if (GENSettings.CenterWindow) {
      info.X = g_desktop_right / 2 - info.Width / 2;
      info.Y = g_desktop_bottom / 2 - info.Height / 2;
    } else {
      info.X = GENSettings.WindowPosX;
      info.Y = GENSettings.WindowPosY;
    }
  }
  info.ColorBits = window.Params.BitsPerPixel;
  info.DepthBits = render.DepthBits();

  window.Handle = PlatformCreateWindow(info);
  if (!window.Handle) {
    LogError(TErrorCode::WindowNotCreated, "Application terminate");
    return false;
  }
  TWindowMessage create;
  create.Message = kMsgCreate;
  create.CreateParam = &window;
  GENWindowProc(create);
  PlatformSetWindowIcon(window.Handle, ProgramDir + "data/texs/icon.bmp");

  LogLine("Get Window context...");

  if (!render.CreateDevice(window.Handle)) {
    // A window without a GL context is of no use: it goes before the failure is logged.
    PlatformDestroyWindow(window.Handle);
    window.Handle = nullptr;
    LogError(TErrorCode::GLContext, "GL init critical error, application terminate");
    return false;
  }
  window.Context = render.Context();

  PlatformShowWindow(window.Handle);
  window.Visible = true;
  window.Active = true;
  ReshapeToClient(window);
  if (ApplyStoredFullScreenChoice(window)) ReshapeToClient(window);
  return true;
}

bool GENWindowProc(const TWindowMessage& message) {
  if (message.Message == kMsgCreate) {
    g_proc_window = static_cast<TGENWindow*>(message.CreateParam);
    return true;
  }
  TGENWindow* window = g_proc_window;
  if (!window) return false;
  switch (message.Message) {
    case kMsgMove:
      // Memory only: the settings file keeps the position it was started with.
      if (!window->Params.FullScreen) {
        GENSettings.WindowPosX = message.X;
        GENSettings.WindowPosY = message.Y;
      }
      return true;
    case kMsgSize:
      switch (message.WParam) {
        case kSizeRestored:
        case kSizeMaximized:
          window->Visible = true;
          ReshapeWindow(message.X, message.Y);
          break;
        case kSizeMinimized:
          window->Visible = false;
          break;
        default:
          break;
      }
      return true;
    case kMsgActivate:
      window->Active = (message.WParam & 0xFF) != 0;
      if (!window->Active && OnDeactivate) OnDeactivate();
      return true;
    case kMsgClose:
      PostQuitRequest();
      return true;
    case kMsgChar:
      g_input.Character(static_cast<uint8_t>(message.WParam & 0xFF));
      return true;
    case kMsgSysCommand:
      // The screen saver and monitor power-off are refused while the game runs.
      return message.WParam == kSysCommandScreenSave || message.WParam == kSysCommandMonitorPower;
    case kMsgMouseMove: {
      int32_t x = message.X, y = message.Y;
      ClientToScenePixel(x, y);
      const TScenePoint point = PixelToScene(x, y);
      g_input.PointerMoved(point.X, point.Y);
      return true;
    }
    case kMsgLeftDown:
      g_input.VerticalLineHeld(true);
      return true;
    case kMsgLeftUp:
      g_input.VerticalLineHeld(false);
      return true;
    case kMsgRightDown:
      g_input.HorizontalLineHeld(true);
      return true;
    case kMsgRightUp:
      g_input.HorizontalLineHeld(false);
      return true;
    case kMsgKeyDown:
    case kMsgKeyUp:
    case kMsgPadAdded:
    case kMsgPadRemoved:
    case kMsgPadButton:
    case kMsgPadAxis:
      return RouteInputMessage(message, g_input);
    case kMsgToggleFullScreen:
      if (ToggleDesktopFullScreen(*window)) ReshapeToClient(*window);
      return true;
    case kMsgRaiseRequest:
      // A scripted run notes it, so that a test sees the second start got through; a player's
      // log stays as it was.
      if (PlatformUnderHarness()) LogLine("Raise request received");
      PlatformRaiseWindow(window->Handle);
      return true;
    default:
      return false;
  }
}

void RunMainRoutine() {
  LogLine("Init settings...");
  LoadGameSettings();
  GENApplication = TGENApplication{};

  if (!RegisterWindowClass(GENApplication)) {
    PlatformMessageBox("Error Registering Window Class!", "Error");
    return;
  }
  auto render = std::make_unique<TGEN2DRender>();
  SetMainRender(render.get());
  InitTiming();
  auto timer = std::make_unique<TGENTimer>();

  if (!CreateGENWindow(GENWindow, *render)) {
    LogError(TErrorCode::WindowNotCreated, "terminating..");
    PlatformMessageBox("Error Creating OpenGL Window", "Error");
    SetMainRender(nullptr);
    render.reset();
    UnregisterWindowClass(GENApplication);
    return;
  }

  const bool inputReady = CreateInput();
  PlatformGamepadsInit(GameControllerMappingFile());
  if (inputReady) {
    GameStart();
    int x = 0, y = 0;
    PlatformCursorScreenPosition(x, y);
    PlatformSetCursorScreenPosition(x, y);
    timer->Restart();
    LogLine("Begin program loop...");
    RunFrameLoop(*timer, *render);
    // From the quit on, the way out (GL, window and video down, files saved) has a bound.
    PlatformBoundShutdown(kShutdownBoundSeconds);
  } else {
    LogError(TErrorCode::StartUpAbandoned, "initialization error. program terminate...");
    ReleaseInput();
    PostQuitRequest();
  }

  if (GENWindow.Params.FullScreen && !GENSettings.UseDesktopSettings && RestoreDesktopMode(GENWindow)) {
    LogLine("Setting old screen settings...done");
  }
  ReleaseInput();
  StoreWindowSizeAtExit(GENWindow);
  GameSettingsShutdown();
  timer.reset();
  render->ReleaseDevice(GENWindow.Handle);
  GENWindow.Context = nullptr;
  SetMainRender(nullptr);
  render.reset();
  PlatformGamepadsQuit();
  PlatformDestroyWindow(GENWindow.Handle);
  GENWindow.Handle = nullptr;
  g_proc_window = nullptr;
  UnregisterWindowClass(GENApplication);
}

void RunDisplayModeChooser() {
  const std::string& value = GENSettings.ChooserModule;
  LogLine("---run module " + value);
  TPlatformModule module;
  if (!module.Load(ModuleFolder() + NativePath(value))) {
    LogError(TErrorCode::ChooserModule, "LoadLibrary error " + value);
    return;
  }
  void* symbol = module.Symbol("GENUserSelectWindowMode");
  if (!symbol) {
    LogError(TErrorCode::ChooserModule, "GENUserSelectWindowMode proc not found " + value);
    return;
  }
  const auto choose = reinterpret_cast<TChooserFunction>(symbol);
  uint16_t width = GENSettings.WindowWidth;
  uint16_t height = GENSettings.WindowHeight;
  uint16_t fullScreen = GENSettings.FullScreen ? 1 : 0;
  uint16_t bitsPerPixel = GENSettings.BitsPerPixel;
  if (choose(&width, &height, &fullScreen, &bitsPerPixel)) {
    PutSetting(MakeIntegerSetting("genWindowWidth", width));
    PutSetting(MakeIntegerSetting("genWindowHeight", height));
    PutSetting(MakeIntegerSetting("genFullScreen", fullScreen));
    PutSetting(MakeIntegerSetting("cgBitsPerPixel", bitsPerPixel));
  }
}
