// The frame pacer's decisions with a clock of the test's own: a frame's work moves the clock
// on, a sleep moves it to the deadline asked for, and a swap that waits for the display moves
// it to the next refresh. What is checked is when frames end, and whether anything slept.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/genPacer.h"

namespace {

constexpr int64_t kMs = 1000000;

struct TFakeDisplay {
  int64_t now = 0;
  std::vector<int64_t> sleeps;     // deadlines slept to
  std::vector<int64_t> frameEnds;  // when each frame's pacing was done

  TFramePacer Make(const TPacerSettings& settings) {
    return TFramePacer(
        settings, [this] { return now; },
        [this](int64_t until) {
          sleeps.push_back(until);
          if (until > now) now = until;
        });
  }

  // Runs frames of the given work; a holding vsync makes the swap return at the next refresh.
  void Run(TFramePacer& pacer, int frames, int64_t work, int64_t vsyncPeriod = 0) {
    for (int i = 0; i < frames; ++i) {
      now += work;
      if (vsyncPeriod > 0) now = (now / vsyncPeriod + 1) * vsyncPeriod;
      pacer.AfterSwap();
      frameEnds.push_back(now);
    }
  }

  // The shortest time between two frame ends from frame `from` on.
  int64_t ShortestInterval(size_t from) const {
    int64_t shortest = INT64_MAX;
    for (size_t i = from + 1; i < frameEnds.size(); ++i)
      shortest = std::min(shortest, frameEnds[i] - frameEnds[i - 1]);
    return shortest;
  }
  double Rate(size_t from) const {
    const size_t last = frameEnds.size() - 1;
    return static_cast<double>(last - from) * 1e9 / static_cast<double>(frameEnds[last] - frameEnds[from]);
  }
};

TEST(FramePacer, PeriodComesFromTheDisplayOrSixtyHertzOrTheSetting) {
  struct TCase {
    int displayHz, maxFps;
    int64_t period;
  } cases[] = {
      {75, 0, 1000000000 / 75},    // the display's own rate
      {0, 0, 1000000000 / 60},     // rate unknown: 60 Hz
      {144, 30, 1000000000 / 30},  // the player's cap
      {0, 200, 1000000000 / 200},
  };
  for (const TCase& c : cases) {
    TFakeDisplay display;
    TFramePacer pacer = display.Make({false, c.displayHz, c.maxFps, false});
    EXPECT_EQ(pacer.FramePeriodNs(), c.period) << c.displayHz << " Hz, cap " << c.maxFps;
  }
}

TEST(FramePacer, WithoutVSyncFramesAreSleptToTheDisplayRate) {
  for (int hz : {0, 60, 75}) {
    TFakeDisplay display;
    TFramePacer pacer = display.Make({false, hz, 0, false});
    EXPECT_TRUE(pacer.Capping());
    display.Run(pacer, 120, 2 * kMs);
    const double expected = hz > 0 ? hz : 60;
    EXPECT_GE(display.ShortestInterval(0), pacer.FramePeriodNs() - 1) << hz;
    EXPECT_NEAR(display.Rate(1), expected, expected * 0.01) << hz;
    EXPECT_FALSE(display.sleeps.empty());
  }
}

TEST(FramePacer, AHoldingVSyncIsLeftToPaceAlone) {
  TFakeDisplay display;
  const int64_t refresh = 1000000000 / 60;
  TFramePacer pacer = display.Make({true, 60, 0, false});
  display.Run(pacer, 100, 3 * kMs, refresh);
  EXPECT_TRUE(pacer.Judged());
  EXPECT_FALSE(pacer.Capping());
  EXPECT_TRUE(display.sleeps.empty());
}

TEST(FramePacer, ASwapThatReturnsEarlyTurnsTheCapOn) {
  TFakeDisplay display;
  TFramePacer pacer = display.Make({true, 60, 0, false});
  // Slow loading frames first say nothing; the fast frames after them show the swap does not
  // wait, and from then on no frame comes sooner than the display's period.
  display.Run(pacer, 20, 40 * kMs);
  EXPECT_FALSE(pacer.Capping());
  display.Run(pacer, TFramePacer::kJudgeFrames + 1, 1 * kMs);
  ASSERT_TRUE(pacer.Capping());
  const size_t capped = display.frameEnds.size();
  display.Run(pacer, 300, 1 * kMs);
  EXPECT_GE(display.ShortestInterval(capped), pacer.FramePeriodNs() - 1);
  EXPECT_NEAR(display.Rate(capped), 60.0, 0.6);
}

TEST(FramePacer, ACapBelowTheRefreshRateSleepsEvenWithAHoldingVSync) {
  TFakeDisplay display;
  const int64_t refresh = 1000000000 / 60;
  TFramePacer pacer = display.Make({true, 60, 25, false});
  EXPECT_TRUE(pacer.Capping());
  display.Run(pacer, 100, 2 * kMs, refresh);
  EXPECT_GE(display.ShortestInterval(0), 1000000000 / 25 - 1);
  // A cap above the display's rate is vsync's to keep.
  TFakeDisplay fast;
  TFramePacer uncapped = fast.Make({true, 60, 100, false});
  fast.Run(uncapped, 100, 2 * kMs, refresh);
  EXPECT_FALSE(uncapped.Capping());
  EXPECT_TRUE(fast.sleeps.empty());
}

TEST(FramePacer, FixedStepRunsAreNeverPaced) {
  for (bool vsync : {false, true}) {
    TFakeDisplay display;
    TFramePacer pacer = display.Make({vsync, 60, 30, true});
    display.Run(pacer, 200, 1 * kMs);
    EXPECT_FALSE(pacer.Capping());
    EXPECT_TRUE(display.sleeps.empty());
    EXPECT_EQ(display.ShortestInterval(0), 1 * kMs);
  }
}

TEST(FramePacer, ALateFrameRestartsTheScheduleWithoutABurst) {
  TFakeDisplay display;
  TFramePacer pacer = display.Make({false, 60, 0, false});
  display.Run(pacer, 10, 1 * kMs);
  display.Run(pacer, 1, 500 * kMs);  // an idle spell or a very slow frame
  const size_t after = display.frameEnds.size() - 1;
  display.Run(pacer, 30, 1 * kMs);
  EXPECT_GE(display.ShortestInterval(after), pacer.FramePeriodNs() - 1);
}

}  // namespace
