// The music play list: the directory scan and its log lines, the one shuffle, the track order
// with wrap-around, and the rules that keep music quiet.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include "engine/gameValues.h"
#include "engine/genRandom.h"
#include "engine/genUtils.h"
#include "sound/genSounds.h"
#include "sound/soundRecorder.h"
#include "support/temp_files.h"

namespace {

class MusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = SetSoundLibrary(&library_);
    log_.emplace(dir_.Path() / "log.txt");
    MusicVolume = 100;
  }
  void TearDown() override {
    ResetSoundManager();
    SetSoundLibrary(previous_);
    log_.reset();
    MusicVolume = 100;
  }
  std::string MusicDir() const { return dir_.Dir() + "music/"; }
  void Touch(const std::string& name) {
    std::filesystem::create_directories(MusicDir());
    std::ofstream(MusicDir() + name) << "module";
  }
  std::vector<std::string> LogLines() { return log_->Lines(); }
  // Starts the library and the play list as the game start does.
  void Start() {
    InitSound();
    ScanMusicDirectory(MusicDir());
  }
  // The paths of the songs loaded so far, in order.
  std::vector<std::string> Loaded() const {
    std::vector<std::string> paths;
    for (const TSoundEvent& e : library_.EventsOf(TSoundEvent::SongLoad)) paths.push_back(e.path);
    return paths;
  }

  bftest::TTempDir dir_{"bf_music"};
  TRecordingSoundLibrary library_;

 private:
  std::optional<bftest::TLogCapture> log_;  // log.txt in dir_, from SetUp to TearDown
  TSoundLibrary* previous_ = nullptr;
};

}  // namespace

TEST_F(MusicTest, ScanCollectsTheFourKindsInOrderWithTheirLogLines) {
  Touch("a.xm");
  Touch("B.MOD");
  Touch("c.It");
  Touch("d.s3m");
  Touch("notes.txt");
  Touch("e.mp3");
  std::filesystem::create_directories(MusicDir() + "folder.xm");
  ScanMusicDirectory(MusicDir());
  const std::string d = MusicDir();
  const std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "Trace music directory: " + d);
  EXPECT_EQ(lines[1], "Found xm music: " + d + "a.xm");
  EXPECT_EQ(lines[2], "Found mod music: " + d + "B.MOD");
  EXPECT_EQ(lines[3], "Found it music: " + d + "c.It");
  EXPECT_EQ(lines[4], "Found s3m music: " + d + "d.s3m");
  EXPECT_EQ(std::set<std::string>(MusicList.begin(), MusicList.end()),
            (std::set<std::string>{d + "a.xm", d + "B.MOD", d + "c.It", d + "d.s3m"}));
}

TEST_F(MusicTest, TheOneShuffleMovesRandomEntriesToTheEnd) {
  for (const char* name : {"1.xm", "2.mod", "3.it", "4.s3m"}) Touch(name);
  // What the scan finds, before the shuffle, in pattern order.
  const std::string d = MusicDir();
  std::vector<std::string> expected = {d + "1.xm", d + "2.mod", d + "3.it", d + "4.s3m"};
  RandomSeed(1234);
  for (int i = 0; i < 4; ++i) {
    const int k = Random(4);
    const std::string path = expected[static_cast<size_t>(k)];
    expected.erase(expected.begin() + k);
    expected.push_back(path);
  }
  RandomSeed(1234);
  ScanMusicDirectory(d);
  EXPECT_EQ(MusicList, expected);
}

TEST_F(MusicTest, TracksPlayInListOrderAndWrapAround) {
  Touch("one.xm");
  Touch("two.mod");
  Start();
  ASSERT_EQ(MusicList.size(), 2u);
  UpdateMusic();
  UpdateMusic();  // still playing: nothing new
  ASSERT_EQ(Loaded(), std::vector<std::string>{MusicList[0]});
  EXPECT_EQ(MusicIndex, 0);
  const std::vector<TSoundEvent> volumes = library_.EventsOf(TSoundEvent::SongVolume);
  ASSERT_EQ(volumes.size(), 1u);
  EXPECT_EQ(volumes[0].value, 225);
  library_.EndSong();
  UpdateMusic();
  library_.EndSong();
  UpdateMusic();
  EXPECT_EQ(Loaded(), (std::vector<std::string>{MusicList[0], MusicList[1], MusicList[0]}));
  // Every track that ended was released before the next one loaded.
  EXPECT_EQ(library_.EventsOf(TSoundEvent::SongFree).size(), 2u);
}

TEST_F(MusicTest, TrackThatFailsToLoadIsSkippedOneFrameLater) {
  Touch("good.xm");
  Touch("bad.mod");
  library_.FailPathsContaining("bad");
  Start();
  for (int frame = 0; frame < 4; ++frame) {
    UpdateMusic();
    library_.EndSong();
  }
  const std::vector<std::string> loaded = Loaded();
  ASSERT_EQ(loaded.size(), 4u);
  // good and bad alternate, one attempt per frame.
  EXPECT_NE(loaded[0], loaded[1]);
  EXPECT_EQ(loaded[0], loaded[2]);
  EXPECT_EQ(library_.EventsOf(TSoundEvent::SongPlay).size(), 2u);
}

TEST_F(MusicTest, NoMusicWithoutVolumeSoundOrFiles) {
  Touch("one.xm");
  // No music directory files: nothing to play.
  ScanMusicDirectory(dir_.Dir() + "empty/");
  InitSound();
  UpdateMusic();
  EXPECT_TRUE(Loaded().empty());
  // Volume 0: nothing starts.
  ScanMusicDirectory(MusicDir());
  MusicVolume = 0;
  UpdateMusic();
  EXPECT_TRUE(Loaded().empty());
  // The library failed to start: nothing starts either.
  MusicVolume = 100;
  SoundEnabled = false;
  UpdateMusic();
  EXPECT_TRUE(Loaded().empty());
  SoundEnabled = true;
  UpdateMusic();
  EXPECT_EQ(Loaded().size(), 1u);
}

TEST_F(MusicTest, ApplyMusicVolumeSetsThePlayingSongOnly) {
  Touch("one.xm");
  Start();
  ApplyMusicVolume();  // no song yet
  EXPECT_TRUE(library_.EventsOf(TSoundEvent::SongVolume).empty());
  UpdateMusic();
  MusicVolume = 50;
  ApplyMusicVolume();
  MusicVolume = 0;
  ApplyMusicVolume();
  const std::vector<TSoundEvent> volumes = library_.EventsOf(TSoundEvent::SongVolume);
  ASSERT_EQ(volumes.size(), 3u);
  EXPECT_EQ(volumes[1].value, 112);
  EXPECT_EQ(volumes[2].value, 0);
  // Volume 0 silences but does not stop the track.
  EXPECT_TRUE(library_.EventsOf(TSoundEvent::SongFree).empty());
}

TEST_F(MusicTest, DirectoryWrittenWithBackslashesIsFound) {
  Touch("one.xm");
  std::string typed = MusicDir();
  std::replace(typed.begin(), typed.end(), '/', '\\');
  ScanMusicDirectory(typed);
  EXPECT_EQ(MusicList, std::vector<std::string>{MusicDir() + "one.xm"});
}

TEST_F(MusicTest, FolderAndFileNameAreJoinedWithOneSlash) {
  Touch("one.xm");
  const std::string withSlash = MusicDir();
  const std::string without = withSlash.substr(0, withSlash.size() - 1);
  for (const std::string& typed : {without, withSlash}) {
    ResetSoundManager();
    library_.ClearEvents();
    InitSound();
    ScanMusicDirectory(typed);
    EXPECT_EQ(MusicList, std::vector<std::string>{withSlash + "one.xm"}) << typed;
    UpdateMusic();
    EXPECT_EQ(Loaded(), std::vector<std::string>{withSlash + "one.xm"}) << typed;
  }
  // The trace names the folder as it was written.
  const std::vector<std::string> lines = LogLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Trace music directory: " + without), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Found xm music: " + withSlash + "one.xm"), lines.end());
}

// A module whose last row jumps back to its first never stops in the mixer: the play list
// moves on when its play position reaches its length. A song of unknown length waits for the
// mixer, as before.
TEST_F(MusicTest, ASongIsOverWhenItsPositionReachesItsLength) {
  Touch("looping.xm");
  Touch("other.mod");
  library_.SetSongLength(90.0);
  Start();
  UpdateMusic();
  ASSERT_EQ(Loaded().size(), 1u);
  library_.SetSongPosition(89.9);
  UpdateMusic();
  EXPECT_EQ(Loaded().size(), 1u);
  library_.SetSongPosition(90.0);
  UpdateMusic();
  ASSERT_EQ(Loaded(), (std::vector<std::string>{MusicList[0], MusicList[1]}));
  // Each start begins at position 0.
  UpdateMusic();
  EXPECT_EQ(Loaded().size(), 2u);
  const std::vector<std::string> lines = LogLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Play music: " + MusicList[1]), lines.end());

  library_.SetSongLength(-1.0);  // songs loaded from here on: length unknown
  library_.EndSong();
  UpdateMusic();
  ASSERT_EQ(Loaded().size(), 3u);
  library_.SetSongPosition(100000.0);
  UpdateMusic();
  EXPECT_EQ(Loaded().size(), 3u);
}
