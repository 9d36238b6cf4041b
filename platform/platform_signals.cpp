// SIGTERM, SIGINT and SIGHUP: the first ends the game in order, through the same quit event a
// closed window sends; a second one during that shutdown ends the process at once.
//
// The handler only counts and writes a byte to a pipe (all it may do in a signal handler); a
// thread of ours reads the pipe and queues SDL's quit event, waiting for video while it is not
// up yet. SDL's own handlers are turned off: they know neither SIGHUP nor the second signal.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/platform.h"
#include "platform/platform_internal.h"

using namespace platform_detail;

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
std::atomic<int> g_received{0};
std::atomic<int> g_first{0};
int g_pipe[2] = {-1, -1};

void OnTerminationSignal(int signal) {
  const int savedErrno = errno;
  if (g_received.fetch_add(1) > 0) {
    // The shutdown is under way and someone wants it over: the default action ends the process
    // by this signal as soon as the handler returns (the signal is blocked until then).
    ::signal(signal, SIG_DFL);
    raise(signal);
  } else {
    g_first = signal;
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t written = write(g_pipe[1], &byte, 1);
  }
  errno = savedErrno;
}

// Queues the quit event once video is up; false while it is not.
bool PushQuit() {
  std::lock_guard<std::mutex> lock(VideoMutex());
  if (!VideoUpLocked()) return false;
  SDL_Event e{};
  e.type = SDL_QUIT;
  return SDL_PushEvent(&e) == 1;
}

void WaitForSignal() {
  char byte = 0;
  ssize_t n = 0;
  do {
    n = read(g_pipe[0], &byte, 1);
  } while (n < 0 && errno == EINTR);
  if (n != 1) return;
  PlatformBoundShutdown(kShutdownBoundSeconds);
  // Before the window exists (start-up) the event waits for video; after video has gone the
  // shutdown is already running and the bound above sees it through.
  while (!PushQuit()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

}  // namespace

void PlatformCatchTerminationSignals() {
  if (g_pipe[0] >= 0 || pipe2(g_pipe, O_CLOEXEC) != 0) return;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action {};
  action.sa_handler = &OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  // One handler at a time per thread: a second signal finds the count of the first.
  for (const int signal : kSignals) sigaddset(&action.sa_mask, signal);
  action.sa_flags = SA_RESTART;
  for (const int signal : kSignals) {
    // A signal the starter had ignored stays ignored (a game started with nohup keeps running
    // when its terminal closes).
    struct sigaction before {};
    if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
  std::thread(&WaitForSignal).detach();
}

int PlatformTerminationSignal() {
  return g_first;
}
