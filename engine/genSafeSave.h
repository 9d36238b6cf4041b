// The one way the game writes a file a player keeps (the settings file, top10.dat): the new
// contents go to a temporary file beside the target, reach the disk, and only then replace the
// target by a rename, so a crash, a kill or a full disk leaves either the old or the new file,
// never a cut one. Called at shutdown by the settings save and the high-score save.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

// The system calls a save makes, behind one seam so that tests can make any of them fail
// (a full disk at a chosen byte, an I/O error, a failed flush or rename). Each returns what
// the system call returns and leaves errno set on failure.
class TSaveFileCalls {
 public:
  virtual ~TSaveFileCalls() = default;
  virtual int Open(const char* path, int flags, mode_t mode);
  virtual ssize_t Write(int fd, const void* data, size_t size);
  virtual int Fsync(int fd);
  virtual int Close(int fd);
  virtual int Rename(const char* from, const char* to);
};

// Tests put their own calls in place for a while; nullptr brings back the real ones.
void SetSaveFileCalls(TSaveFileCalls* calls);

// Writes contents as the whole file at path. A symbolic link is followed and its target is
// written; the file keeps its permission bits (a new file gets 0644 less the umask). An
// existing file that may not be written is left alone. Where the folder refuses the temporary
// file, the file is rewritten in place instead (the only way left to save it). On failure the
// old file is untouched, the temporary file is removed, a line naming the file and the reason
// is logged, and false is returned.
bool SaveFileSafely(const std::string& path, std::string_view contents);
