#include "sound/genSounds.h"

#include <array>

#include "engine/gameValues.h"
#include "engine/genRandom.h"
#include "engine/genUtils.h"
#include "engine/resource_list.h"
#include "platform/platform.h"
#include "platform/sound_library.h"
#include "sound/fmoderrors.h"

bool SoundEnabled = false;
std::vector<std::string> MusicList;
int MusicIndex = -1;
std::vector<std::string> SoundNames;
std::vector<TSampleHandle> SoundSamples;
int LoadedSoundCount = 0;
std::array<int, kSoundChannelSlots> SoundChannels = [] {
  std::array<int, kSoundChannelSlots> table{};
  table.fill(kNoChannel);
  return table;
}();

namespace {

constexpr int kMixRate = 22500;
constexpr int kMixChannels = 128;
TSongHandle g_current_song = 0;
bool g_output_lost = false;
int64_t g_next_reopen_ms = 0;

int64_t MonotonicMs() {
  const int64_t frequency = PlatformCounterFrequency();
  return frequency >= 1000 ? PlatformCounter() / (frequency / 1000) : 0;
}

// Slot of the first loaded sound whose name matches, or -1.
int FindSoundSlot(std::string_view name) {
  for (int i = 0; i < LoadedSoundCount; ++i) {
    if (SameName(SoundNames[static_cast<size_t>(i)], name)) return i;
  }
  return -1;
}

void ClearChannelTable() {
  SoundChannels.fill(kNoChannel);
}

// A song is over when the mixer has stopped it, or when its play position has reached its
// length: a module whose last row jumps back to its first never stops by itself. A song of
// unknown length runs until the mixer stops it.
bool SongOver(TSoundLibrary& library, TSongHandle song) {
  if (!library.SongIsPlaying(song)) return true;
  const double length = library.SongLength(song);
  return length > 0.0 && library.SongPosition(song) >= length;
}

}  // namespace

int LibraryVolume(uint8_t volume) {
  return RoundHalfEven(volume * 2.25);
}

void InitSound() {
  SoundEnabled = true;
  LogLine("Init sound engine");
  TSoundLibrary& library = SoundLibrary();
  if (library.Init(kMixRate, kMixChannels)) {
    LogLine("Sound engine started");
    return;
  }
  LogError(TErrorCode::Sound, "Sound engine Init failed");
  LogError(TErrorCode::Sound, FmodErrorText(library.LastError()));
  SoundEnabled = false;
  library.Close();
}

void ScanMusicDirectory(const std::string& musicDirectory) {
  // A directory typed into the settings file may use backslashes.
  const std::string directory = NativePath(musicDirectory);
  LogLine("Trace music directory: " + directory);
  struct Kind {
    const char* pattern;
    const char* label;
  };
  static constexpr Kind kKinds[] = {
      {"*.xm", "Found xm music: "},
      {"*.mod", "Found mod music: "},
      {"*.it", "Found it music: "},
      {"*.s3m", "Found s3m music: "},
  };
  // A folder written without its closing slash still names the files inside it; an empty one
  // is the working directory, whose files are named by themselves.
  const std::string folder = directory.empty() ? directory : WithTrailingSlash(directory);
  for (const Kind& kind : kKinds) {
    for (const std::string& file : PlatformListFiles(directory, kind.pattern)) {
      std::string path = folder + file;
      LogLine(kind.label + path);
      MusicList.push_back(std::move(path));
    }
  }
  // One shuffle per start, the same moves as ListShuffle: n times take the entry at a random
  // position and put it at the end, n fixed at the start.
  const int n = static_cast<int>(MusicList.size());
  for (int i = 0; i < n; ++i) {
    const auto at = MusicList.begin() + Random(n);
    std::string path = std::move(*at);
    MusicList.erase(at);
    MusicList.push_back(std::move(path));
  }
}

void ClearSoundList() {
  SoundNames.clear();
  SoundSamples.clear();
  LoadedSoundCount = 0;
  ClearChannelTable();
}

int LoadSoundList(const std::string& path) {
  if (!SoundNames.empty()) {
    LogLine("delete current sounds ... ");
    SoundNames.clear();
    SoundSamples.clear();
  }
  LoadedSoundCount = 0;
  ClearChannelTable();
  LogLine("loading fonts sounds file " + path);
  std::vector<TResourceEntry> entries;
  if (!ReadResourceList(path, entries)) {
    LogError(TErrorCode::Sound, "read " + path + " file error");
    return 0;
  }
  SoundNames.assign(entries.size(), std::string());
  SoundSamples.assign(entries.size(), 0);
  TSoundLibrary& library = SoundLibrary();
  for (const TResourceEntry& entry : entries) {
    LogLine("compile sound information :" + entry.Line);
    // The channel table has one slot per loaded sound; a list longer than that would have
    // sounds whose channel cannot be kept, so they are left out with a line in the log.
    if (LoadedSoundCount >= kSoundChannelSlots) {
      LogError(TErrorCode::Sound, "Too many sounds, left out: " + entry.Name);
      continue;
    }
    const auto slot = static_cast<size_t>(LoadedSoundCount);
    SoundNames[slot] = entry.Name;
    SoundSamples[slot] = library.SampleLoad(ProgramDir + NativePath(entry.Path));
    if (SoundSamples[slot] != 0) {
      ++LoadedSoundCount;
    } else {
      // The next entry takes this slot.
      LogError(TErrorCode::Sound, "Error! Opening file");
      LogError(TErrorCode::Sound, FmodErrorText(library.LastError()));
    }
  }
  return static_cast<int>(entries.size());
}

void PlaySound(std::string_view name, bool loop) {
  if (SoundVolume == 0) return;
  const int slot = FindSoundSlot(name);
  if (slot < 0) return;
  TSoundLibrary& library = SoundLibrary();
  const TSampleHandle sample = SoundSamples[static_cast<size_t>(slot)];
  library.SampleSetLoop(sample, loop);
  const int channel = library.PlaySample(sample);
  SoundChannels[static_cast<size_t>(slot)] = channel;
  if (channel >= 0) library.SetChannelVolume(channel, LibraryVolume(SoundVolume));
}

void StopSound(std::string_view name) {
  const int slot = FindSoundSlot(name);
  if (slot < 0) return;
  // A sound that never started has no channel of its own, and a sound that has ended has
  // left its channel to whatever started next: only a channel still playing this sound's
  // sample is stopped.
  const int channel = SoundChannels[static_cast<size_t>(slot)];
  TSoundLibrary& library = SoundLibrary();
  if (channel >= 0 && library.ChannelPlays(channel, SoundSamples[static_cast<size_t>(slot)]))
    library.StopChannel(channel);
}

bool WatchSoundOutput(int64_t nowMs) {
  if (!SoundEnabled) return false;
  TSoundLibrary& library = SoundLibrary();
  if (!g_output_lost) {
    if (!library.OutputLost()) return false;
    g_output_lost = true;
    g_next_reopen_ms = nowMs + kSoundReopenMs;
    LogError(TErrorCode::Sound, "Sound output lost, the game goes on silently");
    return true;
  }
  // A device the system announces is tried at once; otherwise a try every few seconds.
  if (!library.OutputMayBeBack() && nowMs < g_next_reopen_ms) return true;
  g_next_reopen_ms = nowMs + kSoundReopenMs;
  if (!library.Reopen()) return true;
  g_output_lost = false;
  LogLine("Sound output is back");
  return false;
}

void UpdateMusic() {
  if (WatchSoundOutput(MonotonicMs())) return;
  if (MusicVolume == 0 || !SoundEnabled || MusicList.empty()) return;
  TSoundLibrary& library = SoundLibrary();
  if (!SongOver(library, g_current_song)) return;
  ++MusicIndex;
  if (MusicIndex >= static_cast<int>(MusicList.size()) || MusicIndex < 0) MusicIndex = 0;
  if (g_current_song != 0) library.SongFree(g_current_song);
  // A track that fails to load leaves no song; the next frame tries the next one.
  const std::string& path = MusicList[static_cast<size_t>(MusicIndex)];
  g_current_song = library.SongLoad(path);
  if (g_current_song == 0) return;
  library.SongPlay(g_current_song);
  library.SongSetVolume(g_current_song, LibraryVolume(MusicVolume));
  // Which song plays, so a player can tell which file a sound comes from.
  LogLine("Play music: " + path);
}

void ApplyMusicVolume() {
  if (g_current_song != 0) SoundLibrary().SongSetVolume(g_current_song, LibraryVolume(MusicVolume));
}

void ResetSoundManager() {
  if (g_current_song != 0) SoundLibrary().SongFree(g_current_song);
  g_current_song = 0;
  ClearSoundList();
  MusicList.clear();
  MusicIndex = -1;
  SoundEnabled = false;
  g_output_lost = false;
}

// ---- the installed library ------------------------------------------------------------------

namespace {
TSoundLibrary* g_installed_library = nullptr;
}  // namespace

TSoundLibrary& SoundLibrary() {
  return g_installed_library ? *g_installed_library : SdlMixerSoundLibrary();
}

TSoundLibrary* SetSoundLibrary(TSoundLibrary* library) {
  TSoundLibrary* previous = g_installed_library;
  g_installed_library = library;
  return previous;
}
