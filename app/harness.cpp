/*
 * Drives scripted, repeatable runs by parsing the harness flags and the script, then feeding the
 * script into the frame loop as posted window messages and virtual pad events. InstallHarness
 * copies the options into file-level state, pins the random seed and, with a fixed step, swaps the
 * timing source for a virtual counter; ResetHarness undoes each of these. Every frame the loop
 * calls HarnessBeforeFrame, which releases taps and injects the commands now due, then
 * HarnessBeginFrame, which advances the virtual clock. HarnessAfterDraw writes due shots before
 * the swap, and HarnessAfterFrame logs frame times and ends the run at --frames. Script frames
 * never decrease, so a single index walks the commands.
 */
#include "app/harness.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include "app/genWindow.h"
#include "app/harness_frame_times.h"
#include "engine/genRandom.h"
#include "engine/genTimer.h"
#include "engine/genUtils.h"
#include "engine/key_codes.h"
#include "platform/platform.h"
#include "platform/platform_gamepad.h"
#include "platform/platform_input.h"
#include "platform/platform_png.h"
#include "platform/platform_window.h"
#include "render/genGLRender.h"

namespace {

THarnessOptions g_options;
TFrameTimeLog g_frame_times;
// Index of the first command not yet injected; because the script is sorted by frame it only moves
// forward.
size_t g_next_command = 0;
// Shot commands wait here until the frame they name has been drawn.
std::vector<TScriptCommand> g_pending_shots;
// Keys tapped by "key NAME": the frame they went down in, and the key.
std::vector<std::pair<int, uint32_t>> g_pending_releases;
int32_t g_last_x = 0;  // where the scripted pointer is, for button messages
int32_t g_last_y = 0;
// Virtual time in ticks, raised by the fixed step at each frame start. It is only read, through
// VirtualCounter, when a fixed step is set.
int64_t g_virtual_now = 0;

// The virtual clock runs at 10000 counts per second, so one count is one tick.
int64_t VirtualCounter() {
  return g_virtual_now;
}

template <class T>
bool ParseNumber(std::string_view text, T& value) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole word must be consumed, so "12x" fails rather than giving 12. from_chars takes no
  // leading '+' or blank, and an unsigned target refuses '-'.
  return ec == std::errc() && ptr == end;
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    // Runs of blanks give no empty words, so "5   move 1 2" gives four words.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The keys a script can press by name; -1 for none.
int NavKeyNamed(const std::string& upper) {
  static const std::pair<const char*, uint32_t> kNames[] = {
      {"UP", kNavUp},   {"DOWN", kNavDown},          {"LEFT", kNavLeft},   {"RIGHT", kNavRight},
      {"TAB", kNavTab}, {"SHIFT+TAB", kNavShiftTab}, {"SPACE", kNavSpace}, {"Z", kNavZ},
      {"X", kNavX},     {"SHIFT", kNavShift}};
  // The names match exactly after upper-casing, and "shift+tab" has no blank inside, so Words
  // keeps it as a single word.
  for (const auto& [text, key] : kNames) {
    if (upper == text) return static_cast<int>(key);
  }
  return -1;
}

// The names the pad commands take, in the numbering of platform_input.h; -1 for none.
int IndexNamed(const std::string& upper, std::initializer_list<const char*> names) {
  int index = 0;
  for (const char* name : names) {
    // The position in the list is the number: "B" gives 1 among the pad buttons and "LEFTY" gives
    // 1 among the axes.
    if (upper == name) return index;
    ++index;
  }
  return -1;
}
int PadKindNamed(const std::string& upper) {
  const int index = IndexNamed(upper, {"XBOX", "PLAYSTATION", "NINTENDO"});
  // Kinds count from kPadKindXbox in list order, so "NINTENDO" gives kPadKindXbox + 2.
  return index < 0 ? -1 : static_cast<int>(kPadKindXbox) + index;
}
int PadButtonNamed(const std::string& upper) {
  return IndexNamed(upper, {"A", "B", "X", "Y", "BACK", "START", "LEFTSHOULDER", "RIGHTSHOULDER", "DPUP",
                            "DPDOWN", "DPLEFT", "DPRIGHT"});
}
int PadAxisNamed(const std::string& upper) {
  return IndexNamed(upper, {"LEFTX", "LEFTY", "RIGHTX", "RIGHTY", "LEFTTRIGGER", "RIGHTTRIGGER"});
}

// "pad ..." after the command word; an empty error means success.
std::string ParsePadCommand(const std::vector<std::string_view>& w, TScriptCommand& cmd) {
  // w[0] is the frame, w[1] is "pad" and w[2] is the action, which ParseCommand has checked
  // exists. The action is kept in Path so that Inject can tell the pad commands apart.
  const std::string action = UpperAscii(w[2]);
  const size_t args = w.size() - 3;
  cmd.Path = action;
  if (action == "CONNECT") {
    if (args > 1) return "pad connect takes at most a kind";
    // Without a kind the pad connects as an Xbox pad.
    const std::string kind = args == 1 ? UpperAscii(w[3]) : "XBOX";
    const int number = PadKindNamed(kind);
    if (number < 0) return "pad kind must be xbox, playstation or nintendo";
    cmd.X = number;
    return {};
  }
  if (action == "DISCONNECT") return args == 0 ? std::string() : "pad disconnect takes no argument";
  if (action == "DOWN" || action == "UP") {
    if (args != 1) return "pad " + std::string(w[2]) + " takes a button";
    cmd.X = PadButtonNamed(UpperAscii(w[3]));
    if (cmd.X < 0) return "unknown pad button " + std::string(w[3]);
    return {};
  }
  if (action == "AXIS") {
    if (args != 2) return "pad axis takes an axis and a value";
    cmd.X = PadAxisNamed(UpperAscii(w[3]));
    if (cmd.X < 0) return "unknown pad axis " + std::string(w[3]);
    const std::string value(w[4]);
    char* end = nullptr;
    cmd.Value = std::strtof(value.c_str(), &end);
    // strtof must use the whole word. The negated range test also refuses NaN, for which both
    // comparisons are false.
    if (end != value.c_str() + value.size() || !(cmd.Value >= -1.0f && cmd.Value <= 1.0f))
      return "pad axis value must be a number from -1 to 1";
    return {};
  }
  return "pad takes connect, disconnect, down, up or axis";
}

// One command after its frame number; an empty error means success.
std::string ParseCommand(const std::vector<std::string_view>& w, TScriptCommand& cmd) {
  const std::string name = UpperAscii(w[1]);
  const size_t args = w.size() - 2;
  // Gives the arity error, or an empty string when exactly n words follow. For example, "5 move 1"
  // gives "move takes 2 argument(s)", with the command word as it was written.
  auto wants = [&](size_t n) {
    return args == n ? std::string() : std::string(w[1]) + " takes " + std::to_string(n) + " argument(s)";
  };
  if (name == "MOVE") {
    cmd.Kind = TScriptCommandKind::Move;
    if (auto e = wants(2); !e.empty()) return e;
    // The arity check comes first, so w[2] and w[3] are known to exist here.
    if (!ParseNumber(w[2], cmd.X) || !ParseNumber(w[3], cmd.Y)) return "move needs two integers";
  } else if (name == "DOWN" || name == "UP") {
    cmd.Kind = name == "DOWN" ? TScriptCommandKind::Down : TScriptCommandKind::Up;
    if (auto e = wants(1); !e.empty()) return e;
    const std::string button = UpperAscii(w[2]);
    if (button != "LEFT" && button != "RIGHT") return "button must be left or right";
    cmd.Right = button == "RIGHT";
  } else if (name == "CHAR") {
    cmd.Kind = TScriptCommandKind::Char;
    if (auto e = wants(1); !e.empty()) return e;
    if (!ParseNumber(w[2], cmd.X) || cmd.X < 0 || cmd.X > 255) return "char needs a code from 0 to 255";
  } else if (name == "KEY") {
    // Escape, Return and Backspace go in as character codes through the same kind as "char".
    cmd.Kind = TScriptCommandKind::Char;
    if (auto e = wants(1); !e.empty()) return e;
    const std::string key = UpperAscii(w[2]);
    if (key == "ESCAPE") {
      cmd.X = kKeyEscape;
    } else if (key == "RETURN") {
      cmd.X = kKeyReturn;
    } else if (key == "BACKSPACE") {
      cmd.X = kKeyBackspace;
    } else if (key == "ALT+RETURN" || key == "F11") {
      cmd.Kind = TScriptCommandKind::FullScreen;
    } else if (const int nav = NavKeyNamed(key); nav >= 0 && key != "SHIFT") {
      cmd.Kind = TScriptCommandKind::NavKey;
      cmd.X = nav;
      cmd.Right = true;
    } else {
      return "key must be escape, return, backspace, up, down, left, right, tab, shift+tab, space, z or x, "
             "or alt+return or f11 for full screen";
    }
  } else if (name == "HOLD" || name == "RELEASE") {
    cmd.Kind = TScriptCommandKind::NavKey;
    if (auto e = wants(1); !e.empty()) return e;
    cmd.X = NavKeyNamed(UpperAscii(w[2]));
    if (cmd.X < 0) return "hold and release take up, down, left, right, tab, shift+tab, space, z, x or shift";
    // Y gives the direction (1 down, 0 up). Right stays false, so Inject posts a single message
    // instead of a tap.
    cmd.Y = name == "HOLD" ? 1 : 0;
  } else if (name == "PAD") {
    cmd.Kind = TScriptCommandKind::Pad;
    // Checked here so that ParsePadCommand can read w[2].
    if (args < 1) return "pad takes connect, disconnect, down, up or axis";
    if (auto e = ParsePadCommand(w, cmd); !e.empty()) return e;
  } else if (name == "SHOT") {
    cmd.Kind = TScriptCommandKind::Shot;
    if (auto e = wants(1); !e.empty()) return e;
    cmd.Path = std::string(w[2]);
  } else if (name == "DEACTIVATE" || name == "MINIMIZE") {
    cmd.Kind = name == "DEACTIVATE" ? TScriptCommandKind::Deactivate : TScriptCommandKind::Minimize;
    if (auto e = wants(1); !e.empty()) return e;
    if (!ParseNumber(w[2], cmd.X) || cmd.X < 0) return "needs a duration in milliseconds";
  } else if (name == "STEP") {
    cmd.Kind = TScriptCommandKind::Step;
    if (auto e = wants(1); !e.empty()) return e;
    // A step of 0 is allowed; with it, frames last no virtual time.
    if (!ParseNumber(w[2], cmd.X) || cmd.X < 0) return "step needs a number of ticks";
  } else if (name == "CLOSE" || name == "QUIT") {
    cmd.Kind = name == "CLOSE" ? TScriptCommandKind::Close : TScriptCommandKind::Quit;
    if (auto e = wants(0); !e.empty()) return e;
  } else {
    return "unknown command " + std::string(w[1]);
  }
  return {};
}

// Queues one command's messages; false for commands that are not messages (shots).
bool Inject(const TScriptCommand& cmd) {
  // Gives true when a message or pad event was queued; shots and steps give false.
  switch (cmd.Kind) {
    case TScriptCommandKind::Move:
      g_last_x = cmd.X;
      g_last_y = cmd.Y;
      // The position is kept so that later button messages land where the scripted pointer last
      // went.
      PlatformPostMessage(MakeWindowMessage(kMsgMouseMove, 0, cmd.X, cmd.Y));
      return true;
    case TScriptCommandKind::Down:
      PlatformPostMessage(MakeWindowMessage(cmd.Right ? kMsgRightDown : kMsgLeftDown, 0, g_last_x, g_last_y));
      return true;
    case TScriptCommandKind::Up:
      PlatformPostMessage(MakeWindowMessage(cmd.Right ? kMsgRightUp : kMsgLeftUp, 0, g_last_x, g_last_y));
      return true;
    case TScriptCommandKind::Char:
      PlatformPostMessage(MakeWindowMessage(kMsgChar, static_cast<uint32_t>(cmd.X)));
      return true;
    case TScriptCommandKind::Shot:
      g_pending_shots.push_back(cmd);
      return false;
    case TScriptCommandKind::Deactivate:
      // WParam 0 deactivates now, and the reactivation is posted cmd.X milliseconds later.
      PlatformPostMessage(MakeWindowMessage(kMsgActivate, 0));
      PlatformPostMessagesLater(static_cast<uint32_t>(cmd.X), {MakeWindowMessage(kMsgActivate, 1)});
      return true;
    case TScriptCommandKind::Minimize: {
      int w = 0, h = 0;
      // The client size is read before minimising, so that the restore message carries it and the
      // window procedure reshapes to that size.
      PlatformWindowClientSize(GENWindow.Handle, w, h);
      PlatformPostMessage(MakeWindowMessage(kMsgSize, kSizeMinimized, 0, 0));
      PlatformPostMessage(MakeWindowMessage(kMsgActivate, 0));
      PlatformPostMessagesLater(
          static_cast<uint32_t>(cmd.X),
          {MakeWindowMessage(kMsgSize, kSizeRestored, w, h), MakeWindowMessage(kMsgActivate, 1)});
      return true;
    }
    case TScriptCommandKind::Close:
      PlatformPostMessage(MakeWindowMessage(kMsgClose));
      return true;
    case TScriptCommandKind::Quit:
      PostQuitRequest();
      return true;
    case TScriptCommandKind::FullScreen:
      PlatformPostMessage(MakeWindowMessage(kMsgToggleFullScreen));
      return true;
    case TScriptCommandKind::NavKey: {
      const auto key = static_cast<uint32_t>(cmd.X);
      if (cmd.Right) {
        // A tap: down before this frame, up before the next one.
        PlatformPostMessage(MakeWindowMessage(kMsgKeyDown, key));
        // HarnessBeforeFrame posts the release at the first frame after cmd.Frame.
        g_pending_releases.push_back({cmd.Frame, key});
      } else {
        PlatformPostMessage(MakeWindowMessage(cmd.Y != 0 ? kMsgKeyDown : kMsgKeyUp, key));
      }
      return true;
    }
    case TScriptCommandKind::Step:
      // A scripted run may change its pace half-way (a scene set up at one step and timed at
      // a display's); a real-time run keeps the clock it has.
      if (g_options.FixedStep) {
        g_options.FixedStep = cmd.X;
      } else {
        LogLine("Harness: step needs --fixed-step; frame " + std::to_string(cmd.Frame) + " keeps real time");
      }
      return false;
    case TScriptCommandKind::Pad:
      // The virtual pad's events come through SDL's queue like a real pad's.
      if (cmd.Path == "CONNECT") {
        if (!PlatformVirtualPadConnect(static_cast<uint32_t>(cmd.X)))
          LogLine("Harness: the virtual pad was not attached");
      } else if (cmd.Path == "DISCONNECT") {
        PlatformVirtualPadDisconnect();
      } else if (cmd.Path == "AXIS") {
        PlatformVirtualPadAxis(static_cast<uint32_t>(cmd.X), cmd.Value);
      } else {
        PlatformVirtualPadButton(static_cast<uint32_t>(cmd.X), cmd.Path == "DOWN");
      }
      return true;
  }
  return false;
}

void WriteShot(const std::string& path, const TGEN2DRender& render) {
  int w = 0, h = 0;
  PlatformWindowClientSize(GENWindow.Handle, w, h);
  std::vector<uint8_t> rgb;
  std::error_code ignored;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // The shot's directory is made first; a failure there shows up later as a failed write.
  if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
  // The frame is read back at the current client size. This runs before PlatformSwapBuffers, so
  // the back buffer still holds this frame.
  if (render.ReadFrame(w, h, rgb) && PlatformWritePNG(path, w, h, rgb)) {
    LogLine("Shot: " + path);
  } else {
    LogLine("Shot failed: " + path);
  }
}

}  // namespace

bool ParseHarnessScript(std::string_view text, std::vector<TScriptCommand>& script, std::string& error) {
  script.clear();
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  // Starting at 1 means any first frame of 1 or more passes. Equal frames are allowed, and they
  // are injected in file order.
  int lastFrame = 1;
  while (std::getline(in, line)) {
    ++number;
    const std::string trimmed = TrimBlank(line);
    // Blank lines and '#' lines are skipped, but they still count in the line numbers that errors
    // report.
    if (trimmed.empty() || trimmed[0] == '#') continue;
    const std::vector<std::string_view> w = Words(trimmed);
    TScriptCommand cmd;
    std::string problem;
    // For example, "0 move 1 2" and a lone "5" both fail here.
    if (w.size() < 2 || !ParseNumber(w[0], cmd.Frame) || cmd.Frame < 1) {
      problem = "expected FRAME COMMAND, the frame a number from 1";
    } else if (cmd.Frame < lastFrame) {
      problem = "frame " + std::to_string(cmd.Frame) + " comes after frame " + std::to_string(lastFrame);
    } else {
      problem = ParseCommand(w, cmd);
    }
    if (!problem.empty()) {
      error = "line " + std::to_string(number) + ": " + problem;
      // On any error the script is emptied, so a caller never gets part of one.
      script.clear();
      return false;
    }
    lastFrame = cmd.Frame;
    script.push_back(cmd);
  }
  return true;
}

bool ParseHarnessFlags(std::vector<std::string>& args, THarnessOptions& options, std::string& error) {
  options = THarnessOptions{};
  std::vector<std::string> kept;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Only words starting with "--" are taken; args[0], "-cr" and a settings file pass through.
    if (i == 0 || arg.rfind("--", 0) != 0) {
      kept.push_back(arg);
      continue;
    }
    // Any other "--" word is an error, including --help, --version or --replay if they are still
    // in args.
    if (arg != "--script" && arg != "--fixed-step" && arg != "--seed" && arg != "--frames" &&
        arg != "--frame-times") {
      error = "unknown option " + arg;
      return false;
    }
    if (i + 1 >= args.size()) {
      error = arg + " needs a value";
      return false;
    }
    const std::string& value = args[++i];
    // Any recognised flag turns the harness on, even a lone --seed.
    options.Active = true;
    if (arg == "--script") {
      std::ifstream file(value, std::ios::binary);
      if (!file) {
        error = "cannot read script " + value;
        return false;
      }
      std::ostringstream text;
      text << file.rdbuf();
      std::string problem;
      if (!ParseHarnessScript(text.str(), options.Script, problem)) {
        error = value + ": " + problem;
        return false;
      }
      options.ScriptPath = value;
    } else if (arg == "--frame-times") {
      options.FrameTimesPath = value;
    } else if (arg == "--fixed-step") {
      int64_t step = 0;
      // A negative step is refused; 0 is accepted.
      if (!ParseNumber(value, step) || step < 0) {
        error = "--fixed-step needs a number of ticks";
        return false;
      }
      options.FixedStep = step;
    } else if (arg == "--seed") {
      uint32_t seed = 0;
      // Parsing into uint32_t refuses a minus sign and any value above 4294967295.
      if (!ParseNumber(value, seed)) {
        error = "--seed needs a number from 0 to 4294967295";
        return false;
      }
      options.Seed = seed;
    } else {
      int frames = 0;
      if (!ParseNumber(value, frames) || frames < 1) {
        error = "--frames needs a number from 1";
        return false;
      }
      options.Frames = frames;
    }
  }
  // On an error args stays as it was, but options may already hold the flags read before it.
  args = std::move(kept);
  return true;
}

void InstallHarness(const THarnessOptions& options) {
  // Starts from a clean state, so installing twice does not stack switches or queued commands.
  ResetHarness();
  if (!options.Active) return;
  g_options = options;
  PlatformSetUnderHarness(true);
  // An automated run takes its input from its script alone, also when it has none: runs that
  // share one virtual display would otherwise take the focus from each other.
  PlatformSetScriptedInput(true);
  if (options.Seed) RandomPinSeed(*options.Seed);
  // The counter runs at 10000 counts per second and VirtualCounter returns ticks, so --fixed-step
  // 167 makes each frame 16.7 ms of virtual time.
  if (options.FixedStep) SetTimingSource(&VirtualCounter, 10000);
  if (!options.FrameTimesPath.empty() && !g_frame_times.Open(options.FrameTimesPath))
    LogLine("Harness: cannot write " + options.FrameTimesPath);
}

void ResetHarness() {
  // The platform switches and the pinned seed are undone only when an installed run turned them
  // on.
  if (g_options.Active) {
    PlatformSetUnderHarness(false);
    PlatformSetScriptedInput(false);
    if (g_options.Seed) RandomPinSeed(std::nullopt);
  }
  g_options = THarnessOptions{};
  g_frame_times.Close();
  g_next_command = 0;
  g_pending_shots.clear();
  g_pending_releases.clear();
  g_last_x = g_last_y = 0;
  g_virtual_now = 0;
}

bool HarnessActive() {
  return g_options.Active;
}

bool HarnessFixedStep() {
  // True even for --fixed-step 0, which also turns vsync off for the run.
  return g_options.FixedStep.has_value();
}

// Gives true when it posted anything, so the loop handles those messages before producing this
// frame. The loop then calls again with the same frame number, and nothing is due the second time.
bool HarnessBeforeFrame(int frame) {
  bool queued = false;
  std::vector<std::pair<int, uint32_t>> later;
  for (const auto& [downFrame, key] : g_pending_releases) {
    // A key tapped at frame 5 is released before frame 6, where 5 < 6.
    if (downFrame < frame) {
      PlatformPostMessage(MakeWindowMessage(kMsgKeyUp, key));
      queued = true;
    } else {
      later.push_back({downFrame, key});
    }
  }
  g_pending_releases = std::move(later);
  const std::vector<TScriptCommand>& script = g_options.Script;
  // Every command due by this frame is injected once, in script order, including several that
  // share the frame.
  while (g_next_command < script.size() && script[g_next_command].Frame <= frame) {
    if (Inject(script[g_next_command])) queued = true;
    ++g_next_command;
  }
  return queued;
}

void HarnessBeginFrame() {
  // Raised at frame start, ahead of the timer's Measure. The timer was restarted after the
  // previous frame's update, so each update sees exactly one step.
  if (g_options.FixedStep) g_virtual_now += *g_options.FixedStep;
}

void HarnessAfterDraw(int frame, const TGEN2DRender& render) {
  if (g_pending_shots.empty()) return;
  std::vector<TScriptCommand> later;
  for (const TScriptCommand& shot : g_pending_shots) {
    // Shots whose frame has come are written from this frame's drawing; the rest wait.
    if (shot.Frame <= frame) {
      WriteShot(shot.Path, render);
    } else {
      later.push_back(shot);
    }
  }
  g_pending_shots = std::move(later);
}

void HarnessAfterFrame(int frame) {
  g_frame_times.Record(frame);
  // Frames are only produced when the message queue is empty. So once the quit is queued, no
  // further frame runs, and --frames 3 draws exactly three frames.
  if (g_options.Frames && frame == *g_options.Frames) PostQuitRequest();
}
