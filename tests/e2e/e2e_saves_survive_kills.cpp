// The real game killed (SIGKILL) at random moments around its shutdown save, again and again:
// afterwards data/default.cfg and data/user/top10.dat must each hold either exactly what they
// held before the run or exactly what a completed run writes, never a cut or empty file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "engine/genUtils.h"
#include "support/e2e_run.h"

namespace {

using Clock = std::chrono::steady_clock;

// A table file as an older hand or tool may have written it: valid, but with LF line ends, so
// the game's own save (CR LF) differs from it byte for byte.
std::string OldTop10() {
  std::string text;
  for (int table = 0; table < 3; ++table) {
    text += ScrambleText("kept|by|the|player|from|an|older|run|still|here") + "\n";
    text += ScrambleText("900|800|700|600|500|400|300|200|100|50") + "\n";
  }
  return text;
}

}  // namespace

TEST(SavesSurviveKills, EveryKillLeavesTheOldOrTheNewFileOfSettingsAndScores) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display: run under xvfb-run (./scripts/test.sh does)";
  TE2ERun run;
  // Wide columns: the save writes one blank between key and value, so the new file differs.
  run.SetSetting("GENSoundsVolume", "        55");
  const std::string oldSettings = run.ReadFile("data/default.cfg");
  const std::string oldTop10 = OldTop10();
  const auto restore = [&] {
    run.WriteFile("data/default.cfg", oldSettings);
    run.WriteFile("data/user/top10.dat", oldTop10);
  };
  TE2EOptions options;
  options.Frames = 20;

  // A run that ends by itself gives the new files, and how long a run takes.
  restore();
  const auto started = Clock::now();
  const TE2EResult reference = run.Run(options);
  const double runSeconds = std::chrono::duration<double>(Clock::now() - started).count();
  ASSERT_TRUE(reference.Ok()) << reference.Describe();
  const std::string newSettings = run.ReadFile("data/default.cfg");
  const std::string newTop10 = run.ReadFile("data/user/top10.dat");
  ASSERT_NE(newSettings, oldSettings);
  ASSERT_NE(newTop10, oldTop10);

  std::mt19937 random(12345);
  int keptOld = 0, gotNew = 0;
  constexpr int kTrials = 50;
  for (int trial = 0; trial < kTrials; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    restore();
    run.Remove("data/default.cfg.tmp");
    run.Remove("data/user/top10.dat.tmp");
    TE2EProcess game = run.Start(options);
    if (trial % 2 == 0) {
      // Anywhere in the last part of the run, shutdown included.
      std::uniform_real_distribution<double> at(0.5 * runSeconds, 1.05 * runSeconds);
      std::this_thread::sleep_for(std::chrono::duration<double>(at(random)));
    } else {
      // In the middle of a save: as soon as a temporary file shows, after up to 2 ms more.
      const std::string temps[] = {run.Path("data/user/top10.dat.tmp"), run.Path("data/default.cfg.tmp")};
      const std::string& watched = temps[(trial / 2) % 2];
      const auto deadline = Clock::now() + std::chrono::seconds(60);
      while (game.Running() && ::access(watched.c_str(), F_OK) != 0 && Clock::now() < deadline) {
      }
      std::this_thread::sleep_for(
          std::chrono::microseconds(std::uniform_int_distribution<int>(0, 2000)(random)));
    }
    game.Kill();
    game.Wait();

    const std::string settings = run.ReadFile("data/default.cfg");
    const std::string top10 = run.ReadFile("data/user/top10.dat");
    EXPECT_TRUE(settings == oldSettings || settings == newSettings) << settings;
    EXPECT_TRUE(top10 == oldTop10 || top10 == newTop10) << top10;
    keptOld += settings == oldSettings;
    gotNew += settings == newSettings;
  }
  // Both sides of the save were hit; the split itself depends on the machine's speed.
  std::printf("%d trials: settings old %d, new %d\n", kTrials, keptOld, gotNew);
  RecordProperty("settings_old", keptOld);
  RecordProperty("settings_new", gotNew);
}
