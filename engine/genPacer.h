// Frame pacing of an ordinary run. After each buffer swap the main loop tells the pacer when
// the swap began and ended; the pacer decides whether the display's vertical sync already
// holds the frame rate down (the swap then blocks until the next refresh) or whether it has to
// sleep to the next frame's deadline itself. Scripted runs with a fixed step are never paced,
// so the tests stay fast. The clock and the sleep are handed in, so tests decide what time it
// is and see every sleep without a display.
#pragma once

#include <cstdint>
#include <functional>

struct TPacerSettings {
  // The swap interval was accepted by the driver (cgVSync 1 and a context that takes it).
  bool VSyncOn = false;
  // The display's refresh rate in Hz; 0 when the system does not know it.
  int DisplayHz = 0;
  // genMaxFPS: a cap of the player's own; 0 follows the display rate.
  int MaxFPS = 0;
  // Runs with a fixed step (the test harness) draw frames back to back.
  bool Unpaced = false;
};

class TFramePacer {
 public:
  // Monotonic nanoseconds.
  using TClock = std::function<int64_t()>;
  // Sleeps until the given monotonic nanosecond (never busy-waits).
  using TSleepUntil = std::function<void(int64_t)>;

  // The refresh rate assumed when the display does not tell its own.
  static constexpr int kFallbackHz = 60;
  // Frames looked at before vsync is judged, and the share of a refresh period below which a
  // frame counts as one that vsync did not hold back.
  static constexpr int kJudgeFrames = 8;
  static constexpr double kEarlyShare = 0.75;

  TFramePacer(const TPacerSettings& settings, TClock clock, TSleepUntil sleepUntil);

  // Called by the main loop right after each swap returned. Sleeps until the frame's deadline
  // when the cap applies.
  void AfterSwap();

  // The nanoseconds a capped frame lasts (the display's period or genMaxFPS's).
  int64_t FramePeriodNs() const { return period_ns_; }
  // The display's refresh period that vsync would impose.
  int64_t RefreshPeriodNs() const { return refresh_ns_; }
  // True while the pacer sleeps frames to their deadline itself.
  bool Capping() const { return capping_; }
  // True once enough frames were seen to say whether vsync holds.
  bool Judged() const { return judged_; }

 private:
  void Judge(int64_t interval);

  TPacerSettings settings_;
  TClock clock_;
  TSleepUntil sleep_until_;
  int64_t refresh_ns_ = 0;
  int64_t period_ns_ = 0;
  bool capping_ = false;
  bool judged_ = false;
  int seen_ = 0;
  int early_ = 0;
  int64_t last_swap_end_ = -1;
  bool scheduled_ = false;
  int64_t deadline_ = 0;  // when the current frame may end, once scheduled
};
