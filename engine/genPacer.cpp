#include "engine/genPacer.h"

#include <utility>

namespace {

constexpr int64_t kNsPerSecond = 1000000000;

}  // namespace

TFramePacer::TFramePacer(const TPacerSettings& settings, TClock clock, TSleepUntil sleepUntil)
    : settings_(settings), clock_(std::move(clock)), sleep_until_(std::move(sleepUntil)) {
  const int hz = settings_.DisplayHz > 0 ? settings_.DisplayHz : kFallbackHz;
  refresh_ns_ = kNsPerSecond / hz;
  period_ns_ = settings_.MaxFPS > 0 ? kNsPerSecond / settings_.MaxFPS : refresh_ns_;
  if (settings_.Unpaced) return;
  // Without vsync, or with a cap below what vsync would give, the pacer sleeps from the start;
  // otherwise the first frames show whether the swap really waits for the display.
  if (!settings_.VSyncOn || period_ns_ > refresh_ns_) {
    capping_ = true;
    judged_ = true;
  }
}

void TFramePacer::Judge(int64_t interval) {
  ++seen_;
  if (interval < static_cast<int64_t>(static_cast<double>(refresh_ns_) * kEarlyShare)) ++early_;
  if (seen_ < kJudgeFrames) return;
  // Most frames of the window came sooner than the display can show them: the swap does not
  // wait (a virtual display, a driver that ignores the interval). That stays so for the run.
  // Slow frames (the loading screen's) say nothing, so judging goes on window after window.
  judged_ = true;
  if (early_ * 2 > seen_) capping_ = true;
  seen_ = 0;
  early_ = 0;
}

void TFramePacer::AfterSwap() {
  if (settings_.Unpaced) return;
  const int64_t now = clock_();
  if (!capping_) {
    if (last_swap_end_ >= 0) Judge(now - last_swap_end_);
    last_swap_end_ = now;
    if (capping_) {
      scheduled_ = true;
      deadline_ = now + period_ns_;
    }
    return;
  }
  // The first capped frame, or one that came a whole period late (a slow frame, an idle
  // spell): the schedule starts again from now instead of rushing frames to catch up.
  if (!scheduled_ || now - deadline_ >= period_ns_) {
    scheduled_ = true;
    deadline_ = now + period_ns_;
    return;
  }
  if (now < deadline_) sleep_until_(deadline_);
  deadline_ += period_ns_;
}
