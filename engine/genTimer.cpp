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

TGENTimer::TGENTimer() { LogLine("Init GENTimer. done."); }

TGENTimer::~TGENTimer() { LogLine("Delete GENTimer. done."); }

void TGENTimer::Restart() { start_count_ = ReadTimingCounter(); }

int64_t TGENTimer::Measure() {
  const int64_t difference = ReadTimingCounter() - start_count_;
  const int64_t frequency = TimingFrequency();
  if (frequency <= 0) return elapsed_ = 0;
  // Multiplied as a 64-bit integer, divided as floating point, rounded half to even.
  elapsed_ = static_cast<int64_t>(std::nearbyint(static_cast<double>(difference * 10000) / frequency));
  return elapsed_;
}
