// The test harness: flags of the real binary that replay a script of window messages, fix the
// frame step and the random seed, take screenshots and end the run after a number of frames.
// All flags begin with "--", so they never name a settings file:
//   --script FILE      lines "FRAME COMMAND ARGS" (below); '#' starts a comment line
//   --fixed-step TICKS every frame's elapsed value is TICKS (0.1 ms units), and every
//                      TGENTimer in the game reads the same virtual clock
//   --seed N           every reseed of the random generator uses N
//   --frames N         the quit request is posted after frame N
//   --frame-times FILE each frame's wall-clock and CPU microseconds (the timedemo's record)
// Script commands, injected as window messages before the passes of frame FRAME (frames count
// from 1): move X Y (client pixels), down left|right, up left|right, char CODE,
// key escape|return|backspace, shot PATH (PNG of the frame after its draw pass),
// deactivate MS, minimize MS (the window is inactive or minimised for MS ms of wall time; no
// frames run meanwhile), close (the window's close button), quit, step TICKS (from this
// frame on every frame lasts TICKS; only in runs with --fixed-step).
// key alt+return and key f11 switch between the window and full screen.
// key up|down|left|right|tab|shift+tab|space|z|x: the key goes down before this frame and up
// before the next; hold KEY and release KEY (the same names and shift) keep it down between.
// pad connect [xbox|playstation|nintendo], pad disconnect: a virtual game controller;
// pad down|up BUTTON (a, b, x, y, back, start, leftshoulder, rightshoulder, dpup, dpdown,
// dpleft, dpright); pad axis AXIS VALUE (leftx, lefty, rightx, righty, lefttrigger,
// righttrigger; VALUE from -1 to 1).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TGEN2DRender;

enum class TScriptCommandKind : uint8_t {
  Move,
  Down,
  Up,
  Char,
  Shot,
  Deactivate,
  Minimize,
  Close,
  Quit,
  FullScreen,
  NavKey,  // X: the key; Right: down and up (key), or Y: 1 down, 0 up (hold, release)
  Pad,     // Path: connect, disconnect, down, up, axis; X: button/axis/kind; Value
  Step,    // X: the ticks every frame lasts from this one on
};

struct TScriptCommand {
  int Frame = 0;
  TScriptCommandKind Kind = TScriptCommandKind::Quit;
  int32_t X = 0;  // move: client pixels; char: the code; deactivate/minimize: milliseconds; step: ticks
  int32_t Y = 0;
  bool Right = false;  // down/up: the right button
  std::string Path;    // shot; pad: the action
  float Value = 0.0f;  // pad axis
};

struct THarnessOptions {
  bool Active = false;  // any harness flag was given
  std::string ScriptPath;
  std::vector<TScriptCommand> Script;  // in file order (frames never decrease)
  std::optional<int64_t> FixedStep;
  std::optional<uint32_t> Seed;
  std::optional<int> Frames;
  std::string FrameTimesPath;
};

// Parses a script; false with "line N: reason" in error. Frame numbers must be 1 or more and
// never go down.
bool ParseHarnessScript(std::string_view text, std::vector<TScriptCommand>& script, std::string& error);

// Takes every "--" flag (and its value) out of args, wherever it stands, and reads the script
// file. False with a reason in error for an unknown flag, a missing value or a broken script.
bool ParseHarnessFlags(std::vector<std::string>& args, THarnessOptions& options, std::string& error);

// Process start, after parsing: pins the seed, installs the virtual clock and switches the
// platform to scripted mode: message boxes are logged, and the system's mouse, keyboard, focus
// and minimise events are ignored (input and activation come from the script only). No-op
// when inactive.
void InstallHarness(const THarnessOptions& options);
// Tests: back to no harness.
void ResetHarness();
bool HarnessActive();
// True when --fixed-step was given: such runs draw frames back to back, never paced.
bool HarnessFixedStep();

// ---- main-loop hooks (no-ops without a harness) ----------------------------------------------
// Before frame number frame runs: queues that frame's commands as window messages once; true
// when it queued any, so the loop takes them before the frame.
bool HarnessBeforeFrame(int frame);
// First thing of a produced frame: advances the virtual clock by the fixed step.
void HarnessBeginFrame();
// After the draw pass, before the buffer swap: writes the frame's screenshots.
void HarnessAfterDraw(int frame, const TGEN2DRender& render);
// After the buffer swap: posts the quit request after the last frame of --frames.
void HarnessAfterFrame(int frame);
