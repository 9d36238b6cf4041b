// One running game per user: the first start holds a lock file and listens on a local socket
// beside it; a second start finds the lock taken, sends the raise request (0x4FF) over the
// socket and ends. Both live in the user's runtime directory ($XDG_RUNTIME_DIR, or a private
// /tmp/bramblefold-<uid>/ when that is unset), so tests that give every run its own runtime
// directory never block each other.
#pragma once

#include <cstdint>
#include <string>
#include <thread>

class TSingleInstance {
 public:
  enum class TResult : uint8_t {
    First,     // this process holds the lock and answers raise requests
    Second,    // another process holds it
    Unguarded  // no runtime directory or lock could be made: run, unguarded
  };

  TSingleInstance() = default;
  // Stops listening, removes the socket and lets the lock go.
  ~TSingleInstance();
  TSingleInstance(const TSingleInstance&) = delete;
  TSingleInstance& operator=(const TSingleInstance&) = delete;

  // The entry routine, first of all: takes the lock named name (files <name>.lock and
  // <name>.sock). The first instance starts a listener thread whose requests reach the window
  // as kMsgRaiseRequest once the window exists (before that they go nowhere).
  TResult Acquire(const std::string& name);
  // A second instance: sends 0x4FF to the first and waits (at most about a second) until the
  // first has queued it. False when nobody answered.
  bool SendRaiseRequest() const;

  // The directory the lock and socket live in; empty when none could be made.
  static std::string RuntimeDirectory();
  std::string LockPath() const { return lock_path_; }
  std::string SocketPath() const { return socket_path_; }

 private:
  void Listen();

  std::string lock_path_;
  std::string socket_path_;
  int lock_fd_ = -1;
  int listen_fd_ = -1;
  int wake_fds_[2] = {-1, -1};  // a pipe that stops the listener
  std::thread listener_;
};
