// The small stand-in for the desktop system that the rest of the game sees: counters, the
// system pointer, the quit request, message boxes, the shell's "open", directory listing and
// loadable modules. Only platform/*.cpp include SDL; this header is free of it so the game and
// screen libraries can use it. The window, message and GL-context side lives in
// platform/platform_window.h; the sound library in platform/sound_library.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// ---- memory ------------------------------------------------------------------------------
// Process start: large blocks (decoded images, texture copies) go back to the system when
// freed instead of leaving the heap at its high-water mark.
void PlatformTuneAllocator();

// ---- time ------------------------------------------------------------------------------
int64_t PlatformCounter();
int64_t PlatformCounterFrequency();

// ---- input device ---------------------------------------------------------------------------
// SDL delivers the mouse through window events; these keep the device steps of start-up
// honest (false when no video or no mouse is available).
bool PlatformInputAvailable();
bool PlatformMouseAvailable();
void PlatformReadMouseState();

// ---- system pointer ----------------------------------------------------------------------
// Shows or hides the system mouse pointer (a no-op while no window exists, as in tests).
void PlatformShowSystemCursor(bool show);

// ---- quit request ------------------------------------------------------------------------
// Logs "Terminate GENApplication..." and posts the quit message to the game window's queue;
// the main loop ends when it takes it. Safe to call from any pass of a frame.
void PostQuitRequest();
// Tests: how many quit requests were posted since start.
int QuitRequestCount();

// ---- desktop services ----------------------------------------------------------------------
// The shell's "open" of a document, relative to the current directory. Spawned with an
// argument vector (never a shell string); a missing file is normal and changes nothing.
void PlatformShellOpen(const std::string& file);
// A modal warning box without owner. Under the test harness it is logged instead of shown.
void PlatformMessageBox(const std::string& text, const std::string& caption);
// True while the test harness drives the game (message boxes are logged, not shown).
bool PlatformUnderHarness();
void PlatformSetUnderHarness(bool underHarness);

// Files (not folders) of dir whose names match pattern "*.ext", the extension compared
// without regard to letter case, in name order (letter case ignored), so a seeded run finds
// them in the same order on every file system. dir is used as given (it ends with a slash
// when callers build paths from it). Returns the file names, without the directory.
std::vector<std::string> PlatformListFiles(const std::string& dir, const std::string& pattern);

// ---- loadable modules ----------------------------------------------------------------------
// RAII handle of a shared library loaded at run time.
class TPlatformModule {
 public:
  TPlatformModule() = default;
  ~TPlatformModule();
  TPlatformModule(const TPlatformModule&) = delete;
  TPlatformModule& operator=(const TPlatformModule&) = delete;
  bool Load(const std::string& path);
  void* Symbol(const char* name) const;
  void Unload();
  bool Loaded() const { return handle_ != nullptr; }

 private:
  void* handle_ = nullptr;
};

// ---- the end of the process ------------------------------------------------------------------
// Exit statuses of the game's own, besides 0 and the 2 of a command line it cannot use.
enum : int {
  kExitDisplayLost = 3,      // the X server went away; what could be saved was saved
  kExitShutdownOverdue = 4,  // the shutdown did not end within its bound (PlatformBoundShutdown)
};
// Ends the process with status once the game's own shutdown is done: standard output and error
// are flushed, and no exit handler runs. The libraries' exit work (Mesa's and LLVM's, the sound
// stack's, static destructors) holds nothing of the player's and is where a process can hang
// or crash on its way out, so it is left to the system.
[[noreturn]] void PlatformEndProcess(int status);
// Bounds the rest of the shutdown: a process still running seconds after the first call says so
// on standard error and ends with kExitShutdownOverdue. Later calls change nothing.
void PlatformBoundShutdown(int seconds);
// How long the way out may take, from the quit to the end of the process.
constexpr int kShutdownBoundSeconds = 30;

// ---- termination signals -----------------------------------------------------------------------
// main, before any thread starts: SIGTERM, SIGINT and SIGHUP end the game as its window's close
// box does (settings saved, exit status 0), and the shutdown gets its bound. A second of them
// while that shutdown runs ends the process at once, by that signal.
void PlatformCatchTerminationSignals();
// The first termination signal received (SIGTERM, SIGINT or SIGHUP); 0 when none came.
int PlatformTerminationSignal();

// ---- the display connection ------------------------------------------------------------------
// Runs when the connection to the X server breaks: the layer above logs it and saves what the
// player would lose. The process then ends with kExitDisplayLost, without exit handlers (they
// would talk to the display that is gone, while Mesa's threads still run). nullptr: none.
using TDisplayLostHandler = void (*)();
void PlatformSetDisplayLostHandler(TDisplayLostHandler handler);
