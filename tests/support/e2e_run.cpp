/*
 * Starts copies of the game as child processes in a folder per test and collects what they leave
 * behind. TE2ERun's constructor builds the folder and the program copy; Start forks and execs the
 * game with the environment from RunEnvironment and its output sent to runN files, and hands back
 * a TE2EProcess that owns the pid. Wait polls until the process ends or its deadline passes; on a
 * time-out it takes gdb stacks through DumpStacks, sends SIGTERM, then SIGKILL, and finally reads
 * stdout, stderr and log.txt. Every Start of one TE2ERun shares its runtime directory and run
 * counter, while TPrivateXServer and ReadPNG serve tests that need their own display or read back
 * shots.
 */
#include "support/e2e_run.h"

#include <fcntl.h>
#include <png.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <thread>

// The process's own environment, walked by RunEnvironment as the starting point of every run's
// variables.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Steady clock, so deadlines do not jump when the wall clock is changed; only differences between
// two calls mean anything.
int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// A missing or unreadable file gives an empty string, so a run that wrote no log.txt or no output
// gives empty fields instead of an error.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// "Suite-Test" from gtest, or "run" outside a test; every character other than a letter, a digit
// or '-' becomes '_', so "A/B" becomes "A_B" and the name is usable in a mkdtemp pattern.
std::string TestName() {
  std::string name = "run";
  if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
    name = std::string(info->test_suite_name()) + "-" + info->name();
  }
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '_';
  }
  return name;
}

// The environment of a run: ours, with the run's own runtime directory and silent audio.
std::vector<std::string> RunEnvironment(const TE2EOptions& options, const std::string& runtimeDir) {
  // A vector of pairs keeps the environment's order; an entry without '=' is skipped.
  std::vector<std::pair<std::string, std::string>> vars;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const size_t eq = entry.find('=');
    if (eq == std::string::npos) continue;
    vars.emplace_back(entry.substr(0, eq), entry.substr(eq + 1));
  }
  // Only the first entry of a name is looked at: with overwrite it takes the new value, without it
  // the caller's value wins; a name not yet present is appended.
  auto set = [&](const std::string& name, const std::string& value, bool overwrite) {
    for (auto& [n, v] : vars) {
      if (n == name) {
        if (overwrite) v = value;
        return;
      }
    }
    vars.emplace_back(name, value);
  };
  set("XDG_RUNTIME_DIR", runtimeDir, true);
  set("SDL_AUDIODRIVER", "dummy", false);
  set("LIBGL_ALWAYS_SOFTWARE", "1", true);
  // A chooser answer or harness flag of the calling shell must not leak into a run.
  for (const char* name : {"BF_CRMODULE_ANSWER", "BF_HARNESS"}) {
    // erase_if removes every entry of that name, not only the first.
    std::erase_if(vars, [&](const auto& v) { return v.first == name; });
  }
  // Env is applied after the removals, so a test can still give BF_CRMODULE_ANSWER itself; Unset
  // comes last and removes even what Env or the defaults set, e.g. the dummy SDL_AUDIODRIVER.
  for (const auto& [name, value] : options.Env) set(name, value, true);
  for (const std::string& name : options.Unset) {
    std::erase_if(vars, [&](const auto& v) { return v.first == name; });
  }
  std::vector<std::string> out;
  for (const auto& [n, v] : vars) out.push_back(n + "=" + v);
  return out;
}

}  // namespace

// ---- results ----------------------------------------------------------------------------------

std::string TE2EResult::Describe() const {
  std::ostringstream out;
  // A timed-out run keeps ExitCode -1, because Wait reads the status only when the run did not
  // time out.
  out << "exit code " << ExitCode << (TimedOut ? " (timed out)" : "");
  if (Signal != 0) out << ", ended by signal " << Signal;
  out << "\n";
  if (!Stderr.empty()) out << "stderr:\n" << Stderr << "\n";
  if (!Stacks.empty()) out << "stacks when it timed out:\n" << Stacks << "\n";
  out << "log.txt (last lines):\n";
  const size_t first = LogLines.size() > 25 ? LogLines.size() - 25 : 0;
  for (size_t i = first; i < LogLines.size(); ++i) out << "  " << LogLines[i] << "\n";
  return out.str();
}

// A CR directly followed by LF counts as one break by skipping the LF; empty lines are dropped, so
// "a\r\n\r\nb" gives {"a", "b"}.
std::vector<std::string> SplitLogLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string current;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (!current.empty()) lines.push_back(current);
      current.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      current.push_back(c);
    }
  }
  // Text without a final line break still gives its last line.
  if (!current.empty()) lines.push_back(current);
  return lines;
}

int FindLogLine(const std::vector<std::string>& lines, std::string_view prefix, int from) {
  // A negative from is clamped to 0; rfind(prefix, 0) == 0 is a starts-with test.
  for (int i = std::max(0, from); i < static_cast<int>(lines.size()); ++i) {
    if (lines[static_cast<size_t>(i)].rfind(prefix, 0) == 0) return i;
  }
  return -1;
}

::testing::AssertionResult HasLogLinesInOrder(const std::vector<std::string>& lines,
                                              const std::vector<std::string>& prefixes) {
  // at is the line after the last match, so each prefix must match a later line than the one
  // before; the same prefix given twice needs two lines.
  int at = 0;
  for (const std::string& prefix : prefixes) {
    const int found = FindLogLine(lines, prefix, at);
    if (found < 0) {
      auto failure = ::testing::AssertionFailure() << "no line \"" << prefix << "\" after line " << at;
      // Names the line the previous prefix matched, the point after which the search failed.
      if (at > 0) failure << " (\"" << lines[static_cast<size_t>(at - 1)] << "\")";
      // A search from the start tells a line that is missing from one that is out of order.
      if (FindLogLine(lines, prefix) >= 0) failure << "; it appears earlier";
      return failure;
    }
    at = found + 1;
  }
  return ::testing::AssertionSuccess();
}

std::string ErrorLine(int code, std::string_view comment) {
  return "###################### ERROR: code = " + std::to_string(code) +
         " comment: " + std::string(comment) + " ###########################";
}

// ---- processes -------------------------------------------------------------------------------

TE2EProcess::TE2EProcess(TE2EProcess&& other) noexcept {
  *this = std::move(other);
}

// The source is left with pid -1 and ended, so its destructor and Running do nothing and the child
// is ended only by the new owner.
TE2EProcess& TE2EProcess::operator=(TE2EProcess&& other) noexcept {
  if (this != &other) {
    pid_ = other.pid_;
    status_ = other.status_;
    ended_ = other.ended_;
    deadline_ms_ = other.deadline_ms_;
    dir_ = std::move(other.dir_);
    working_dir_ = std::move(other.working_dir_);
    stdout_path_ = std::move(other.stdout_path_);
    stderr_path_ = std::move(other.stderr_path_);
    stacks_path_ = std::move(other.stacks_path_);
    other.pid_ = -1;
    other.ended_ = true;
  }
  return *this;
}

TE2EProcess::~TE2EProcess() {
  // A child still running is killed and reaped with a blocking waitpid, so no zombie outlives the
  // object.
  if (pid_ > 0 && Running()) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status_, 0);
  }
}

bool TE2EProcess::Running() {
  if (pid_ <= 0 || ended_) return false;
  // Once reaped, ended_ stays true and waitpid is never called again on a pid the system may
  // reuse; status_ keeps the status Wait decodes.
  if (waitpid(pid_, &status_, WNOHANG) == pid_) ended_ = true;
  return !ended_;
}

void TE2EProcess::Terminate() {
  // Running first, so a child already reaped is never signalled.
  if (Running()) kill(pid_, SIGTERM);
}

void TE2EProcess::Kill() {
  if (Running()) kill(pid_, SIGKILL);
}

bool TE2EProcess::WaitForFile(const std::string& relative, int timeoutSeconds) {
  // The time-out counts from this call; the file is looked for in the program copy, not in the
  // working directory.
  const int64_t until = NowMs() + timeoutSeconds * 1000LL;
  const std::string path = dir_ + "/" + relative;
  while (NowMs() < until) {
    if (fs::exists(path)) return true;
    // One last look after the process ended, since it may have written the file just before
    // exiting.
    if (!Running()) return fs::exists(path);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

namespace {

// User and system CPU time of a process so far, in clock ticks; -1 when unreadable.
long long CpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The name field in parentheses may also hold ')', so the last one is searched; two characters
  // on, field 3 (the state) starts.
  const size_t close = text.rfind(')');  // the name may hold blanks
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  long long utime = 0, stime = 0;
  // Fields are counted from 3, so the 12th word read is field 14 (utime) and the 13th field 15
  // (stime).
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::atoll(field.c_str());
    if (i == 15) stime = std::atoll(field.c_str());
  }
  return utime + stime;
}

}  // namespace

std::string TE2EProcess::DumpStacks() {
  if (!Running()) return "the process had ended before its stacks could be taken";
  const std::string pid = std::to_string(pid_);
  const std::string& path = stacks_path_;
  // A slow run and a stuck one look alike in a snapshot: the CPU it used in a short while
  // before tells them apart (a process waiting on itself uses none).
  const long long before = CpuTicks(pid_);
  std::this_thread::sleep_for(std::chrono::seconds(2));
  // The difference is divided by the clock ticks per second: 200 ticks at 100 per second prints
  // "2.00 s", a process busy the whole time, while "0.00 s" points to one waiting.
  const long long after = CpuTicks(pid_);
  std::string busy = "CPU time used in the 2 s before the stacks: ";
  if (before < 0 || after < 0) {
    busy += "unknown";
  } else {
    char seconds[32];
    std::snprintf(seconds, sizeof(seconds), "%.2f s",
                  static_cast<double>(after - before) / static_cast<double>(sysconf(_SC_CLK_TCK)));
    busy += seconds;
  }
  // No symbol downloads and no start-up files: the dump must be quick and the same everywhere.
  const char* argv[] = {"gdb",
                        "-batch",
                        "-nx",
                        "-iex",
                        "set debuginfod enabled off",
                        "-p",
                        pid.c_str(),
                        "-ex",
                        "thread apply all bt",
                        nullptr};
  // O_CLOEXEC closes this descriptor in gdb, but the dup2 copies made in the child do not carry
  // the flag, so gdb still writes to the file through stdout and stderr.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot write " + path + ": " + std::strerror(errno);
  const pid_t gdb = fork();
  if (gdb == 0) {
    dup2(fd, STDOUT_FILENO);
    dup2(fd, STDERR_FILENO);
    // Standard input from /dev/null, so gdb never waits for terminal input.
    const int null = open("/dev/null", O_RDONLY);
    if (null >= 0) dup2(null, STDIN_FILENO);
    execvp(argv[0], const_cast<char* const*>(argv));
    const char missing[] = "gdb could not be started (scripts/deps.sh installs it)\n";
    [[maybe_unused]] ssize_t written = write(STDOUT_FILENO, missing, sizeof(missing) - 1);
    // _exit rather than exit: the forked copy must not run the test process's exit handlers.
    _exit(127);
  }
  // The parent's copy is closed at once; the child's copies keep the file open.
  close(fd);
  if (gdb < 0) return "cannot start gdb: " + std::string(std::strerror(errno));
  // gdb reads the symbols of every library the game has loaded (Mesa's among them): that takes
  // seconds on a busy machine, but a gdb that hangs itself must not hold the test.
  constexpr int64_t kGdbLimitMs = 90 * 1000;
  const int64_t until = NowMs() + kGdbLimitMs;
  int status = 0;
  // Polled every 50 ms up to 90 s; a gdb past the limit is killed and reaped and a note appended.
  while (waitpid(gdb, &status, WNOHANG) == 0) {
    if (NowMs() >= until) {
      kill(gdb, SIGKILL);
      waitpid(gdb, &status, 0);
      std::ofstream(path, std::ios::app) << "\n[gdb stopped after " << kGdbLimitMs / 1000 << " s]\n";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // The CPU line is appended after gdb's output, then the whole file is read back and returned.
  std::ofstream(path, std::ios::app) << busy << "\n";
  return ReadAll(path);
}

TE2EResult TE2EProcess::Wait() {
  TE2EResult result;
  // A pid of 0 or less means the fork in Start failed.
  if (pid_ <= 0) {
    result.Stderr = "the game could not be started";
    return result;
  }
  while (Running() && NowMs() < deadline_ms_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Still running after the deadline set in Start: stacks first, then SIGTERM and up to 5 s of
  // grace before SIGKILL.
  if (Running()) {
    result.TimedOut = true;
    // Where it hangs is worth more than anything after it: the stacks first, then the end.
    result.Stacks = DumpStacks();
    std::cerr << "[ e2e ] run timed out; its threads' stacks (" << stacks_path_ << "):\n"
              << result.Stacks << "\n";
    kill(pid_, SIGTERM);  // the game shuts down in order, so its log is still written
    const int64_t grace = NowMs() + 5000;
    while (Running() && NowMs() < grace) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (Running()) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status_, 0);
      ended_ = true;
    }
  }
  // Guarded by TimedOut, so a run ended by this harness reports ExitCode -1 and Signal 0 even
  // though it ended by a signal.
  if (!result.TimedOut && WIFEXITED(status_)) result.ExitCode = WEXITSTATUS(status_);
  if (!result.TimedOut && WIFSIGNALED(status_)) result.Signal = WTERMSIG(status_);
  result.Stdout = ReadAll(stdout_path_);
  result.Stderr = ReadAll(stderr_path_);
  // log.txt is read from the working directory, which may differ from the program copy.
  result.Log = ReadAll(working_dir_ + "/log.txt");
  result.LogLines = SplitLogLines(result.Log);
  return result;
}

// ---- the program copy --------------------------------------------------------------------------

TE2ERun::TE2ERun() {
  // Runs live in the build they test, so a run of another build (or a clean-up of /tmp) never
  // meets them. The runtime directory is kept short: it holds the single-instance socket,
  // whose path may not exceed 107 bytes.
  const fs::path runs = fs::path(BF_RUNTIME_DIR) / "e2e-runs";
  fs::create_directories(runs);
  std::string pattern = (runs / (TestName() + "-XXXXXX")).string();
  std::string runtime = (fs::temp_directory_path() / "bf-rt-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in the string's own buffer; on failure root_ stays empty, and the
  // destructor then does nothing.
  if (!mkdtemp(pattern.data()) || !mkdtemp(runtime.data())) {
    ADD_FAILURE() << "cannot make a temporary directory: " << std::strerror(errno);
    return;
  }
  root_ = pattern;
  dir_ = root_ + "/game";
  runtime_dir_ = runtime;
  fs::create_directories(dir_);
  // Mode 0700, the only access a runtime directory is expected to have.
  fs::permissions(runtime_dir_, fs::perms::owner_all, fs::perm_options::replace);

  std::error_code error;
  fs::copy_file(BF_GAME_BINARY, dir_ + "/bramblefold", error);
  // A failed copy fails the test but construction goes on, so later steps report their own errors
  // too.
  if (error) ADD_FAILURE() << "cannot copy " << BF_GAME_BINARY << ": " << error.message();
  // Owner read, write and execute are added, so the copy can be run.
  fs::permissions(dir_ + "/bramblefold", fs::perms::owner_all, fs::perm_options::add, error);
  for (const char* sub : {"data", "modules"}) {
    fs::copy(std::string(BF_RUNTIME_DIR) + "/" + sub, dir_ + "/" + sub, fs::copy_options::recursive, error);
    if (error) ADD_FAILURE() << "cannot copy " << sub << ": " << error.message();
  }
  // Fresh settings and no results of earlier games: what a new player has.
  fs::copy_file(std::string(BF_SOURCE_DIR) + "/data/default.cfg", dir_ + "/data/default.cfg",
                fs::copy_options::overwrite_existing, error);
  // data/user is removed and made again empty, so results copied from the build tree never reach a
  // run.
  fs::remove_all(dir_ + "/data/user", error);
  fs::create_directories(dir_ + "/data/user", error);
}

TE2ERun::~TE2ERun() {
  if (root_.empty()) return;
  std::error_code ignored;
  // The runtime directory is always removed, even when the run folder is kept.
  fs::remove_all(runtime_dir_, ignored);  // only the lock and the socket
  // BF_E2E_KEEP counts when set to anything, even an empty value.
  if (::testing::Test::HasFailure() || std::getenv("BF_E2E_KEEP")) {
    std::cerr << "[ e2e ] run kept in " << root_ << "\n";
    return;
  }
  fs::remove_all(root_, ignored);
}

void TE2ERun::WriteFile(const std::string& relative, std::string_view text) const {
  const fs::path path = Path(relative);
  fs::create_directories(path.parent_path());
  // Binary and truncating, so the text lands byte for byte, CR LF included, and replaces any older
  // file.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string TE2ERun::ReadFile(const std::string& relative) const {
  return ReadAll(Path(relative));
}

bool TE2ERun::Exists(const std::string& relative) const {
  return fs::exists(Path(relative));
}

void TE2ERun::Remove(const std::string& relative) const {
  std::error_code ignored;
  fs::remove_all(Path(relative), ignored);
}

void TE2ERun::SetSetting(const std::string& key, const std::string& valueText) const {
  const std::string text = ReadFile("data/default.cfg");
  std::string out;
  bool replaced = false;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // A CR left by getline from a CR LF line is dropped; every line is written back with CR LF, so
    // a file without a final break gains one.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string first;
    // The first word is compared, so leading blanks before the key are ignored; later lines with
    // the same key stay as they are.
    words >> first;
    if (!replaced && first == key) {
      // For example key genWindowWidth and "800" give the line "genWindowWidth 800".
      line = key + " " + valueText;
      replaced = true;
    }
    out += line + "\r\n";
  }
  if (!replaced) out += key + " " + valueText + "\r\n";
  WriteFile("data/default.cfg", out);
}

TE2EResult TE2ERun::Run(const TE2EOptions& options) {
  return Start(options).Wait();
}

TE2EProcess TE2ERun::Start(const TE2EOptions& options) {
  TE2EProcess process;
  // Numbers the run's files: the first Start writes run1.stdout, run1.stderr and run1.stacks, the
  // second run2.
  const int run = ++runs_;
  process.dir_ = dir_;
  // Empty means the program copy, a leading '/' a full path, anything else a path inside the copy.
  process.working_dir_ = options.WorkingDir.empty()          ? dir_
                         : options.WorkingDir.front() == '/' ? options.WorkingDir
                                                             : Path(options.WorkingDir);
  fs::create_directories(process.working_dir_);
  process.stdout_path_ = root_ + "/run" + std::to_string(run) + ".stdout";
  process.stderr_path_ = root_ + "/run" + std::to_string(run) + ".stderr";
  process.stacks_path_ = root_ + "/run" + std::to_string(run) + ".stacks";
  process.deadline_ms_ = NowMs() + options.TimeoutSeconds * 1000LL;

  // Argument order: wrapper words, program, Args, then --script, --fixed-step, --seed, --frames;
  // the defaults add "--fixed-step 100 --seed 1".
  std::vector<std::string> args = options.Wrapper;
  args.push_back(options.Program.empty() ? dir_ + "/bramblefold" : options.Program);
  args.insert(args.end(), options.Args.begin(), options.Args.end());
  if (!options.Script.empty()) {
    const std::string script = root_ + "/run" + std::to_string(run) + ".script";
    std::ofstream(script, std::ios::binary) << options.Script;
    args.insert(args.end(), {"--script", script});
  }
  if (options.FixedStep) args.insert(args.end(), {"--fixed-step", std::to_string(*options.FixedStep)});
  if (options.Seed) args.insert(args.end(), {"--seed", std::to_string(*options.Seed)});
  if (options.Frames) args.insert(args.end(), {"--frames", std::to_string(*options.Frames)});
  const std::vector<std::string> env = RunEnvironment(options, runtime_dir_);

  // Everything the child needs is made before the fork: after it only async-signal-safe calls.
  std::vector<char*> argv;
  // The pointers point into args and env, which outlive the fork because the child execs or exits
  // before Start returns.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  // When a file cannot be opened the descriptor is -1 and the child keeps the test's own stdout or
  // stderr.
  const int out = open(process.stdout_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const int err = open(process.stderr_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const std::string& workingDir = process.working_dir_;

  const pid_t pid = fork();
  if (pid == 0) {
    // Where the kernel lets only a process's ancestors look into it (Yama), the watchdog's gdb,
    // a child of this test, is let in too.
    prctl(PR_SET_PTRACER, static_cast<unsigned long>(getppid()), 0, 0, 0);
    // 126 for a failed chdir and 127 for a failed exec become the result's ExitCode.
    if (chdir(workingDir.c_str()) != 0) _exit(126);
    if (out >= 0) dup2(out, STDOUT_FILENO);
    if (err >= 0) dup2(err, STDERR_FILENO);
    // execve does not search PATH: argv[0], the first wrapper word or the program, is used as a
    // path as it stands.
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  if (out >= 0) close(out);
  if (err >= 0) close(err);
  process.pid_ = pid;
  // A failed fork gives pid -1, marked ended, and Wait then reports that the game could not be
  // started.
  process.ended_ = pid <= 0;
  return process;
}

// ---- a private X server -------------------------------------------------------------------------

TPrivateXServer::TPrivateXServer() {
  int fds[2];
  // The pipe carries the display number from Xvfb to this process.
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  const pid_t pid = fork();
  if (pid == 0) {
    // Xvfb picks a free display number and writes it to the descriptor: no race with others.
    dup2(fds[1], 3);
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, STDIN_FILENO);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", nullptr);
    _exit(127);
  }
  // With the parent's write end closed, read sees end of file if Xvfb dies before writing, instead
  // of blocking for ever.
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return;
  }
  pid_ = pid;
  std::string number;
  char c = 0;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number.push_back(c);
  close(fds[0]);
  if (!number.empty()) display_ = ":" + number;
}

TPrivateXServer::~TPrivateXServer() {
  Kill();
}

void TPrivateXServer::Signal(int signal) const {
  if (pid_ > 0) kill(pid_, signal);
}

void TPrivateXServer::Kill() {
  // pid_ becomes -1 afterwards, so a second Kill or the destructor does nothing.
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

// ---- pictures ----------------------------------------------------------------------------------

uint32_t TE2EImage::Pixel(int x, int y) const {
  // A position outside the picture gives 0, the same as a black pixel.
  if (x < 0 || y < 0 || x >= Width || y >= Height) return 0;
  // Three bytes per pixel, rows packed: in a picture 10 wide, (2, 1) starts at byte (1 * 10 + 2) *
  // 3 = 36.
  const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)) * 3;
  return (static_cast<uint32_t>(Rgb[at]) << 16) | (static_cast<uint32_t>(Rgb[at + 1]) << 8) | Rgb[at + 2];
}

bool ReadPNG(const std::string& path, TE2EImage& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
  png.format = PNG_FORMAT_RGB;
  // PNG_IMAGE_SIZE with RGB set gives width * height * 3 bytes; the row stride 0 passed below
  // keeps rows packed, as Pixel expects.
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&png);
    return false;
  }
  // The image is changed only after a full read, so on failure it keeps what it held.
  image.Width = static_cast<int>(png.width);
  image.Height = static_cast<int>(png.height);
  image.Rgb = std::move(pixels);
  return true;
}
