// The sound library over SDL2_mixer: samples are Mix_Chunks played on mixer channels, songs
// are Mix_Music objects of the tracker decoder. The only file that includes SDL_mixer.
//
// A lost output device is told by SDL's device-removed event, seen through an event watch (it
// runs in whichever thread SDL reports from, so it only sets a flag). Reopening closes the
// mixer and opens it again; samples and songs are decoded anew from their files, since the
// device that comes back may take another rate.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "platform/sound_chunk.h"
#include "platform/sound_library.h"

namespace {

struct ChunkFree {
  void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
struct MusicFree {
  void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};

struct Sample {
  std::unique_ptr<Mix_Chunk, ChunkFree> chunk;  // null when its file failed at a reopen
  bool loop = false;
  std::string path;
};

struct Song {
  std::unique_ptr<Mix_Music, MusicFree> music;  // null when its file failed at a reopen
  double length = -1.0;                         // seconds; the decoder works it out once, at the load
  std::string path;
};

// Set by SDL's device events, from any thread.
std::atomic<bool> g_device_removed{false};
std::atomic<bool> g_device_added{false};

int SDLCALL WatchAudioDevices(void*, SDL_Event* event) {
  // Only opened devices are reported removed, and the mixer's is the only one the game opens.
  if (event->type == SDL_AUDIODEVICEREMOVED && !event->adevice.iscapture) g_device_removed = true;
  if (event->type == SDL_AUDIODEVICEADDED && !event->adevice.iscapture) g_device_added = true;
  return 0;
}

// Samples and songs come from plain files only: a named pipe would block the loading screen
// until something writes to it, and a device such as /dev/zero never ends.
bool IsPlainFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// A load failure in the library's numbering: a missing file reads "File not found", a file
// the decoders refuse "Unknown file format".
int LoadError(const std::string& path) {
  return IsPlainFile(path) ? kSoundUnknownFormat : kSoundFileNotFound;
}

class TSdlMixerLibrary final : public TSoundLibrary {
 public:
  ~TSdlMixerLibrary() override { Close(); }

  bool Init(int mixRate, int channels) override {
    if (open_) return true;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Fail(kSoundOutputInit);
      started_audio_ = true;
    }
    // The tracker decoder must be loaded before the first module is opened; samples do not
    // need it, so a missing one only silences the music.
    mix_init_ = Mix_Init(MIX_INIT_MOD);
    if (!OpenMixer(mixRate, channels)) {
      ShutDownSdl();
      return Fail(kSoundOutputInit);
    }
    if (!watching_) SDL_AddEventWatch(&WatchAudioDevices, nullptr);
    watching_ = true;
    // The devices there at the start are not news.
    g_device_removed = false;
    g_device_added = false;
    open_ = true;
    return true;
  }

  int LastError() const override { return last_error_; }

  void Close() override {
    if (Ready()) {
      Mix_HaltChannel(-1);
      Mix_HaltMusic();
    }
    samples_.clear();
    songs_.clear();
    if (open_ && mixer_open_) Mix_CloseAudio();
    open_ = mixer_open_ = lost_ = false;
    if (watching_) SDL_DelEventWatch(&WatchAudioDevices, nullptr);
    watching_ = false;
    ShutDownSdl();
  }

  TSampleHandle SampleLoad(const std::string& path) override {
    if (!Ready()) return Fail(kSoundNotInitialised), 0;
    if (!IsPlainFile(path)) return Fail(kSoundFileNotFound), 0;
    Mix_Chunk* chunk = LoadFittedChunk(path);
    if (!chunk) return Fail(LoadError(path)), 0;
    const TSampleHandle handle = next_handle_++;
    samples_[handle].chunk.reset(chunk);
    samples_[handle].path = path;
    return handle;
  }

  void SampleSetLoop(TSampleHandle sample, bool loop) override {
    if (auto it = samples_.find(sample); it != samples_.end()) it->second.loop = loop;
  }

  int PlaySample(TSampleHandle sample) override {
    auto it = samples_.find(sample);
    if (!Ready() || it == samples_.end() || !it->second.chunk) return Fail(kSoundPlayFailed), -1;
    const int channel = Mix_PlayChannel(-1, it->second.chunk.get(), it->second.loop ? -1 : 0);
    if (channel < 0) return Fail(kSoundNoChannel), -1;
    if (static_cast<size_t>(channel) >= channel_samples_.size()) channel_samples_.resize(channel + 1);
    channel_samples_[static_cast<size_t>(channel)] = {sample, it->second.loop};
    return channel;
  }

  void SetChannelVolume(int channel, int volume) override {
    if (Ready() && channel >= 0) Mix_Volume(channel, SdlMixerVolume(volume));
  }

  void StopChannel(int channel) override {
    if (Ready() && channel >= 0) Mix_HaltChannel(channel);
    // While a reopen has not worked yet, a looping sound stopped meanwhile must not come back.
    std::erase_if(resume_, [channel](const Looping& looping) { return looping.channel == channel; });
  }

  bool ChannelPlays(int channel, TSampleHandle sample) override {
    auto it = samples_.find(sample);
    if (!Ready() || channel < 0 || channel >= Mix_AllocateChannels(-1) || it == samples_.end()) return false;
    return it->second.chunk && Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == it->second.chunk.get();
  }

  TSongHandle SongLoad(const std::string& path) override {
    if (!Ready()) return Fail(kSoundNotInitialised), 0;
    if (!IsPlainFile(path)) return Fail(kSoundFileNotFound), 0;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) return Fail(LoadError(path)), 0;
    const TSongHandle handle = next_handle_++;
    Song& song = songs_[handle];
    song.music.reset(music);
    song.path = path;
    // Some decoders give only whole seconds (the module decoder rounds to the nearest one).
    song.length = Mix_MusicDuration(music);
    return handle;
  }

  void SongPlay(TSongHandle song) override {
    auto it = songs_.find(song);
    if (!Ready() || it == songs_.end() || !it->second.music) return;
    // One pass through the module: when it ends the play list moves on.
    if (Mix_PlayMusic(it->second.music.get(), 1) != 0) {
      Fail(kSoundPlayFailed);
      return;
    }
    playing_ = song;
    started_ms_ = SDL_GetTicks64();
  }

  bool SongIsPlaying(TSongHandle song) override {
    if (lost_) return song != 0 && song == playing_;  // it goes on when the output is back
    return Ready() && song != 0 && song == playing_ && Mix_PlayingMusic() != 0;
  }

  double SongLength(TSongHandle song) override {
    auto it = songs_.find(song);
    return it == songs_.end() || it->second.length <= 0.0 ? -1.0 : it->second.length;
  }

  double SongPosition(TSongHandle song) override {
    if (!SongIsPlaying(song)) return -1.0;
    if (lost_) return lost_position_;  // nothing plays, so the song stands still
    const double position = Mix_GetMusicPosition(songs_[song].music.get());
    // The module decoder keeps no position; the song has played since SongPlay, unpaused.
    if (position < 0.0) return static_cast<double>(SDL_GetTicks64() - started_ms_) / 1000.0;
    return position;
  }

  void SongFree(TSongHandle song) override {
    auto it = songs_.find(song);
    if (it == songs_.end()) return;
    if (song == playing_) {
      if (Ready()) Mix_HaltMusic();
      playing_ = 0;
    }
    songs_.erase(it);
  }

  void SongSetVolume(TSongHandle song, int volume) override {
    // SDL_mixer has one music volume; only the song that plays has a say in it.
    if (song != 0 && song == playing_) music_volume_ = SdlMixerVolume(volume);
    if (Ready() && song != 0 && song == playing_) Mix_VolumeMusic(music_volume_);
  }

  bool OutputLost() override {
    if (!lost_ && open_ && g_device_removed.exchange(false)) {
      lost_ = true;
      // The song stands where the device went; its clock would run on without it.
      lost_position_ = playing_ != 0 ? std::max(0.0, CurrentSongPosition()) : 0.0;
    }
    return lost_;
  }

  bool OutputMayBeBack() override { return g_device_added.exchange(false); }

  bool Reopen() override;

 private:
  // Whether the mixer may be called: open, and not closed for a reopen that has not worked yet.
  bool Ready() const { return open_ && mixer_open_; }

  // SDL_mixer lets the device pick another rate or channel count and converts for us.
  bool OpenMixer(int mixRate, int channels) {
    if (Mix_OpenAudio(mixRate, AUDIO_S16SYS, 2, 1024) != 0) return false;
    Mix_AllocateChannels(channels);
    mix_rate_ = mixRate;
    channels_ = channels;
    mixer_open_ = true;
    return true;
  }

  double CurrentSongPosition() {
    const auto it = songs_.find(playing_);
    if (!Ready() || it == songs_.end() || !it->second.music) return -1.0;
    const double position = Mix_GetMusicPosition(it->second.music.get());
    if (position < 0.0) return static_cast<double>(SDL_GetTicks64() - started_ms_) / 1000.0;
    return position;
  }

  // A looping sound that plays on a channel when the output goes; it goes on after a reopen.
  struct Looping {
    int channel;
    TSampleHandle sample;
    int volume;  // SDL_mixer's 0..128
  };
  std::vector<Looping> LoopingChannels() {
    std::vector<Looping> looping;
    for (size_t channel = 0; channel < channel_samples_.size(); ++channel) {
      const auto& [sample, loop] = channel_samples_[channel];
      const int c = static_cast<int>(channel);
      if (loop && ChannelPlays(c, sample)) looping.push_back({c, sample, Mix_Volume(c, -1)});
    }
    return looping;
  }

  bool Fail(int error) {
    last_error_ = error;
    return false;
  }

  void ShutDownSdl() {
    if (mix_init_ != 0) Mix_Quit();
    mix_init_ = 0;
    if (started_audio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    started_audio_ = false;
  }

  bool open_ = false;        // Init succeeded (until Close)
  bool mixer_open_ = false;  // the mixer holds a device now
  bool lost_ = false;        // the device went away; no reopen has worked yet
  bool watching_ = false;
  double lost_position_ = 0.0;
  std::vector<Looping> resume_;  // what a reopen starts again, kept while it fails
  std::vector<std::pair<TSampleHandle, bool>> channel_samples_;  // by channel: sample, loop
  int mix_rate_ = 0;
  int channels_ = 0;
  int music_volume_ = MIX_MAX_VOLUME;
  bool started_audio_ = false;
  int mix_init_ = 0;
  int last_error_ = kSoundOk;
  uint32_t next_handle_ = 1;
  TSongHandle playing_ = 0;
  Uint64 started_ms_ = 0;  // SDL ticks when the playing song started
  std::map<TSampleHandle, Sample> samples_;
  std::map<TSongHandle, Song> songs_;
};

bool TSdlMixerLibrary::Reopen() {
  if (!open_) return Fail(kSoundNotInitialised);
  if (mixer_open_) {
    // Closed first: SDL_mixer holds one device. What plays is noted before it goes.
    resume_ = LoopingChannels();
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [handle, sample] : samples_) sample.chunk.reset();
    for (auto& [handle, song] : songs_) song.music.reset();
    Mix_CloseAudio();
    mixer_open_ = false;
    channel_samples_.clear();
  }
  g_device_removed = false;
  if (!OpenMixer(mix_rate_, channels_)) return Fail(kSoundOutputInit);
  // Decoded for the device that is there now.
  for (auto& [handle, sample] : samples_) sample.chunk.reset(LoadFittedChunk(sample.path));
  for (auto& [handle, song] : songs_) song.music.reset(Mix_LoadMUS(song.path.c_str()));
  for (const Looping& looping : resume_) {
    const auto it = samples_.find(looping.sample);
    if (it == samples_.end() || !it->second.chunk) continue;
    const int channel = Mix_PlayChannel(looping.channel, it->second.chunk.get(), -1);
    if (channel < 0) continue;
    Mix_Volume(channel, looping.volume);
    if (static_cast<size_t>(channel) >= channel_samples_.size()) channel_samples_.resize(channel + 1);
    channel_samples_[static_cast<size_t>(channel)] = {looping.sample, true};
  }
  resume_.clear();
  lost_ = false;
  const auto song = songs_.find(playing_);
  if (song != songs_.end() && song->second.music && Mix_PlayMusic(song->second.music.get(), 1) == 0) {
    Mix_VolumeMusic(music_volume_);
    // The tracker decoder seeks; where a decoder cannot, the song starts over.
    const double position = Mix_SetMusicPosition(lost_position_) == 0 ? lost_position_ : 0.0;
    started_ms_ = SDL_GetTicks64() - static_cast<Uint64>(position * 1000.0);
  } else {
    playing_ = 0;
  }
  return true;
}

}  // namespace

int SdlMixerVolume(int libraryVolume) {
  if (libraryVolume <= 0) return 0;
  if (libraryVolume >= 255) return MIX_MAX_VOLUME;
  return (libraryVolume * MIX_MAX_VOLUME + 254) / 255;
}

TSoundLibrary& SdlMixerSoundLibrary() {
  static TSdlMixerLibrary library;
  return library;
}
