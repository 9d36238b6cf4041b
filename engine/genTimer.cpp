#include "engine/genTimer.h"

#include <cmath>

#include "engine/genUtils.h"
#include "platform/platform.h"

namespace {
TCounterFunction g_counter = nullptr;
int64_t g_frequency = 0;
}  // namespace

void InitTiming() {
  if (!g_counter) {
    g_counter = &PlatformCounter;
    g_frequency = PlatformCounterFrequency();
  }
  LogLine("Time operations init. done.");
}

void SetTimingSource(TCounterFunction counter, int64_t frequency) {
  g_counter = counter;
  g_frequency = frequency;
}

int64_t ReadTimingCounter() {
  if (!g_counter) {
    g_counter = &PlatformCounter;
    g_frequency = PlatformCounterFrequency();
  }
  return g_counter();
}

int64_t TimingFrequency() {
  if (!g_counter) ReadTimingCounter();
  return g_frequency;
}

TGENTimer::TGENTimer(TTimerTrace trace) : trace_(trace) {
  if (trace_ == TTimerTrace::Logged) LogLine("Init GENTimer. done.");
}

TGENTimer::~TGENTimer() {
  if (trace_ == TTimerTrace::Logged) LogLine("Delete GENTimer. done.");
}

void TGENTimer::Restart() {
  start_count_ = ReadTimingCounter();
}

int64_t TGENTimer::Measure() {
  const int64_t difference = ReadTimingCounter() - start_count_;
  const int64_t frequency = TimingFrequency();
  if (frequency <= 0) return elapsed_ = 0;
  // Whole seconds first: difference x 10000 would overflow 64 bits after about ten days at a
  // 1 GHz counter. The whole seconds give an even number of ticks, so rounding the remainder
  // half to even rounds the sum the same way.
  const int64_t seconds = difference / frequency;
  const int64_t remainder = difference % frequency;
  elapsed_ = seconds * 10000 +
             static_cast<int64_t>(std::nearbyint(static_cast<double>(remainder * 10000) / frequency));
  return elapsed_;
}
