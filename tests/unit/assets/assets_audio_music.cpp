// The generated tracker modules, played the way the game plays them: through SDL2_mixer and
// its tracker backend. To hear a whole module in a test, SDL's "disk" audio driver runs
// without pacing (SDL_DISKAUDIODELAY 0) into /dev/null, so the mixer works as fast as the
// CPU allows, and a post-mix hook keeps every mixed frame while the music plays: a module of
// two and a half minutes is decoded in about a second, honestly, by the game's own backend.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "support/temp_files.h"

namespace {

namespace fs = std::filesystem;

const fs::path kMusicDir = fs::path(BF_RUNTIME_DIR) / "data" / "music";
constexpr int kRate = 44100;

std::vector<fs::path> Modules() {
  std::vector<fs::path> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(kMusicDir, ec)) {
    std::string ext = entry.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".xm" || ext == ".mod" || ext == ".it" || ext == ".s3m") found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// What the post-mix hook collected.
struct Capture {
  std::mutex lock;
  std::vector<int16_t> frames;  // interleaved stereo
  std::atomic<bool> finished{false};
};
Capture* gCapture = nullptr;

void KeepMixedFrames(void*, Uint8* stream, int bytes) {
  // Only while music plays: before the start and after the end the driver keeps mixing
  // silence at full speed. (The mixer's lock is recursive, so asking from here is safe.)
  if (gCapture == nullptr || !Mix_PlayingMusic()) return;
  const auto* samples = reinterpret_cast<const int16_t*>(stream);
  std::lock_guard<std::mutex> hold(gCapture->lock);
  gCapture->frames.insert(gCapture->frames.end(), samples, samples + bytes / 2);
}

void MusicFinished() {
  if (gCapture) gCapture->finished = true;
}

class MusicThroughMixer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      setupError = std::string("SDL audio: ") + SDL_GetError();
      return;
    }
    Mix_Init(MIX_INIT_MOD);
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 4096) != 0) {
      setupError = std::string("Mix_OpenAudio: ") + Mix_GetError();
      return;
    }
    opened = true;
  }
  static void TearDownTestSuite() {
    if (opened) Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    opened = false;
  }
  void SetUp() override { ASSERT_TRUE(opened) << setupError; }

  // Plays a module once, start to end, and returns its stereo frames.
  static std::vector<int16_t> Decode(Mix_Music* music) {
    Capture capture;
    gCapture = &capture;
    Mix_HookMusicFinished(MusicFinished);
    Mix_SetPostMix(KeepMixedFrames, nullptr);
    const auto start = std::chrono::steady_clock::now();
    if (Mix_PlayMusic(music, 1) == 0) {
      // A safety net only: a module that never ends must not hang the suite.
      while (!capture.finished && std::chrono::steady_clock::now() - start < std::chrono::seconds(60))
        SDL_Delay(2);
    }
    Mix_HaltMusic();
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HookMusicFinished(nullptr);
    gCapture = nullptr;
    std::lock_guard<std::mutex> hold(capture.lock);
    return std::move(capture.frames);
  }

  static inline bool opened = false;
  static inline std::string setupError;
};

double Db(double linear) {
  return 20.0 * std::log10(std::max(linear, 1e-9));
}

// RMS of frames [from, to), both channels, relative to full scale.
double RmsDb(const std::vector<int16_t>& pcm, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = 2 * from; i < 2 * to; ++i) sum += static_cast<double>(pcm[i]) * pcm[i];
  return Db(std::sqrt(sum / static_cast<double>(2 * (to - from))) / 32768.0);
}

TEST_F(MusicThroughMixer, FolderHoldsAtLeastThreeModulesOfBothKinds) {
  int mods = 0, xms = 0;
  for (const fs::path& p : Modules()) {
    mods += p.extension() == ".mod";
    xms += p.extension() == ".xm";
  }
  EXPECT_GE(mods, 1);
  EXPECT_GE(xms, 1);
  EXPECT_GE(Modules().size(), 3u);
}

TEST_F(MusicThroughMixer, EveryModuleLoadsAsTrackerMusicOfOneAndAHalfToThreeMinutes) {
  for (const fs::path& path : Modules()) {
    SCOPED_TRACE(path.filename().string());
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    EXPECT_EQ(Mix_GetMusicType(music), MUS_MOD);
    const double seconds = Mix_MusicDuration(music);
    EXPECT_GE(seconds, 90.0);
    EXPECT_LE(seconds, 180.0);
    Mix_FreeMusic(music);
  }
}

TEST_F(MusicThroughMixer, EveryModulePlaysToItsEndWithoutGapsOrClipping) {
  for (const fs::path& path : Modules()) {
    SCOPED_TRACE(path.filename().string());
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    const double expected = Mix_MusicDuration(music);
    const std::vector<int16_t> pcm = Decode(music);
    Mix_FreeMusic(music);
    const size_t frames = pcm.size() / 2;
    const double seconds = static_cast<double>(frames) / kRate;
    // It really ends, and where the backend says it does.
    EXPECT_NEAR(seconds, expected, 3.0);
    ASSERT_GT(seconds, 60.0);

    size_t fullScale = 0;
    int16_t peak = 0;
    for (const int16_t s : pcm) {
      fullScale += s == 32767 || s <= -32767;
      peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(std::max<int>(s, -32767))));
    }
    EXPECT_EQ(fullScale, 0u) << "samples at full scale: clipping";
    const double whole = RmsDb(pcm, 0, frames);
    std::printf("%-20s %6.1f s  peak %5.1f dBFS  RMS %5.1f dBFS\n", path.filename().c_str(), seconds,
                Db(peak / 32768.0), whole);
    EXPECT_GT(whole, -30.0);
    EXPECT_LT(whole, -10.0);

    // No second of silence from the first second to the last few (the ending may fade).
    std::vector<double> windows;
    for (size_t at = 0; at + kRate <= frames; at += kRate) windows.push_back(RmsDb(pcm, at, at + kRate));
    for (size_t w = 1; w + 4 < windows.size(); ++w)
      EXPECT_GT(windows[w], -45.0) << "second " << w << " is silent";
    // Sections differ: an eight-second stretch of the loudest part stands well above the
    // quietest part (an intro, a breakdown or the ending).
    std::vector<double> sections;
    for (size_t at = 0; at + 8 * kRate <= frames; at += 8 * kRate)
      sections.push_back(RmsDb(pcm, at, at + 8 * kRate));
    ASSERT_FALSE(sections.empty());
    const auto [quiet, loud] = std::minmax_element(sections.begin(), sections.end());
    EXPECT_GT(*loud - *quiet, 4.0);
  }
}

// The order list of a module file: which pattern plays in each position.
std::vector<int> OrderList(const std::vector<uint8_t>& b, const std::string& ext) {
  std::vector<int> order;
  if (ext == ".mod" && b.size() > 1084 && std::string(b.begin() + 1080, b.begin() + 1084) == "M.K.") {
    for (int i = 0; i < b[950] && i < 128; ++i) order.push_back(b[952 + i]);
  } else if (ext == ".xm" && b.size() > 336 &&
             std::string(b.begin(), b.begin() + 17) == "Extended Module: ") {
    const int length = b[64] | (b[65] << 8);
    for (int i = 0; i < length && i < 256; ++i) order.push_back(b[80 + i]);
  }
  return order;
}

TEST(MusicFiles, SongsAreBuiltFromManyDifferentPatterns) {
  for (const fs::path& path : Modules()) {
    SCOPED_TRACE(path.filename().string());
    const std::vector<int> order = OrderList(bftest::ReadFileBytes(path), path.extension().string());
    ASSERT_FALSE(order.empty()) << "not a ProTracker M.K. or FastTracker 2 module";
    const std::set<int> distinct(order.begin(), order.end());
    // Intro, verses, choruses, a breakdown and an ending: most positions play their own pattern.
    EXPECT_GE(order.size(), 12u);
    EXPECT_GE(distinct.size(), 8u);
  }
}

}  // namespace
