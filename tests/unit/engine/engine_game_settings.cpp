// The game's own settings as start-up reads them from the settings file: volumes and folders.
#include <gtest/gtest.h>

#include "app/game_settings.h"
#include "engine/gameValues.h"
#include "engine/genSettings.h"
#include "engine_test_support.h"

using namespace enginetest;

namespace {

// The temporary folder and the log capture live as long as each test, and every test reads through
// Load, so settings left from earlier tests never reach it.
class GameSettingsLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_dir_ = ProgramDir;
    ProgramDir = dir_.Dir();  // no top10.dat here: the tables stay fresh
    // Emptying the settings before each test keeps keys loaded by another test from filling in a
    // key this one leaves out.
    ClearSettings();
  }
  void TearDown() override {
    ClearSettings();
    ProgramDir = saved_dir_;
    // Load writes the global volumes, so they go back to 100 for whatever runs next.
    SoundVolume = 100;
    MusicVolume = 100;
  }
  void Load(const std::string& text) {
    // A failed ASSERT here returns from Load only, not from the test, so LoadGameSettings is
    // skipped and the volume checks then fail.
    ASSERT_TRUE(LoadSettingsFile(dir_.Write("default.cfg", text)));
    LoadGameSettings();
  }

  TTempDir dir_;
  TLogCapture log_;
  std::string saved_dir_;
};

}  // namespace

TEST_F(GameSettingsLoad, VolumesKeepTheLowEightBitsAndNeverPass100) {
  struct Case {
    const char* text;
    int volume;
  };
  // Each value keeps its low eight bits and is then held at 100: 300 becomes 300 - 256 = 44, 356
  // becomes exactly 100, -1 becomes 255 and then 100, and -156 becomes 256 - 156 = 100.
  const Case cases[] = {{"0", 0},    {"40", 40},   {"100", 100}, {"101", 100}, {"255", 100},
                        {"300", 44}, {"356", 100}, {"-1", 100},  {"-156", 100}};
  for (const Case& c : cases) {
    Load(std::string("GENSoundsVolume ") + c.text + "\nGENMusicVolume " + c.text + "\n");
    EXPECT_EQ(SoundVolume, c.volume) << c.text;
    EXPECT_EQ(MusicVolume, c.volume) << c.text;
  }
}
