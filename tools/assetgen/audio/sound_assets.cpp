/*
 * Finishes synthesised effects, gathers them into one named list and writes each as a 16-bit mono
 * WAV at kEffectRate in the sounds folder under the data directory. MakeAllSoundEffects builds
 * every buffer before GenerateSounds writes any file. A file that fails to write is reported, and
 * the loop goes on with the rest, so one run shows every failure before returning false.
 */
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "audio/audio_assets.h"
#include "audio/sound_effects.h"
#include "audio/wav_file.h"

namespace ag::audio {

void Finish(Buffer& b, double fadeInSeconds, double fadeOutSeconds, double squeeze) {
  RemoveDc(b, kEffectRate);
  if (squeeze > 1.0) {
    // The signal is normalised to 0 dBFS first, so the compressor sees every sound at the same
    // level however loud it was synthesised.
    ScaleToPeak(b, 0.0);
    Compress(b, kEffectRate, -18.0, squeeze, 0.003, 0.12);
  }
  FadeIn(b, kEffectRate, fadeInSeconds);
  FadeOut(b, kEffectRate, fadeOutSeconds);
  // The final peak is set after the fades, so it is the last thing that changes the level.
  ScaleToPeak(b, kEffectPeakDb);
}

std::vector<SoundEffect> MakeAllSoundEffects() {
  std::vector<SoundEffect> all;
  all.push_back({"bon", MakeHoverBlip()});
  all.push_back({"le", MakeClick()});
  all.push_back({"dstart", MakeSpark()});
  all.push_back({"dgo", MakeHumLoop(), true});
  all.push_back({"bexp", MakeBallExplosion()});
  all.push_back({"bo", MakeBounce()});
  all.push_back({"ob", MakeLineBroken()});
  all.push_back({"cheer", MakeCheer()});
  all.push_back({"ladd", MakeLineSet()});
  all.push_back({"ma", MakeRoundWon()});
  all.push_back({"rgo", MakeRoundStart()});
  all.push_back({"test", MakeTestChime()});
  return all;
}

}  // namespace ag::audio

bool GenerateSounds(const std::string& dataDir) {
  const std::string folder = dataDir + "/sounds";
  std::error_code ec;
  // The folder is created first; existing folders are not an error. A failure here stops
  // everything before any effect is built.
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "assetgen: cannot create %s: %s\n", folder.c_str(), ec.message().c_str());
    return false;
  }
  bool ok = true;
  for (const ag::audio::SoundEffect& s : ag::audio::MakeAllSoundEffects()) {
    std::string error;
    const std::string path = folder + "/" + s.name + ".wav";
    // The effect's name becomes the file name, for example "bo" gives sounds/bo.wav.
    if (!ag::audio::WriteWav16(path, s.samples, ag::audio::kEffectRate, error)) {
      std::fprintf(stderr, "assetgen: %s\n", error.c_str());
      // A failure is recorded but not returned yet, so the remaining effects are still written.
      ok = false;
    }
  }
  return ok;
}
