// The way out of the process: the end without exit handlers, and the bound on the shutdown.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include "platform/platform.h"

void PlatformEndProcess(int status) {
  // _exit leaves stdio's buffers unwritten: every open output stream (the standard ones, the
  // harness's frame-times record) is written out here, since no exit handler will do it.
  std::fflush(nullptr);
  _exit(status);
}

void PlatformBoundShutdown(int seconds) {
  static std::once_flag armed;
  std::call_once(armed, [seconds] {
    // A thread of its own, so that it counts whatever the main thread waits on.
    std::thread([seconds] {
      std::this_thread::sleep_for(std::chrono::seconds(seconds));
      const std::string text =
          "bramblefold: the shutdown did not end within " + std::to_string(seconds) + " s; ending it\n";
      [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text.data(), text.size());
      _exit(kExitShutdownOverdue);
    }).detach();
  });
}
