// The single-instance lock (flock on <name>.lock) and the local socket on which a second
// start asks the first to come to the front.
#include "platform/platform_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/platform_internal.h"
#include "platform/platform_window.h"

namespace {

// The four-byte word both sides exchange; the listener acts only on an exact match and closes any
// other client without an answer.
constexpr uint32_t kRaiseRequest = kMsgRaiseRequest;
// Bounds both the listener's wait for a request and the second start's wait for the one-byte
// answer, so neither side hangs on a silent peer.
constexpr int kAnswerTimeoutMs = 1000;

// A path must be shorter than sun_path, so its terminating zero fits; the copy includes that zero.
bool FillAddress(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof(address));
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

// A signal interrupting poll retries with the full timeout again; false on timeout or error.
bool WaitReadable(int fd, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  int r;
  do {
    r = poll(&p, 1, timeoutMs);
  } while (r < 0 && errno == EINTR);
  return r > 0;
}

// Resetting to -1 makes a repeated call close nothing, which the destructor relies on.
void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

std::string TSingleInstance::RuntimeDirectory() {
  const char* xdg = std::getenv("XDG_RUNTIME_DIR");
  struct stat info;
  if (xdg && *xdg && stat(xdg, &info) == 0 && S_ISDIR(info.st_mode)) return xdg;
  // No runtime directory: a private one under /tmp, refused unless it is really ours.
  const std::string dir = "/tmp/bramblefold-" + std::to_string(getuid());
  // The fallback must be a real directory (lstat, so not a symlink), owned by this user, with no
  // group or other permission bits; otherwise empty is returned.
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return {};
  if (lstat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
      (info.st_mode & 077) != 0) {
    return {};
  }
  return dir;
}

// The lock is taken before the socket file is touched, so only the holder unlinks and rebinds it.
// Failures after the lock still return First: the game runs guarded but answers no raise requests.
TSingleInstance::TResult TSingleInstance::Acquire(const std::string& name) {
  const std::string dir = RuntimeDirectory();
  if (dir.empty()) return TResult::Unguarded;
  lock_path_ = dir + "/" + name + ".lock";
  socket_path_ = dir + "/" + name + ".sock";
  lock_fd_ = open(lock_path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock_fd_ < 0) return TResult::Unguarded;
  // EWOULDBLOCK means another process holds the lock; any other flock error leaves the run
  // unguarded.
  if (flock(lock_fd_, LOCK_EX | LOCK_NB) != 0) {
    const bool taken = errno == EWOULDBLOCK;
    CloseFd(lock_fd_);
    return taken ? TResult::Second : TResult::Unguarded;
  }

  // Holding the lock, any socket file left behind by a crashed run is stale.
  sockaddr_un address;
  if (!FillAddress(socket_path_, address)) return TResult::First;
  unlink(socket_path_.c_str());
  listen_fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listen_fd_ < 0) return TResult::First;
  if (bind(listen_fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
      listen(listen_fd_, 4) != 0 || pipe2(wake_fds_, O_CLOEXEC) != 0) {
    CloseFd(listen_fd_);
    return TResult::First;
  }
  listener_ = std::thread([this] { Listen(); });
  return TResult::First;
}

void TSingleInstance::Listen() {
  while (true) {
    // Blocks without timeout on the socket and the wake pipe; any event on the pipe ends the loop
    // before another client is accepted.
    pollfd fds[2] = {{listen_fd_, POLLIN, 0}, {wake_fds_[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents) return;  // the owner is shutting down
    if (!(fds[0].revents & POLLIN)) continue;
    int client = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    // Clients are served one at a time; only a matching word is queued and acknowledged with a
    // single byte.
    uint32_t request = 0;
    if (WaitReadable(client, kAnswerTimeoutMs) &&
        read(client, &request, sizeof(request)) == sizeof(request) && request == kRaiseRequest) {
      platform_detail::PushRaiseRequest();
      const char ack = 1;
      [[maybe_unused]] ssize_t written = write(client, &ack, 1);
    }
    close(client);
  }
}

// True only when the first instance wrote back its byte, which it does after queuing the request;
// a refused connect, short write or timeout gives false.
bool TSingleInstance::SendRaiseRequest() const {
  sockaddr_un address;
  if (socket_path_.empty() || !FillAddress(socket_path_, address)) return false;
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool answered = false;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
    const uint32_t request = kRaiseRequest;
    char ack = 0;
    answered = write(fd, &request, sizeof(request)) == sizeof(request) &&
               WaitReadable(fd, kAnswerTimeoutMs) && read(fd, &ack, 1) == 1;
  }
  close(fd);
  return answered;
}

// The listener is woken and joined before its descriptors close, so it never polls a closed one;
// the socket file is unlinked only when this instance bound it.
TSingleInstance::~TSingleInstance() {
  if (listener_.joinable()) {
    const char stop = 1;
    [[maybe_unused]] ssize_t written = write(wake_fds_[1], &stop, 1);
    listener_.join();
  }
  if (listen_fd_ >= 0) {
    CloseFd(listen_fd_);
    unlink(socket_path_.c_str());
  }
  CloseFd(wake_fds_[0]);
  CloseFd(wake_fds_[1]);
  CloseFd(lock_fd_);  // closing the descriptor lets the lock go
}
