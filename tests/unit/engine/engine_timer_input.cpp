// The frame timer's tick arithmetic on a counter the test drives, and the mapping of client
// pixels to scene units.
#include <gtest/gtest.h>

#include "engine/genInput.h"
#include "engine/genSettings.h"
#include "engine/genTimer.h"
#include "engine_test_support.h"

using namespace enginetest;

namespace {

// The timer reads time through FakeCounter, so tests move time by changing g_now.
int64_t g_now = 0;
int64_t FakeCounter() {
  return g_now;
}

class FrameTimer : public ::testing::Test {
 protected:
  void SetUp() override {
    // A non-zero start means results come out right only from differences against the restart
    // value.
    g_now = 5'000'000;
    // At this rate 10,000,000 counts, one second, give 10,000 ticks, so one tick is 1,000 counts.
    SetTimingSource(&FakeCounter, 10'000'000);  // a 10 MHz counter
  }
  void TearDown() override { SetTimingSource(nullptr, 0); }
};

}  // namespace

TEST_F(FrameTimer, CountsBecomeTicksRoundedHalfToEven) {
  struct Case {
    int64_t counts;
    int64_t ticks;
  };
  // Ties round to even: 500 counts is half a tick and gives 0, 1500 gives 2, 2500 gives 2 and 3500
  // gives 4; 1001 gives 1.
  const Case cases[] = {{0, 0},
                        {1000, 1},
                        {500, 0},
                        {1500, 2},
                        {2500, 2},
                        {3500, 4},
                        {1001, 1},
                        {10'000'000, 10'000},
                        {1'000'000'000'000, 1'000'000'000}};
  TGENTimer timer;
  for (const Case& c : cases) {
    timer.Restart();
    g_now += c.counts;
    EXPECT_EQ(timer.Measure(), c.ticks) << c.counts << " counts";
    EXPECT_EQ(timer.Elapsed(), c.ticks);
  }
}

TEST_F(FrameTimer, MeasureNeverRestartsAndElapsedReadsNoCounter) {
  TGENTimer timer;
  // Elapsed gives the last Measure result, 0 before any; Measure always counts from the last
  // Restart.
  EXPECT_EQ(timer.Elapsed(), 0);
  timer.Restart();
  g_now += 20'000;
  EXPECT_EQ(timer.Measure(), 20);
  g_now += 10'000;
  EXPECT_EQ(timer.Elapsed(), 20);  // no new measurement yet
  EXPECT_EQ(timer.Measure(), 30);  // still from the same restart
}

TEST_F(FrameTimer, WeeksWithoutAFrameAtAGigahertzCounterStayExact) {
  // At 1 GHz one tick is 100,000 counts. Eleven days are 9.504e14 counts, and that times 10,000
  // ticks per second passes the int64 limit of about 9.22e18, so multiplying before dividing would
  // overflow.
  SetTimingSource(&FakeCounter, 1'000'000'000);
  struct Case {
    int64_t counts;
    int64_t ticks;
  };
  constexpr int64_t kDay = 86'400'000'000'000;  // counts of a 1 GHz counter
  constexpr int64_t kDayTicks = 864'000'000;
  const Case cases[] = {{11 * kDay, 11 * kDayTicks},
                        {11 * kDay + 150'000, 11 * kDayTicks + 2},  // 1.5 ticks: to even
                        {11 * kDay + 250'000, 11 * kDayTicks + 2},
                        {365 * kDay + 1'000'000'000, 365 * kDayTicks + 10'000}};
  // Quiet keeps this timer out of the log.
  TGENTimer timer(TTimerTrace::Quiet);
  for (const Case& c : cases) {
    g_now = 5'000'000;
    timer.Restart();
    g_now += c.counts;
    EXPECT_EQ(timer.Measure(), c.ticks) << c.counts << " counts";
  }
}

TEST_F(FrameTimer, OnlyTheMainTimerLogsItsCreationAndDestruction) {
  TLogCapture log;
  // InitTiming writes its own line first; the quiet timer logs nothing and the default one logs at
  // creation and at the end of the scope.
  InitTiming();
  {
    TGENTimer screenTimer(TTimerTrace::Quiet);
    TGENTimer timer;
  }
  const auto lines = log.Lines();
  EXPECT_EQ(lines, (std::vector<std::string>{"Time operations init. done.", "Init GENTimer. done.",
                                             "Delete GENTimer. done."}));
}

namespace {

class CursorMapping : public ::testing::Test {
 protected:
  // GENSettings is global, so it is reset to defaults for later tests.
  void TearDown() override { GENSettings = TGENSettings{}; }
};

}  // namespace

TEST_F(CursorMapping, ClientPixelsBecomeSceneUnitsFromTheConfiguredSizes) {
  struct Case {
    uint16_t width, height;
    int32_t right, top;
    bool centred;
    int32_t px, py;
    float x, y;
  };
  // Centred: x = px*right/width minus right/2 as an integer, y = top/2 minus py*top/height, e.g.
  // 639*100/640 - 50 = 49.84375. Not centred: x = px*right/width and y = top - py*top/height, so
  // py 480 gives 0.
  const Case cases[] = {
      {640, 480, 100, 100, true, 0, 0, -50.0f, 50.0f},
      {640, 480, 100, 100, true, 320, 240, 0.0f, 0.0f},
      {640, 480, 100, 100, true, 639, 479, 49.84375f, -49.791668f},
      {640, 480, 101, 100, true, 0, 0, -50.0f, 50.0f},  // the integer half: -50, not -50.5
      {640, 480, 100, 100, false, 0, 0, 0.0f, 100.0f},
      {640, 480, 100, 100, false, 0, 480, 0.0f, 0.0f},
      // A maximised window reports pixels past the configured size: no clamping.
      {640, 480, 100, 100, true, 1280, 960, 150.0f, -150.0f},
      {1024, 768, 100, 100, true, 512, 0, 0.0f, 50.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.px << "," << c.py << " in " << c.width << "x" << c.height);
    GENSettings.WindowWidth = c.width;
    GENSettings.WindowHeight = c.height;
    GENSettings.SceneRight = c.right;
    GENSettings.SceneTop = c.top;
    GENSettings.CenterXY = c.centred;
    const TScenePoint point = PixelToScene(c.px, c.py);
    EXPECT_FLOAT_EQ(point.X, c.x);
    EXPECT_FLOAT_EQ(point.Y, c.y);
  }
}
