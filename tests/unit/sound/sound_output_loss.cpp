// The output device going and coming back, as the sound manager sees it through a recording
// library: the loss is logged once, the output is tried again every few seconds (at once when
// the system announces a device), and the play list stands still while nothing is heard.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/gameValues.h"
#include "sound/genSounds.h"
#include "sound/soundRecorder.h"
#include "support/e2e_run.h"
#include "support/temp_files.h"

namespace {

class SoundOutputLoss : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = SetSoundLibrary(&library_);
    log_.emplace(dir_.Path() / "log.txt");
    MusicVolume = 100;
    InitSound();
  }
  void TearDown() override {
    ResetSoundManager();
    SetSoundLibrary(previous_);
    log_.reset();
  }
  size_t Reopens() const { return library_.EventsOf(TSoundEvent::Reopen).size(); }
  size_t LinesSaying(const std::string& line) {
    const std::vector<std::string> lines = log_->Lines();
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
  }

  bftest::TTempDir dir_{"bf_output_loss"};
  TRecordingSoundLibrary library_;
  std::optional<bftest::TLogCapture> log_;

 private:
  TSoundLibrary* previous_ = nullptr;
};

const std::string kLostLine = ErrorLine(16, "Sound output lost, the game goes on silently");

}  // namespace

TEST_F(SoundOutputLoss, ALossIsLoggedOnceAndTheOutputIsTriedAgainEveryFewSeconds) {
  EXPECT_FALSE(WatchSoundOutput(1000));
  library_.LoseOutput();
  library_.FailReopen(true);
  EXPECT_TRUE(WatchSoundOutput(1000));
  EXPECT_TRUE(WatchSoundOutput(1000 + kSoundReopenMs - 1));
  EXPECT_EQ(Reopens(), 0u);
  EXPECT_TRUE(WatchSoundOutput(1000 + kSoundReopenMs));
  EXPECT_TRUE(WatchSoundOutput(1000 + kSoundReopenMs + 1));
  EXPECT_EQ(Reopens(), 1u);
  // A device the system announces is tried at once, not at the next turn of the clock.
  library_.AnnounceDevice();
  EXPECT_TRUE(WatchSoundOutput(1000 + kSoundReopenMs + 2));
  EXPECT_EQ(Reopens(), 2u);

  library_.FailReopen(false);
  EXPECT_FALSE(WatchSoundOutput(1000 + 3 * kSoundReopenMs));
  EXPECT_FALSE(WatchSoundOutput(1000 + 5 * kSoundReopenMs));
  EXPECT_EQ(Reopens(), 3u);
  EXPECT_EQ(LinesSaying(kLostLine), 1u);
  EXPECT_EQ(LinesSaying("Sound output is back"), 1u);

  // A second loss is a new story: logged again.
  library_.LoseOutput();
  EXPECT_TRUE(WatchSoundOutput(1000 + 6 * kSoundReopenMs));
  EXPECT_EQ(LinesSaying(kLostLine), 2u);
}

TEST_F(SoundOutputLoss, ThePlayListStandsStillWhileTheOutputIsLostAndTheSongGoesOnAfter) {
  std::filesystem::create_directories(dir_.Dir() + "music");
  for (const char* name : {"a.xm", "b.xm"}) std::ofstream(dir_.Dir() + "music/" + name) << "module";
  ScanMusicDirectory(dir_.Dir() + "music/");
  library_.SetSongLength(60.0);
  UpdateMusic();
  ASSERT_EQ(library_.EventsOf(TSoundEvent::SongPlay).size(), 1u);
  library_.SetSongPosition(20.0);

  library_.LoseOutput();
  library_.FailReopen(true);
  // Whatever the song's clock says meanwhile, nothing moves on while nothing is heard.
  library_.SetSongPosition(61.0);
  for (int frame = 0; frame < 5; ++frame) UpdateMusic();
  EXPECT_EQ(library_.EventsOf(TSoundEvent::SongLoad).size(), 1u);

  library_.FailReopen(false);
  library_.AnnounceDevice();
  library_.SetSongPosition(20.0);  // where the library put it back
  UpdateMusic();
  UpdateMusic();
  EXPECT_EQ(library_.EventsOf(TSoundEvent::SongLoad).size(), 1u);
  EXPECT_EQ(library_.EventsOf(TSoundEvent::SongPlay).size(), 1u);
  EXPECT_EQ(LinesSaying("Sound output is back"), 1u);
  // And on it goes when the song ends.
  library_.EndSong();
  UpdateMusic();
  EXPECT_EQ(library_.EventsOf(TSoundEvent::SongLoad).size(), 2u);
}
