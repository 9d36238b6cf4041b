// The sound manager over the recording library: start-up, the sound list and its slot rules,
// PlaySound/StopSound with the channel table and volumes, and the error texts.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <optional>

#include "engine/gameValues.h"
#include "engine/genUtils.h"
#include "sound/fmoderrors.h"
#include "sound/genSounds.h"
#include "sound/soundRecorder.h"
#include "support/sound_fixture.h"
#include "support/temp_files.h"

namespace {

using bftest::ErrorLine;

// A recording library, a temporary folder as ProgramDir, log.txt there, volumes at 100; all
// put back afterwards.
class SoundTest : public ::testing::Test {
 protected:
  // Saves ProgramDir before pointing it at the temporary folder, so TearDown can put it back.
  // Saves the library in the same way.
  void SetUp() override {
    saved_dir_ = ProgramDir;
    ProgramDir = dir_.Dir();
    // SetSoundLibrary hands back the library it replaces. It is kept in previous_ and restored in
    // TearDown.
    previous_ = SetSoundLibrary(&library_);
    // The capture starts only after ProgramDir points at dir_, so log.txt is read from the
    // temporary folder.
    log_.emplace(dir_.Path() / "log.txt");
    // Volume 0 makes PlaySound skip the library, so both volumes start at 100. LibraryVolume(100)
    // is 225, the value the fixture test expects.
    SoundVolume = 100;
    MusicVolume = 100;
  }
  // Undoes SetUp in roughly reverse order. The manager is reset while library_ is still installed,
  // and only then is the previous library put back.
  void TearDown() override {
    ResetSoundManager();
    SetSoundLibrary(previous_);
    log_.reset();
    ProgramDir = saved_dir_;
    SoundVolume = 100;
    MusicVolume = 100;
  }

  // Every call writes the same sounds.cfg and returns its path. A second list therefore takes the
  // place of the first.
  std::string WriteList(const std::string& text) { return dir_.Write("sounds.cfg", text); }
  std::vector<std::string> LogLines() { return log_->Lines(); }
  // Picks out the recorded calls of one kind, in the order the manager made them.
  std::vector<TSoundEvent> Events(TSoundEvent::Kind kind) const { return library_.EventsOf(kind); }

  bftest::TTempDir dir_{"bf_sound"};
  TRecordingSoundLibrary library_;

 private:
  std::optional<bftest::TLogCapture> log_;  // log.txt in dir_, from SetUp to TearDown
  std::string saved_dir_;
  TSoundLibrary* previous_ = nullptr;
};

}  // namespace

// Checks that InitSound makes exactly one Init call and no Close.
TEST_F(SoundTest, InitStartsTheLibraryAt22500HzWith128Channels) {
  InitSound();
  EXPECT_TRUE(SoundEnabled);
  const std::vector<TSoundEvent> inits = Events(TSoundEvent::Init);
  ASSERT_EQ(inits.size(), 1u);
  // The recorder keeps the frequency in value and the channel count in channel.
  EXPECT_EQ(inits[0].value, 22500);
  EXPECT_EQ(inits[0].channel, 128);
  EXPECT_TRUE(Events(TSoundEvent::Close).empty());
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"Init sound engine", "Sound engine started"}));
}

TEST_F(SoundTest, FailedInitLogsTwoLinesClosesAndLeavesSoundOff) {
  library_.FailInit(kSoundOutputInit);
  InitSound();
  EXPECT_FALSE(SoundEnabled);
  // A failed start still closes the library once and leaves SoundEnabled false.
  EXPECT_EQ(Events(TSoundEvent::Close).size(), 1u);
  EXPECT_EQ(LogLines(),
            (std::vector<std::string>{"Init sound engine", ErrorLine(16, "Sound engine Init failed"),
                                      ErrorLine(16, "Error initializing output device")}));
}

// Sample loading is driven by the list lines. The comment line "// samples" gives no entry, so
// there are three entries and three compile lines.
TEST_F(SoundTest, FailedSampleGivesItsSlotToTheNextEntry) {
  library_.FailPathsContaining("broken");
  const std::string cfg = WriteList(
      "// samples\n"
      "bon  data\\sounds\\bon.wav\n"
      "le   data/sounds/broken.wav\n"
      "dgo  data/sounds/dgo.wav\n");
  // 3 entries in, 2 samples kept. The failed "le" line frees its slot, so "dgo" moves from index 2
  // to index 1.
  EXPECT_EQ(LoadSoundList(cfg), 3);  // entries, not loaded samples
  EXPECT_EQ(LoadedSoundCount, 2);
  EXPECT_EQ(SoundNames[0], "bon");
  EXPECT_EQ(SoundNames[1], "dgo");
  const std::vector<TSoundEvent> loads = Events(TSoundEvent::SampleLoad);
  ASSERT_EQ(loads.size(), 3u);
  // The backslashes in "data\sounds\bon.wav" become slashes and ProgramDir is put in front. The
  // log line keeps the text as it was written.
  EXPECT_EQ(loads[0].path, ProgramDir + "data/sounds/bon.wav");
  // loads[2] is the third load attempt, dgo's, now stored in slot 1.
  EXPECT_EQ(SoundSamples[1], loads[2].handle);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{
                            "loading fonts sounds file " + cfg,
                            "compile sound information :bon data\\sounds\\bon.wav",
                            "compile sound information :le data/sounds/broken.wav",
                            ErrorLine(16, "Error! Opening file"),
                            ErrorLine(16, "File not found"),
                            "compile sound information :dgo data/sounds/dgo.wav",
                        }));
  // "le" plays nothing; "dgo" plays its own sample from the reused slot.
  PlaySound("le");
  // "le" was dropped from SoundNames, so only this call reaches the library.
  PlaySound("dgo");
  const std::vector<TSoundEvent> plays = Events(TSoundEvent::Play);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].handle, loads[2].handle);
}

TEST_F(SoundTest, MissingListLogsAndLeavesTheGameSilent) {
  const std::string cfg = dir_.File("absent.cfg");
  // A list that cannot be read yields 0 entries and the read-error line in the log.
  EXPECT_EQ(LoadSoundList(cfg), 0);
  PlaySound("bon");
  EXPECT_TRUE(Events(TSoundEvent::Play).empty());
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"loading fonts sounds file " + cfg,
                                                  ErrorLine(16, "read " + cfg + " file error")}));
}

TEST_F(SoundTest, ReloadingEmptiesTheListFirst) {
  const std::string cfg = WriteList("bon a.wav\n");
  LoadSoundList(cfg);
  LoadSoundList(WriteList("le b.wav\n"));
  const std::vector<std::string> lines = LogLines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[2], "delete current sounds ... ");
  // Only the second list's entry is left, in slot 0.
  EXPECT_EQ(LoadedSoundCount, 1);
  EXPECT_EQ(SoundNames[0], "le");
}

TEST_F(SoundTest, PlaySoundMatchesNamesInAnyCaseAndSetsLoopAndVolume) {
  LoadSoundList(WriteList("bon a.wav\ndgo b.wav\n"));
  SoundVolume = 50;
  PlaySound("BON");
  PlaySound("Dgo", true);
  PlaySound("unknown");
  const std::vector<TSoundEvent> plays = Events(TSoundEvent::Play);
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].handle, SoundSamples[0]);
  EXPECT_FALSE(plays[0].loop);
  EXPECT_EQ(plays[1].handle, SoundSamples[1]);
  EXPECT_TRUE(plays[1].loop);
  const std::vector<TSoundEvent> volumes = Events(TSoundEvent::Volume);
  ASSERT_EQ(volumes.size(), 2u);
  // The volume is set on the channel the play just opened. 100 would give 225, and 50 gives 112.
  EXPECT_EQ(volumes[0].channel, plays[0].channel);
  EXPECT_EQ(volumes[0].value, 112);  // 50 x 2.25 = 112.5, halves to even
  // SoundChannels is indexed by slot, like SoundNames, and holds the channel of that sound's
  // latest play.
  EXPECT_EQ(SoundChannels[0], plays[0].channel);
  EXPECT_EQ(SoundChannels[1], plays[1].channel);
}

TEST_F(SoundTest, StopSoundStopsTheChannelOfTheLatestStart) {
  LoadSoundList(WriteList("dgo a.wav\nma b.wav\n"));
  PlaySound("dgo", true);
  PlaySound("dgo", true);
  StopSound("DGO");
  const std::vector<TSoundEvent> plays = Events(TSoundEvent::Play);
  const std::vector<TSoundEvent> stops = Events(TSoundEvent::Stop);
  ASSERT_EQ(stops.size(), 1u);
  // The second start overwrote dgo's entry, so only the second channel is stopped and the first
  // loop keeps playing.
  EXPECT_EQ(stops[0].channel, plays[1].channel);
  // A sound that never started has no channel to stop; an unknown name does nothing.
  StopSound("ma");
  StopSound("nothing");
  EXPECT_EQ(Events(TSoundEvent::Stop).size(), 1u);
}

TEST_F(SoundTest, AStopNeverReachesASoundThatTookTheChannelLater) {
  LoadSoundList(WriteList("dgo a.wav\nbon b.wav\nle c.wav\n"));
  PlaySound("dgo", true);
  PlaySound("le");
  StopSound("dgo");
  PlaySound("bon");  // the lowest free channel: the one the line sound had
  const std::vector<TSoundEvent> plays = Events(TSoundEvent::Play);
  ASSERT_EQ(plays.size(), 3u);
  // Channels are handed out from the lowest free one: dgo takes 0, le takes 1, and after dgo's
  // stop bon takes 0 again.
  EXPECT_EQ(plays[0].channel, 0);
  EXPECT_EQ(plays[1].channel, 1);
  EXPECT_EQ(plays[2].channel, 0);
  StopSound("dgo");
  // dgo no longer owns channel 0 after its stop, so this call must not silence bon there. The stop
  // count stays at 1.
  EXPECT_EQ(Events(TSoundEvent::Stop).size(), 1u);
  // A one-shot that has ended leaves its channel too.
  library_.EndOneShots();
  PlaySound("dgo", true);
  EXPECT_EQ(Events(TSoundEvent::Play).back().channel, 0);
  StopSound("bon");
  StopSound("le");
  // Stops for sounds whose one-shot has ended reach nothing.
  EXPECT_EQ(Events(TSoundEvent::Stop).size(), 1u);
  StopSound("dgo");
  EXPECT_EQ(Events(TSoundEvent::Stop).size(), 2u);
}

// Volume 0 stops the two later plays at the manager. The stop still reaches the looping channel
// started at volume 100.
TEST_F(SoundTest, VolumeZeroSilencesPlaysButNotStops) {
  LoadSoundList(WriteList("dgo a.wav\n"));
  PlaySound("dgo", true);
  SoundVolume = 0;
  PlaySound("dgo", true);
  PlaySound("dgo");
  EXPECT_EQ(Events(TSoundEvent::Play).size(), 1u);
  StopSound("dgo");
  EXPECT_EQ(Events(TSoundEvent::Stop).size(), 1u);
}

TEST_F(SoundTest, ChannelTableHolds129SoundsAndTheRestAreLeftOut) {
  std::string text;
  for (int i = 0; i < 131; ++i) text += "s" + std::to_string(i) + " s" + std::to_string(i) + ".wav\n";
  // LoadSoundList counts all 131 entries, but only 129 get a slot (indices 0 to 128).
  EXPECT_EQ(LoadSoundList(WriteList(text)), 131);
  EXPECT_EQ(LoadedSoundCount, 129);
  EXPECT_EQ(Events(TSoundEvent::SampleLoad).size(), 129u);
  PlaySound("s128");
  PlaySound("s129");
  // s128 sits in the last slot and plays. s129 has no slot, so nothing is sent.
  ASSERT_EQ(Events(TSoundEvent::Play).size(), 1u);
  EXPECT_EQ(SoundChannels[128], Events(TSoundEvent::Play)[0].channel);
  const std::vector<std::string> lines = LogLines();
  // The test only checks that the first sound left out, s129, is logged exactly once.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), ErrorLine(16, "Too many sounds, left out: s129")), 1);
}

// The value is volume × 2.25 with halves rounded to even. For example 10 → 22.5 → 22, 70 → 157.5 →
// 158, 90 → 202.5 → 202 and 99 → 222.75 → 223.
TEST(SoundVolumes, LibraryVolumeRoundsHalvesToEven) {
  const struct {
    int volume, library;
  } cases[] = {{0, 0}, {1, 2}, {2, 4}, {10, 22}, {50, 112}, {70, 158}, {90, 202}, {99, 223}, {100, 225}};
  for (const auto& c : cases) {
    EXPECT_EQ(LibraryVolume(static_cast<uint8_t>(c.volume)), c.library) << c.volume;
  }
}

// Maps the library scale 0..255 onto the mixer's 0..128. The pairs shown agree with rounding v ×
// 128 / 255 up, e.g. 112 → 56.2 → 57 and 1 → 0.5 → 1. The loop checks that the mapping never falls
// and never reaches 0 above 0.
TEST(SoundVolumes, SdlMixerScaleKeepsEveryAudibleVolumeAudible) {
  EXPECT_EQ(SdlMixerVolume(0), 0);
  EXPECT_EQ(SdlMixerVolume(1), 1);
  EXPECT_EQ(SdlMixerVolume(112), 57);
  EXPECT_EQ(SdlMixerVolume(225), 113);
  EXPECT_EQ(SdlMixerVolume(255), 128);
  for (int v = 1; v <= 255; ++v) {
    EXPECT_GE(SdlMixerVolume(v), SdlMixerVolume(v - 1));
    EXPECT_GT(SdlMixerVolume(v), 0);
  }
}

TEST(SoundErrors, TextsByCode) {
  // Word for word, the double blank of code 1 included: the log is searched for these.
  const char* const texts[] = {
      "No errors",
      "Cannot call this command after FSOUND_Init.  Call FSOUND_Close first",
      "This command failed because FSOUND_Init was not called",
      "Error initializing output device",
      "The output device is already in use and cannot be reused",
      "Playing the sound failed",
      "Soundcard does not support the features needed for this soundsystem (16bit stereo output)",
      "Error setting cooperative level for hardware",
      "Error creating hardware sound buffer",
      "File not found",
      "Unknown file format",
      "Error loading file",
      "Not enough memory or resources",
      "The version number of this file format is not supported",
      "An invalid parameter was passed to this function",
      "Tried to use an EAX command on a non EAX enabled channel or output",
      "Failed to allocate a new channel",
      "Recording is not supported on this machine",
      "Required Mediaplayer codec is not installed",
  };
  // The table index is the error code itself, from 0 to 18.
  for (int code = 0; code < static_cast<int>(std::size(texts)); ++code) {
    EXPECT_EQ(FmodErrorText(code), texts[code]) << code;
  }
  // 19 is the first code past the table. Negative codes and out-of-range codes share the fallback
  // text.
  for (const int code : {19, 255, -1, INT32_MIN}) EXPECT_EQ(FmodErrorText(code), "Unknown error") << code;
}

TEST(SdlMixerLibrary, LoadsSamplesAndSongsFromPlainFilesOnly) {
  // A named pipe would block the loading screen in open until something writes to it.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  TSoundLibrary& library = SdlMixerSoundLibrary();
  // The same frequency and channel count that InitSound requests.
  ASSERT_TRUE(library.Init(22500, 128));
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("bf_sound_plain_" + std::to_string(getpid()));
  // A directory whose name looks like a song file.
  std::filesystem::create_directories(dir / "folder.xm");
  const std::string pipe = (dir / "pipe.wav").string();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // A pipe, a directory and a character device: each must be refused by both the sample loader and
  // the song loader, and each must report file not found.
  for (const std::string& path : {pipe, (dir / "folder.xm").string(), std::string("/dev/null")}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(library.SampleLoad(path), 0u);
    EXPECT_EQ(library.LastError(), kSoundFileNotFound);
    EXPECT_EQ(library.SongLoad(path), 0u);
    EXPECT_EQ(library.LastError(), kSoundFileNotFound);
  }
  // Closed before the folder is removed. With the error_code overload, remove_all reports failure
  // through ec instead of throwing.
  library.Close();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

TEST(SoundFixture, MapsLibraryEventsBackToNames) {
  // SoundVolume is global, and this test has no fixture to restore it. It is saved here and put
  // back at the end.
  const uint8_t saved = SoundVolume;
  SoundVolume = 100;
  {
    TSoundFixture sounds;
    PlaySound("bon");
    // Names are matched in any case, and the fixture reports them in lower case as "dgo".
    PlaySound("DGO", true);
    PlaySound("ma");
    StopSound("dgo");
    StopSound("test");  // never played: nothing reaches the library
    EXPECT_EQ(sounds.Played(), (std::vector<std::string>{"bon", "dgo", "ma"}));
    EXPECT_EQ(sounds.PlayCount("dgo"), 1);
    EXPECT_TRUE(sounds.LastPlayLooped("dgo"));
    EXPECT_FALSE(sounds.LastPlayLooped("bon"));
    // 225 is LibraryVolume(100). A name that was never played reports -1.
    EXPECT_EQ(sounds.LastPlayVolume("bon"), 225);
    EXPECT_EQ(sounds.LastPlayVolume("cheer"), -1);
    EXPECT_EQ(sounds.Stopped(), (std::vector<std::string>{"dgo"}));
    EXPECT_EQ(sounds.StopCount("dgo"), 1);
    // Clear empties the recorded names, but the sound list stays loaded, so "cheer" still plays
    // afterwards.
    sounds.Clear();
    EXPECT_TRUE(sounds.Played().empty());
    PlaySound("cheer");
    EXPECT_EQ(sounds.Played(), (std::vector<std::string>{"cheer"}));
  }
  // The fixture's list is gone with it.
  EXPECT_EQ(LoadedSoundCount, 0);
  SoundVolume = saved;
}
