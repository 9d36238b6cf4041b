/*
 * Times each produced frame against the previous one. Open takes a starting wall-clock and CPU
 * reading. Each Record writes one line of differences since the last Open or Record, then moves
 * both readings forward. Record does nothing while no file is open, and the destructor closes any
 * open file.
 */
#include "app/harness_frame_times.h"

#include <chrono>
#include <ctime>

namespace {

int64_t WallMicroseconds() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// Wall-clock time of day, so a launcher can tell how long after its start a frame came.
int64_t EpochMicroseconds() {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t CpuMicroseconds() {
  // Multiplying before dividing keeps sub-tick precision; with CLOCKS_PER_SEC 1000000, a clock of
  // 2500 gives 2500 microseconds.
  return static_cast<int64_t>(std::clock()) * 1000000 / CLOCKS_PER_SEC;
}

}  // namespace

TFrameTimeLog::~TFrameTimeLog() {
  Close();
}

bool TFrameTimeLog::Open(const std::string& path) {
  // Closing first means a second Open never leaves the earlier file open.
  Close();
  file_ = std::fopen(path.c_str(), "w");
  last_wall_us_ = WallMicroseconds();
  last_cpu_us_ = CpuMicroseconds();
  return file_ != nullptr;
}

void TFrameTimeLog::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

void TFrameTimeLog::Record(int frame) {
  if (!file_) return;
  const int64_t wall = WallMicroseconds();
  const int64_t cpu = CpuMicroseconds();
  std::fprintf(file_, "%d %lld %lld %lld\n", frame, static_cast<long long>(wall - last_wall_us_),
               static_cast<long long>(cpu - last_cpu_us_), static_cast<long long>(EpochMicroseconds()));
  last_wall_us_ = wall;
  last_cpu_us_ = cpu;
}
