// The audio device goes away under the real sound library (SDL's "disk" driver, whose writes
// are made to fail by a file-size limit, the way a pulled headset makes SDL report the device
// gone) and comes back: the loss is logged once with code 16, the game goes on silently with
// its play list standing still, and when the output opens again the looping sound and the
// same song go on into the new mix.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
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
#include "support/e2e_run.h"
#include "support/tracker_module.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

void PutLe(std::string& v, uint32_t value, int n) {
  for (int i = 0; i < n; ++i) v.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A tenth of a second of a 440 Hz tone, 16-bit mono; played looping it never falls silent.
std::string ToneWav() {
  constexpr uint32_t kRate = 22050, kCount = kRate / 10;
  std::string v = "RIFF";
  PutLe(v, 36 + kCount * 2, 4);
  v += "WAVEfmt ";
  for (const auto& [value, bytes] :
       {std::pair{16u, 4}, {1u, 2}, {1u, 2}, {kRate, 4}, {kRate * 2, 4}, {2u, 2}, {16u, 2}})
    PutLe(v, value, bytes);
  v += "data";
  PutLe(v, kCount * 2, 4);
  for (uint32_t i = 0; i < kCount; ++i)
    PutLe(v, static_cast<uint16_t>(static_cast<int16_t>(12000.0 * std::sin(2.0 * M_PI * 440.0 * i / kRate))),
          2);
  return v;
}

int Loudest(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int loudest = 0;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto s =
        static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8));
    loudest = std::max(loudest, std::abs(int{s}));
  }
  return loudest;
}

// The frames' music step, as the main loop runs it, until done() or the time is up.
template <typename Done>
bool RunFramesUntil(Done done, std::chrono::milliseconds limit) {
  const auto end = Clock::now() + limit;
  while (Clock::now() < end) {
    UpdateMusic();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  return done();
}

class SurvivalAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("bf_e2e_survival_audio_" + std::to_string(getpid()));
    fs::create_directories(dir_ / "music");
    fs::create_directories(dir_ / "data/sounds");
    saved_dir_ = ProgramDir;
    ProgramDir = dir_.string() + "/";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir_ / "mix.raw").c_str(), 1);
    getrlimit(RLIMIT_FSIZE, &limit_);
    // Past the limit a write fails (EFBIG) instead of ending the process.
    signal(SIGXFSZ, SIG_IGN);
    LogOpen((dir_ / "log.txt").string());
    SoundVolume = 100;
    MusicVolume = 100;
  }
  void TearDown() override {
    setrlimit(RLIMIT_FSIZE, &limit_);
    signal(SIGXFSZ, SIG_DFL);
    ResetSoundManager();
    SdlMixerSoundLibrary().Close();
    LogClose();
    ProgramDir = saved_dir_;
    unsetenv("SDL_DISKAUDIOFILE");
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // The output's writes fail from now on: the device is gone.
  void PullTheDevice() {
    rlimit tight = limit_;
    tight.rlim_cur = 1;
    setrlimit(RLIMIT_FSIZE, &tight);
  }
  void PlugItBackIn() { setrlimit(RLIMIT_FSIZE, &limit_); }
  std::vector<std::string> LogLines() {
    PlugItBackIn();
    LogClose();
    std::ifstream in(dir_ / "log.txt", std::ios::binary);
    return SplitLogLines(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
  }

  fs::path dir_;
  rlimit limit_{};

 private:
  std::string saved_dir_;
};

int CountPrefix(const std::vector<std::string>& lines, const std::string& prefix) {
  int n = 0;
  for (const std::string& line : lines) n += line.rfind(prefix, 0) == 0;
  return n;
}

}  // namespace

TEST_F(SurvivalAudio, TheOutputComesBackWithTheLoopingSoundAndTheSameSong) {
  std::ofstream(dir_ / "data/sounds/tone.wav", std::ios::binary) << ToneWav();
  std::ofstream(dir_ / "sounds.cfg") << "tone data\\sounds\\tone.wav\n";
  const std::vector<uint8_t> module = TinyModule();
  std::ofstream(dir_ / "music/tiny.mod", std::ios::binary)
      .write(reinterpret_cast<const char*>(module.data()), static_cast<std::streamsize>(module.size()));
  InitSound();
  ASSERT_TRUE(SoundEnabled);
  ASSERT_EQ(LoadSoundList((dir_ / "sounds.cfg").string()), 1);
  ScanMusicDirectory(dir_.string() + "/music/");
  PlaySound("tone", /*loop=*/true);
  TSoundLibrary& library = SdlMixerSoundLibrary();
  const auto tonePlays = [&] { return library.ChannelPlays(SoundChannels[0], SoundSamples[0]); };
  ASSERT_TRUE(tonePlays());
  RunFramesUntil([] { return false; }, std::chrono::milliseconds(400));

  PullTheDevice();
  ASSERT_TRUE(RunFramesUntil([&] { return library.OutputLost(); }, std::chrono::seconds(5)))
      << "SDL did not report the device gone";
  // Silent for longer than the song lasts (about 1.3 s): it must not be taken for over.
  RunFramesUntil([] { return false; }, std::chrono::milliseconds(2000));
  ASSERT_TRUE(library.OutputLost());

  PlugItBackIn();
  const auto back = Clock::now();
  ASSERT_TRUE(RunFramesUntil([&] { return !library.OutputLost(); },
                             std::chrono::milliseconds(kSoundReopenMs + 3000)));
  EXPECT_LT(Clock::now() - back, std::chrono::milliseconds(kSoundReopenMs + 1000));
  RunFramesUntil([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_TRUE(tonePlays()) << "the looping sound did not go on on its channel";
  library.Close();  // the new mix file reaches the disk

  const std::vector<std::string> lines = LogLines();
  EXPECT_EQ(CountPrefix(lines, ErrorLine(16, "Sound output lost, the game goes on silently")), 1);
  EXPECT_EQ(CountPrefix(lines, "Sound output is back"), 1);
  EXPECT_EQ(CountPrefix(lines, "Play music: "), 1) << "the play list moved on while nothing was heard";
  // The reopened output starts a new mix file: the tone and the song are in it.
  EXPECT_GT(Loudest(dir_ / "mix.raw"), 1000);
}
