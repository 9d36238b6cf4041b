// The timedemo's record (--frame-times FILE): one line per produced frame, "FRAME WALL_US
// CPU_US EPOCH_US": the wall-clock and process CPU microseconds (every thread, the GL
// driver's too) since the previous frame's swap, and the time of day in microseconds since
// 1970 (for the time from launch to a frame). scripts/bench.sh reads it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class TFrameTimeLog {
 public:
  TFrameTimeLog() = default;
  ~TFrameTimeLog();
  TFrameTimeLog(const TFrameTimeLog&) = delete;
  TFrameTimeLog& operator=(const TFrameTimeLog&) = delete;

  // False when the file cannot be written.
  bool Open(const std::string& path);
  void Close();
  // After frame's swap.
  void Record(int frame);

 private:
  std::FILE* file_ = nullptr;
  int64_t last_wall_us_ = 0;
  int64_t last_cpu_us_ = 0;
};
