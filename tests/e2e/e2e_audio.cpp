// The real sound library end to end: SDL2_mixer writes its mix to a file (SDL's "disk" audio
// driver) while the sound manager plays a generated WAV sample and a small tracker module
// written here; the file must then hold sound, and the module, played once, must start over
// when it ends.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/gameValues.h"
#include "engine/genUtils.h"
#include "platform/sound_library.h"
#include "sound/genSounds.h"
#include "support/tracker_module.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

void PutLe(Bytes& v, uint32_t value, int n) {
  for (int i = 0; i < n; ++i) v.push_back(static_cast<uint8_t>((value >> (8 * i)) & 0xFF));
}

// Half a second of a 440 Hz tone, 16-bit mono, as the game's samples are stored.
Bytes ToneWav() {
  constexpr uint32_t kRate = 22050;
  constexpr uint32_t kCount = kRate / 2;
  Bytes v = {'R', 'I', 'F', 'F'};
  PutLe(v, 36 + kCount * 2, 4);
  v.insert(v.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLe(v, 16, 4);
  PutLe(v, 1, 2);  // PCM
  PutLe(v, 1, 2);  // mono
  PutLe(v, kRate, 4);
  PutLe(v, kRate * 2, 4);
  PutLe(v, 2, 2);
  PutLe(v, 16, 2);
  v.insert(v.end(), {'d', 'a', 't', 'a'});
  PutLe(v, kCount * 2, 4);
  for (uint32_t i = 0; i < kCount; ++i) {
    const auto s = static_cast<int16_t>(12000.0 * std::sin(2.0 * M_PI * 440.0 * i / kRate));
    PutLe(v, static_cast<uint16_t>(s), 2);
  }
  return v;
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The loudest 16-bit sample of a raw mix file.
int Loudest(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int loudest = 0;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto s = static_cast<int16_t>(bytes[i] | (bytes[i + 1] << 8));
    loudest = std::max(loudest, std::abs(int{s}));
  }
  return loudest;
}

// Counts the songs loaded through the real library.
class TCountingLibrary final : public TSoundLibrary {
 public:
  explicit TCountingLibrary(TSoundLibrary& real) : real_(real) {}
  bool Init(int rate, int channels) override { return real_.Init(rate, channels); }
  int LastError() const override { return real_.LastError(); }
  void Close() override { real_.Close(); }
  TSampleHandle SampleLoad(const std::string& path) override { return real_.SampleLoad(path); }
  void SampleSetLoop(TSampleHandle s, bool loop) override { real_.SampleSetLoop(s, loop); }
  int PlaySample(TSampleHandle s) override { return real_.PlaySample(s); }
  void SetChannelVolume(int c, int v) override { real_.SetChannelVolume(c, v); }
  void StopChannel(int c) override { real_.StopChannel(c); }
  bool ChannelPlays(int c, TSampleHandle s) override { return real_.ChannelPlays(c, s); }
  TSongHandle SongLoad(const std::string& path) override {
    const TSongHandle song = real_.SongLoad(path);
    if (song != 0) ++songs_loaded;
    return song;
  }
  void SongPlay(TSongHandle s) override { real_.SongPlay(s); }
  bool SongIsPlaying(TSongHandle s) override { return real_.SongIsPlaying(s); }
  double SongLength(TSongHandle s) override { return real_.SongLength(s); }
  double SongPosition(TSongHandle s) override { return real_.SongPosition(s); }
  void SongFree(TSongHandle s) override { real_.SongFree(s); }
  void SongSetVolume(TSongHandle s, int v) override { real_.SongSetVolume(s, v); }
  int songs_loaded = 0;

 private:
  TSoundLibrary& real_;
};

class AudioE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("bf_e2e_audio_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    saved_dir_ = ProgramDir;
    ProgramDir = dir_.string() + "/";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir_ / "mix.raw").c_str(), 1);
    LogOpen((dir_ / "log.txt").string());
    SoundVolume = 100;
    MusicVolume = 100;
    previous_ = SetSoundLibrary(&library_);
  }
  void TearDown() override {
    ResetSoundManager();
    SdlMixerSoundLibrary().Close();
    SetSoundLibrary(previous_);
    LogClose();
    ProgramDir = saved_dir_;
    unsetenv("SDL_DISKAUDIOFILE");
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Log() {
    LogClose();
    std::ifstream in(dir_ / "log.txt", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // Runs the frame's music step for a while, as the main loop would.
  void RunFrames(std::chrono::milliseconds duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) {
      UpdateMusic();
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
  }

  // The module as the only file of the music folder, played by the frames' music step for
  // 3.5 s; the mix file is on disk afterwards.
  void PlayModuleAlone(const std::string& name, const Bytes& module) {
    WriteFile(dir_ / "music" / name, module);
    InitSound();
    ASSERT_TRUE(SoundEnabled) << Log();
    ScanMusicDirectory(dir_.string() + "/music/");
    ASSERT_EQ(MusicList.size(), 1u);
    RunFrames(std::chrono::milliseconds(3500));
    SdlMixerSoundLibrary().Close();
  }

  fs::path dir_;
  TCountingLibrary library_{SdlMixerSoundLibrary()};

 private:
  std::string saved_dir_;
  TSoundLibrary* previous_ = nullptr;
};

}  // namespace

TEST_F(AudioE2E, SamplePlaysIntoTheMix) {
  WriteFile(dir_ / "data/sounds/tone.wav", ToneWav());
  std::ofstream(dir_ / "sounds.cfg") << "tone data\\sounds\\tone.wav\n";
  InitSound();
  ASSERT_TRUE(SoundEnabled) << Log();
  ASSERT_EQ(LoadSoundList((dir_ / "sounds.cfg").string()), 1);
  ASSERT_EQ(LoadedSoundCount, 1) << Log();
  PlaySound("TONE");
  RunFrames(std::chrono::milliseconds(1000));
  SdlMixerSoundLibrary().Close();  // puts the mix file on disk
  const std::string log = Log();
  EXPECT_NE(log.find("Sound engine started"), std::string::npos) << log;
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
  const int loudest = Loudest(dir_ / "mix.raw");
  RecordProperty("loudest", loudest);
  EXPECT_GT(loudest, 1000);
}

TEST_F(AudioE2E, ModulePlaysOnceAndStartsOverWhenItEnds) {
  PlayModuleAlone("tiny.MOD", TinyModule());
  if (HasFatalFailure()) return;
  const std::string log = Log();
  EXPECT_NE(log.find("Found mod music: " + dir_.string() + "/music/tiny.MOD"), std::string::npos) << log;
  const int loudest = Loudest(dir_ / "mix.raw");
  RecordProperty("loudest", loudest);
  RecordProperty("songs_loaded", library_.songs_loaded);
  EXPECT_GT(loudest, 1000);
  // About 1.3 s per pass: in 3.5 s the song has ended and been started again at least once.
  EXPECT_GE(library_.songs_loaded, 2);
}

TEST_F(AudioE2E, ASelfLoopingModuleEndsAtItsLength) {
  PlayModuleAlone("loops.mod", TinyModule(/*jumpBackAtEnd=*/true));
  if (HasFatalFailure()) return;
  RecordProperty("songs_loaded", library_.songs_loaded);
  // The mixer never stops it; its length (about 1.3 s) ends it, and the list starts it again.
  EXPECT_GE(library_.songs_loaded, 2) << Log();
}

TEST_F(AudioE2E, MissingSampleReportsFileNotFound) {
  std::ofstream(dir_ / "sounds.cfg") << "gone data/sounds/gone.wav\n";
  InitSound();
  ASSERT_TRUE(SoundEnabled);
  LoadSoundList((dir_ / "sounds.cfg").string());
  EXPECT_EQ(LoadedSoundCount, 0);
  const std::string log = Log();
  EXPECT_NE(log.find("ERROR: code = 16 comment: Error! Opening file"), std::string::npos) << log;
  EXPECT_NE(log.find("ERROR: code = 16 comment: File not found"), std::string::npos) << log;
}
