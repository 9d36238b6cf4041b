// End-to-end runs of the real game. A TE2ERun copies the built program (the executable,
// data/ and modules/; data/default.cfg fresh from the source tree, data/user/ empty) into a
// directory of its own under <build>/e2e-runs/, and runs it there under the X server that
// scripts/test.sh starts (DISPLAY), with a private XDG_RUNTIME_DIR (so runs of different tests
// never meet at the single-instance lock), the dummy audio driver and a time-out. The harness
// flags make each run take its input from its script only, so runs sharing the X server do
// not steal each other's focus. A run's log.txt, screenshots and files are read back from the
// copy. The directory is removed afterwards, unless the test failed or BF_E2E_KEEP is set: then
// its path is printed.
//
//   TE2ERun run;
//   run.SetSetting("genWindowWidth", "800");
//   TE2EOptions options;
//   options.Script = "120 move 400 300\n130 shot shots/menu.png\n140 close\n";
//   TE2EResult result = run.Run(options);
//   ASSERT_TRUE(result.Ok()) << result.Describe();
//   EXPECT_TRUE(HasLogLinesInOrder(result.LogLines, {"Begin program loop...", "Terminate
//   GENApplication..."})); TE2EImage shot; ASSERT_TRUE(ReadPNG(run.Path("shots/menu.png"), shot));
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TE2EOptions {
  // Arguments after the program name, before the harness flags ("-cr", a settings file).
  std::vector<std::string> Args;
  // Script text, written to a file of the run and given with --script; empty: no script.
  std::string Script;
  // --fixed-step in ticks of 0.1 ms (100 = 10 ms per frame); nullopt: measured time.
  std::optional<int64_t> FixedStep = 100;
  // --seed; nullopt: the clock.
  std::optional<uint32_t> Seed = 1;
  // --frames: the quit request after this frame; nullopt: the script (or a signal) ends the run.
  std::optional<int> Frames;
  // Extra environment, e.g. {"BF_CRMODULE_ANSWER", "800x600x32:1"}; names in Unset are removed.
  std::vector<std::pair<std::string, std::string>> Env;
  std::vector<std::string> Unset;
  // Working directory relative to the program copy, or a full path (created when missing);
  // a portable run's log.txt goes there.
  std::string WorkingDir;
  // The executable to run instead of the copy (an installed game), as a full path.
  std::string Program;
  // Words run before the program, e.g. setpriv to run the game as another user.
  std::vector<std::string> Wrapper;
  // The run is ended (SIGTERM, then SIGKILL) after this many seconds.
  int TimeoutSeconds = 120;
};

struct TE2EResult {
  int ExitCode = -1;  // -1 when the process did not end by itself
  int Signal = 0;     // the signal that ended the process, 0 when it exited
  bool TimedOut = false;
  // A timed-out run: every thread's stack as gdb saw it before the process was ended (also in
  // the run's folder as runN.stacks), so a hang names its place the first time it happens.
  std::string Stacks;
  std::string Stdout;
  std::string Stderr;
  std::string Log;                    // log.txt as written
  std::vector<std::string> LogLines;  // split at CR LF, LF and CR; empty lines dropped
  bool Ok() const { return !TimedOut && ExitCode == 0; }
  // Exit code, time-out, stderr and the log's last lines, for assertion messages.
  std::string Describe() const;
};

class TE2EProcess {
 public:
  TE2EProcess() = default;
  TE2EProcess(TE2EProcess&& other) noexcept;
  TE2EProcess& operator=(TE2EProcess&& other) noexcept;
  TE2EProcess(const TE2EProcess&) = delete;
  TE2EProcess& operator=(const TE2EProcess&) = delete;
  // A process still running at destruction is killed.
  ~TE2EProcess();

  bool Running();
  // Asks the game to end as if its window were closed (SIGTERM): it shuts down in order.
  void Terminate();
  // Ends the game at once (SIGKILL), wherever it is: no shutdown step runs.
  void Kill();
  // Waits for the end (the time-out of its options counts from the start), then collects the
  // log and the output. A run past its time-out has its threads' stacks written down (gdb)
  // before it is ended.
  TE2EResult Wait();
  // Every thread's stack of the running process, by gdb, written to runN.stacks and returned;
  // bounded in time, and a note instead when gdb is missing or cannot attach.
  std::string DumpStacks();
  pid_t Pid() const { return pid_; }
  // Waits until a file (relative to the program copy) exists; false after timeoutSeconds or
  // when the process ended first.
  bool WaitForFile(const std::string& relative, int timeoutSeconds = 60);

 private:
  friend class TE2ERun;
  pid_t pid_ = -1;
  int status_ = 0;
  bool ended_ = false;
  int64_t deadline_ms_ = 0;
  std::string dir_;  // program copy
  std::string working_dir_;
  std::string stdout_path_;
  std::string stderr_path_;
  std::string stacks_path_;
};

class TE2ERun {
 public:
  TE2ERun();
  ~TE2ERun();
  TE2ERun(const TE2ERun&) = delete;
  TE2ERun& operator=(const TE2ERun&) = delete;

  // The program copy (ProgramDir of the runs, with a trailing slash absent).
  const std::string& Dir() const { return dir_; }
  // The run's own folder, which holds the copy, the scripts and the runs' output.
  const std::string& Root() const { return root_; }
  std::string Path(const std::string& relative) const { return dir_ + "/" + relative; }
  // The XDG_RUNTIME_DIR every run of this object shares.
  const std::string& RuntimeDir() const { return runtime_dir_; }

  void WriteFile(const std::string& relative, std::string_view text) const;
  std::string ReadFile(const std::string& relative) const;
  bool Exists(const std::string& relative) const;
  void Remove(const std::string& relative) const;
  // Sets a key of data/default.cfg to valueText as written in the file ("800", "\"title\""):
  // the first line of that key is replaced, or a line is appended.
  void SetSetting(const std::string& key, const std::string& valueText) const;

  // Starts the game and waits for its end.
  TE2EResult Run(const TE2EOptions& options);
  // Starts the game and returns at once (several instances, signals).
  TE2EProcess Start(const TE2EOptions& options);

 private:
  std::string root_;
  std::string dir_;
  std::string runtime_dir_;
  int runs_ = 0;
};

// Splits log text at CR LF, LF and CR, dropping empty lines.
std::vector<std::string> SplitLogLines(std::string_view text);
// Position of the first line at or after from that starts with prefix; -1 when none.
int FindLogLine(const std::vector<std::string>& lines, std::string_view prefix, int from = 0);
// Every prefix matches a line, each after the line of the one before.
::testing::AssertionResult HasLogLinesInOrder(const std::vector<std::string>& lines,
                                              const std::vector<std::string>& prefixes);
// The error line LogError writes for code and comment.
std::string ErrorLine(int code, std::string_view comment);

// An X server of a test's own (Xvfb on a free display number, 1280 x 1024 x 24), for runs that
// stop or kill their display. Give Display() to a run as DISPLAY. Ended with the object.
class TPrivateXServer {
 public:
  TPrivateXServer();
  ~TPrivateXServer();
  TPrivateXServer(const TPrivateXServer&) = delete;
  TPrivateXServer& operator=(const TPrivateXServer&) = delete;
  // ":N", or empty when the server did not start.
  const std::string& Display() const { return display_; }
  // Sends the signal to the server (SIGSTOP freezes it, SIGCONT wakes it, SIGKILL ends it).
  void Signal(int signal) const;
  // Kills the server and waits until it is gone.
  void Kill();

 private:
  pid_t pid_ = -1;
  std::string display_;
};

struct TE2EImage {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Rgb;  // top row first
  // Red, green and blue of pixel (x, y), y counted from the top.
  uint32_t Pixel(int x, int y) const;  // 0xRRGGBB
};
// Reads an 8-bit RGB or RGBA PNG (the harness's shots); false when unreadable.
bool ReadPNG(const std::string& path, TE2EImage& image);
