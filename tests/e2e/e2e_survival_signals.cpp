// Termination signals: SIGTERM, SIGINT and SIGHUP end the game as its window's close box does
// (the volume changed on the options screen is saved, exit status 0). A second signal while
// that shutdown hangs ends the process at once, and a shutdown that hangs with no second signal
// ends by itself after its bound. A hang is made by freezing the game's own X server.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "e2e_screens_script.h"
#include "platform/platform.h"
#include "support/e2e_run.h"

namespace {

using Clock = std::chrono::steady_clock;

class SurvivalSignals : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display: run under xvfb-run (./scripts/test.sh does)";
  }
};

std::string SignalName(const ::testing::TestParamInfo<int>& info) {
  switch (info.param) {
    case SIGTERM:
      return "SIGTERM";
    case SIGINT:
      return "SIGINT";
    default:
      return "SIGHUP";
  }
}

}  // namespace

TEST_P(SurvivalSignals, EndsTheGameLikeTheCloseBoxWithTheVolumeSaved) {
  TE2ERun run;
  TE2EProcess game = run.Start(VolumeThenWait());
  ASSERT_TRUE(game.WaitForFile("shots/ready.png", 90)) << game.Wait().Describe();
  kill(game.Pid(), GetParam());
  const TE2EResult result = game.Wait();
  ASSERT_TRUE(result.Ok()) << result.Describe();
  EXPECT_TRUE(HasLogLinesInOrder(result.LogLines, {"Begin program loop...", "Terminate GENApplication...",
                                                   "Ended by signal " + std::to_string(GetParam()),
                                                   "Begin save settings strings... : "}));
  EXPECT_EQ(SettingValue(run, "GENSoundsVolume"), "40");
}

INSTANTIATE_TEST_SUITE_P(EachSignal, SurvivalSignals, ::testing::Values(SIGTERM, SIGINT, SIGHUP), SignalName);

namespace {

class SurvivalStuckShutdown : public ::testing::Test {
 protected:
  // The game on an X server of its own, up and waiting in the menu; then the server is frozen,
  // so the game's next call to it (this frame's swap at the latest) never comes back.
  void StartAndFreezeTheDisplay() {
    ASSERT_FALSE(x_.Display().empty()) << "Xvfb did not start";
    TE2EOptions options = VolumeThenWait();
    options.Env.push_back({"DISPLAY", x_.Display()});
    game_ = run_.Start(options);
    ASSERT_TRUE(game_.WaitForFile("shots/ready.png", 90)) << game_.Wait().Describe();
    x_.Signal(SIGSTOP);
  }
  void TearDown() override { x_.Kill(); }

  TPrivateXServer x_;
  TE2ERun run_;
  TE2EProcess game_;
};

}  // namespace

TEST_F(SurvivalStuckShutdown, ASecondSignalEndsTheProcessAtOnce) {
  StartAndFreezeTheDisplay();
  kill(game_.Pid(), SIGTERM);
  std::this_thread::sleep_for(std::chrono::seconds(2));
  ASSERT_TRUE(game_.Running()) << "the shutdown was meant to hang on the frozen display";
  const auto sent = Clock::now();
  kill(game_.Pid(), SIGINT);
  const TE2EResult result = game_.Wait();
  EXPECT_EQ(result.Signal, SIGINT) << result.Describe();
  EXPECT_LT(Clock::now() - sent, std::chrono::seconds(5));
}

TEST_F(SurvivalStuckShutdown, AShutdownThatHangsEndsAfterItsBound) {
  StartAndFreezeTheDisplay();
  const auto sent = Clock::now();
  kill(game_.Pid(), SIGTERM);
  const TE2EResult result = game_.Wait();
  const auto took = Clock::now() - sent;
  EXPECT_EQ(result.ExitCode, kExitShutdownOverdue) << result.Describe();
  EXPECT_NE(result.Stderr.find("the shutdown did not end within"), std::string::npos) << result.Stderr;
  EXPECT_GE(took, std::chrono::seconds(kShutdownBoundSeconds));
  EXPECT_LT(took, std::chrono::seconds(kShutdownBoundSeconds + 15));
}
