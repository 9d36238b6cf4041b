// The generated sound effects: every name data/sounds.cfg lists is a 16-bit mono WAV the
// game's sample loader takes, short, at a sane level, and clean at its edges; the looping hum
// meets its own start without a click; and SDL2_mixer, which the game loads them with, takes
// every one of them.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sound_chunk.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRuntime = fs::path(BF_RUNTIME_DIR);

struct Entry {
  std::string name, path;
};

// The sound list's entries: a name and a path per line, "//" comments skipped.
std::vector<Entry> SoundList() {
  std::vector<Entry> entries;
  std::ifstream in(kRuntime / "data" / "sounds.cfg");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    Entry e;
    if (!(words >> e.name) || e.name.rfind("//", 0) == 0) continue;
    if (words >> e.path) entries.push_back(e);
  }
  return entries;
}

struct Wav {
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<int16_t> samples;
  std::string problem;
};

Wav ReadWav(const fs::path& path) {
  Wav w;
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto u16 = [&](size_t at) { return static_cast<int>(b[at] | (b[at + 1] << 8)); };
  auto u32 = [&](size_t at) { return static_cast<uint32_t>(u16(at) | (u16(at + 2) << 16)); };
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
      std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
    w.problem = "not a RIFF WAVE file";
    return w;
  }
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
    const uint32_t size = u32(at + 4);
    if (at + 8 + size > b.size()) break;
    if (id == "fmt " && size >= 16) {
      w.format = u16(at + 8);
      w.channels = u16(at + 10);
      w.rate = static_cast<int>(u32(at + 12));
      w.bits = u16(at + 22);
    } else if (id == "data") {
      for (size_t i = 0; i + 1 < size; i += 2) w.samples.push_back(static_cast<int16_t>(u16(at + 8 + i)));
    }
    at += 8 + size + (size & 1);
  }
  if (w.samples.empty()) w.problem = "no data chunk";
  return w;
}

double Db(double linear) {
  return 20.0 * std::log10(std::max(linear, 1e-9));
}

TEST(SoundFiles, ListNamesEverySoundTheGamePlays) {
  std::vector<std::string> names;
  for (const Entry& e : SoundList()) names.push_back(e.name);
  for (const char* wanted :
       {"bon", "le", "dstart", "dgo", "bexp", "bo", "ob", "cheer", "ladd", "ma", "rgo", "test"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
  }
}

TEST(SoundFiles, AreShortCleanSixteenBitMonoAtMinusThreeDecibels) {
  const std::vector<Entry> list = SoundList();
  ASSERT_FALSE(list.empty());
  for (const Entry& e : list) {
    SCOPED_TRACE(e.name);
    const Wav w = ReadWav(kRuntime / e.path);
    ASSERT_TRUE(w.problem.empty()) << w.problem;
    EXPECT_EQ(w.format, 1);  // PCM
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.bits, 16);
    EXPECT_TRUE(w.rate == 22050 || w.rate == 44100) << w.rate;
    const double seconds = static_cast<double>(w.samples.size()) / w.rate;
    EXPECT_GT(seconds, 0.03);
    EXPECT_LT(seconds, 3.0);

    double sum = 0;
    int peak = 0;
    for (const int16_t s : w.samples) {
      sum += s;
      peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    EXPECT_NEAR(Db(peak / 32768.0), -3.0, 1.0);
    // No DC: the mean stays within a thousandth of full scale.
    EXPECT_LT(std::abs(sum / static_cast<double>(w.samples.size())), 33.0);
    // No click where a sound starts or stops: the edges are near silence.
    EXPECT_LT(std::abs(w.samples.front()), 330);
    EXPECT_LT(std::abs(w.samples.back()), 330);
  }
}

TEST(SoundFiles, HumLoopRunsIntoItsStartWithoutASeam) {
  const Wav w = ReadWav(kRuntime / "data" / "sounds" / "dgo.wav");
  ASSERT_TRUE(w.problem.empty()) << w.problem;
  ASSERT_GT(w.samples.size(), 1000u);
  const std::vector<int16_t>& s = w.samples;
  const size_t n = s.size();
  // It starts on an upward zero crossing and ends just below it...
  EXPECT_GE(s[0], 0);
  EXPECT_LT(s[0], 600);
  EXPECT_LE(s[n - 1], 0);
  EXPECT_GT(s[n - 1], -600);
  // ...and across the seam the curve bends no more than anywhere inside the loop: a jump in
  // value or slope would show as a second difference far beyond the largest inner one.
  auto bend = [&](size_t prev, size_t at, size_t next) { return std::abs(s[next] - 2 * s[at] + s[prev]); };
  int largestInner = 0;
  for (size_t i = 1; i + 1 < n; ++i) largestInner = std::max(largestInner, bend(i - 1, i, i + 1));
  EXPECT_LE(bend(n - 2, n - 1, 0), largestInner);
  EXPECT_LE(bend(n - 1, 0, 1), largestInner);
}

// Every sound decodes for the device at the game's rate and at the usual 44.1 kHz, and the
// game's loader keeps exactly SDL_mixer's samples in a buffer no larger than they are (SDL_mixer's
// own is sized for the conversion's worst case: several megabytes held for nothing).
TEST(SoundFiles, LoadThroughSdlMixerIntoBuffersThatFit) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
  for (const int rate : {22500, 44100}) {
    ASSERT_EQ(Mix_OpenAudio(rate, AUDIO_S16SYS, 2, 2048), 0) << Mix_GetError();
    for (const Entry& e : SoundList()) {
      const std::string path = (kRuntime / e.path).string();
      Mix_Chunk* plain = Mix_LoadWAV(path.c_str());
      Mix_Chunk* fitted = LoadFittedChunk(path);
      EXPECT_NE(plain, nullptr) << e.name << ": " << Mix_GetError();
      EXPECT_NE(fitted, nullptr) << e.name << ": " << Mix_GetError();
      if (plain && fitted) {
        EXPECT_EQ(std::vector<Uint8>(fitted->abuf, fitted->abuf + fitted->alen),
                  std::vector<Uint8>(plain->abuf, plain->abuf + plain->alen))
            << e.name << " at " << rate;
        EXPECT_LE(malloc_usable_size(fitted->abuf), fitted->alen + 4096u) << e.name << " at " << rate;
        EXPECT_EQ(fitted->volume, plain->volume);
      }
      if (plain) Mix_FreeChunk(plain);
      if (fitted) Mix_FreeChunk(fitted);
    }
    Mix_CloseAudio();
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
