// The harness's watchdog: a run that passes its time-out has every thread's stack written into
// its folder and the test's output before it is ended, so a hang seen once in CI names its place.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/e2e_run.h"

TEST(SurvivalWatchdog, ARunPastItsTimeOutHasItsThreadsStacksTakenBeforeItIsEnded) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display: run under xvfb-run (./scripts/test.sh does)";
  TE2ERun run;
  TE2EOptions options;
  options.Frames.reset();  // nothing ends this run but the time-out
  options.FixedStep.reset();
  options.Script = "1 shot shots/up.png\n";
  options.TimeoutSeconds = 4;
  TE2EProcess process = run.Start(options);
  ASSERT_TRUE(process.WaitForFile("shots/up.png", 60)) << "the game did not come up";
  const TE2EResult result = process.Wait();
  ASSERT_TRUE(result.TimedOut) << result.Describe();
  // The main thread is caught in the game's own frame loop, named from the game's symbols.
  EXPECT_NE(result.Stacks.find("Thread 1"), std::string::npos) << result.Stacks;
  EXPECT_NE(result.Stacks.find("RunFrameLoop"), std::string::npos) << result.Stacks;
  EXPECT_NE(result.Describe().find("RunFrameLoop"), std::string::npos);
  // And whether it was busy or waiting: an unpaced frame loop keeps a core at work.
  EXPECT_NE(result.Stacks.find("CPU time used in the 2 s before the stacks: "), std::string::npos);
  EXPECT_NE(run.ReadFile("../run1.stacks").find("RunFrameLoop"), std::string::npos);
}
