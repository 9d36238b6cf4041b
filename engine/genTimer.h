// TGENTimer measures elapsed time in ticks of 0.1 ms (10,000 per second) from a counter and
// its frequency. The counter comes from the platform layer; tests and the harness's fixed
// step install a counter of their own.
#pragma once

#include <cstdint>

using TCounterFunction = int64_t (*)();

// Process-wide, once before the first timer: reads the counter frequency and logs
// "Time operations init. done.".
void InitTiming();
// Replaces the counter and its frequency (counts per second). Tests and the harness call it.
void SetTimingSource(TCounterFunction counter, int64_t frequency);
// The counter now, through the installed source.
int64_t ReadTimingCounter();
int64_t TimingFrequency();

// Whether a timer writes its creation and destruction to the log. Those lines trace the main
// routine's frame timer; the timers screens keep for their own effects stay out of the log.
enum class TTimerTrace { Logged, Quiet };

class TGENTimer {
 public:
  // A logged timer writes "Init GENTimer. done." here; both fields start at 0.
  explicit TGENTimer(TTimerTrace trace = TTimerTrace::Logged);
  // A logged timer writes "Delete GENTimer. done.".
  ~TGENTimer();
  TGENTimer(const TGENTimer&) = delete;
  TGENTimer& operator=(const TGENTimer&) = delete;

  void Restart();
  // (counter now - start) x 10000 / frequency, rounded half to even; stored and returned.
  int64_t Measure();
  // The value of the last Measure, without reading the counter.
  int64_t Elapsed() const { return elapsed_; }

 private:
  TTimerTrace trace_;
  int64_t start_count_ = 0;
  int64_t elapsed_ = 0;
};
