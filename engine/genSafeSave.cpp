#include "engine/genSafeSave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/genUtils.h"

int TSaveFileCalls::Open(const char* path, int flags, mode_t mode) {
  return ::open(path, flags, mode);
}
ssize_t TSaveFileCalls::Write(int fd, const void* data, size_t size) {
  return ::write(fd, data, size);
}
int TSaveFileCalls::Fsync(int fd) {
  return ::fsync(fd);
}
int TSaveFileCalls::Close(int fd) {
  return ::close(fd);
}
int TSaveFileCalls::Rename(const char* from, const char* to) {
  return ::rename(from, to);
}

namespace {

TSaveFileCalls g_realCalls;
TSaveFileCalls* g_calls = &g_realCalls;

namespace fs = std::filesystem;

// The file a path finally names: links are followed (relative ones from their own folder)
// so that the rename replaces the target, not the link. A loop of links stops after 40 hops
// and leaves the path as it is; the open then fails as it would have.
std::string FollowLinks(std::string path) {
  for (int hop = 0; hop < 40; ++hop) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
    fs::path target = fs::read_symlink(path, ec);
    if (ec) return path;
    if (target.is_relative()) target = fs::path(path).parent_path() / target;
    path = target.string();
  }
  return path;
}

bool WriteAll(int fd, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t n = g_calls->Write(fd, contents.data(), contents.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    contents.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Write, flush to disk and close; false (errno kept) when any of them fails. The descriptor
// is closed either way.
bool WriteAndClose(int fd, std::string_view contents, bool truncate) {
  bool ok = WriteAll(fd, contents);
  if (ok && truncate) ok = ::ftruncate(fd, static_cast<off_t>(contents.size())) == 0;
  if (ok) ok = g_calls->Fsync(fd) == 0;
  const int saved = errno;
  const bool closed = g_calls->Close(fd) == 0;
  if (!ok) errno = saved;
  return ok && closed;
}

bool Fail(const std::string& path, const char* what, int error) {
  LogLine("Could not save " + path + ": " + what + ": " + std::strerror(error));
  return false;
}

// The rename would replace a file its permissions protect; such a file is left as it is.
bool WriteProtected(const std::string& path, const struct stat& st) {
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

// A folder the player cannot create files in, holding a file the player may write: the file
// is rewritten where it is. Not safe against a crash, but the alternative is not saving.
bool RewriteInPlace(const std::string& target, std::string_view contents) {
  const int fd = g_calls->Open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0);
  if (fd < 0) return Fail(target, "open", errno);
  if (!WriteAndClose(fd, contents, true)) return Fail(target, "write in place", errno);
  return true;
}

}  // namespace

void SetSaveFileCalls(TSaveFileCalls* calls) {
  g_calls = calls ? calls : &g_realCalls;
}

bool SaveFileSafely(const std::string& path, std::string_view contents) {
  const std::string target = FollowLinks(path);
  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) return Fail(target, "not a regular file", EINVAL);
  if (exists && WriteProtected(target, st)) return Fail(target, "write-protected", EACCES);
  const mode_t mode = exists ? (st.st_mode & 07777) : 0644;

  const std::string temp = target + ".tmp";
  const int fd = g_calls->Open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, mode);
  if (fd < 0) {
    const int error = errno;
    if (exists && (error == EACCES || error == EPERM)) return RewriteInPlace(target, contents);
    return Fail(target, "create temporary file", error);
  }
  // The umask must not narrow the mode the player gave the file.
  if (exists) (void)::fchmod(fd, mode);
  if (!WriteAndClose(fd, contents, false)) {
    const int error = errno;
    ::unlink(temp.c_str());
    return Fail(target, "write", error);
  }
  if (g_calls->Rename(temp.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return Fail(target, "rename", error);
  }
  // The rename itself reaches the disk with its folder.
  const std::string folder = fs::path(target).parent_path().string();
  const int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    (void)::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}
