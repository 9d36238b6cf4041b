// The X server goes away under a running game: the game logs it with its own error code, saves
// the settings (the volume changed on the options screen) and the tables, and ends with its own
// exit status, without the exit handlers that used to crash on the way out.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <string>

#include "e2e_screens_script.h"
#include "engine/error_codes.h"
#include "platform/platform.h"
#include "support/e2e_run.h"

TEST(SurvivalDisplay, AKilledXServerEndsTheGameWithTheVolumeAndTablesSaved) {
  TPrivateXServer x;
  ASSERT_FALSE(x.Display().empty()) << "Xvfb did not start";
  TE2ERun run;
  run.Remove("data/user/top10.dat");
  TE2EOptions options = VolumeThenWait();
  options.Env.push_back({"DISPLAY", x.Display()});
  TE2EProcess game = run.Start(options);
  ASSERT_TRUE(game.WaitForFile("shots/ready.png", 90)) << game.Wait().Describe();

  x.Kill();
  const TE2EResult result = game.Wait();
  EXPECT_EQ(result.ExitCode, kExitDisplayLost) << result.Describe();
  EXPECT_EQ(result.Signal, 0) << result.Describe();
  EXPECT_TRUE(HasLogLinesInOrder(
      result.LogLines, {"Begin program loop...",
                        ErrorLine(static_cast<int>(TErrorCode::DisplayLost), "Display connection lost"),
                        "Begin save settings strings... : "}));
  EXPECT_NE(result.Stderr.find("connection to the display was lost"), std::string::npos) << result.Stderr;
  EXPECT_EQ(SettingValue(run, "GENSoundsVolume"), "40");
  EXPECT_EQ(ReadTop10(run).size(), 6u);
  EXPECT_FALSE(run.Exists("data/default.cfg.tmp"));
}
