/*
 * Builds the game's three music files into dataDir/music: each track has a composer that fills a
 * Song and a writer for its format, MOD or XM. Tracks are handled independently, so one failing is
 * reported on stderr and the rest are still written; the function returns false if any failed.
 */
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "audio/audio_assets.h"
#include "audio/module_writers.h"
#include "audio/songs.h"

namespace {

using Composer = bool (*)(ag::audio::Song&, std::string&);
using Writer = bool (*)(const std::string&, const ag::audio::Song&, std::string&, std::vector<std::string>&);

struct Track {
  const char* file;
  Composer compose;
  Writer write;
};

}  // namespace

bool GenerateMusic(const std::string& dataDir) {
  const std::string folder = dataDir + "/music";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // Nothing is written when the folder cannot be made.
  if (ec) {
    std::fprintf(stderr, "assetgen: cannot create %s: %s\n", folder.c_str(), ec.message().c_str());
    return false;
  }
  const Track tracks[] = {
      {"neon_drift.xm", ag::audio::ComposeNeonDrift, ag::audio::WriteXm},
      {"night_circuit.mod", ag::audio::ComposeNightCircuit, ag::audio::WriteMod},
      {"glass_arcade.xm", ag::audio::ComposeGlassArcade, ag::audio::WriteXm},
  };
  bool ok = true;
  for (const Track& t : tracks) {
    ag::audio::Song song;
    std::string error;
    std::vector<std::string> warnings;
    const std::string path = folder + "/" + t.file;
    // Composing and writing share one error string; the writer runs only after a successful
    // compose.
    if (!t.compose(song, error) || !t.write(path, song, error, warnings)) {
      std::fprintf(stderr, "assetgen: %s: %s\n", path.c_str(), error.c_str());
      ok = false;
      continue;
    }
    // Warnings are printed only for tracks that were written.
    for (const std::string& w : warnings) std::fprintf(stderr, "assetgen: %s: %s\n", path.c_str(), w.c_str());
    std::printf("assetgen: %s (%s, %zu patterns, %.0f s)\n", path.c_str(), song.title.c_str(),
                song.patterns.size(), song.Seconds());
  }
  return ok;
}
