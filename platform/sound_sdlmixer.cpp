// The sound library over SDL2_mixer: samples are Mix_Chunks played on mixer channels, songs
// are Mix_Music objects of the tracker decoder. The only file that includes SDL_mixer.
#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <memory>

#include "platform/sound_library.h"

namespace {

struct ChunkFree {
  void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
struct MusicFree {
  void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};

struct Sample {
  std::unique_ptr<Mix_Chunk, ChunkFree> chunk;
  bool loop = false;
};

struct Song {
  std::unique_ptr<Mix_Music, MusicFree> music;
  double length = -1.0;  // seconds; the decoder works it out once, at the load
};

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
    // SDL_mixer lets the device pick another rate or channel count and converts for us.
    if (Mix_OpenAudio(mixRate, AUDIO_S16SYS, 2, 1024) != 0) {
      ShutDownSdl();
      return Fail(kSoundOutputInit);
    }
    Mix_AllocateChannels(channels);
    open_ = true;
    return true;
  }

  int LastError() const override { return last_error_; }

  void Close() override {
    if (open_) {
      Mix_HaltChannel(-1);
      Mix_HaltMusic();
    }
    samples_.clear();
    songs_.clear();
    if (open_) Mix_CloseAudio();
    open_ = false;
    ShutDownSdl();
  }

  TSampleHandle SampleLoad(const std::string& path) override {
    if (!open_) return Fail(kSoundNotInitialised), 0;
    if (!IsPlainFile(path)) return Fail(kSoundFileNotFound), 0;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) return Fail(LoadError(path)), 0;
    const TSampleHandle handle = next_handle_++;
    samples_[handle].chunk.reset(chunk);
    return handle;
  }

  void SampleSetLoop(TSampleHandle sample, bool loop) override {
    if (auto it = samples_.find(sample); it != samples_.end()) it->second.loop = loop;
  }

  int PlaySample(TSampleHandle sample) override {
    auto it = samples_.find(sample);
    if (!open_ || it == samples_.end()) return Fail(kSoundPlayFailed), -1;
    const int channel = Mix_PlayChannel(-1, it->second.chunk.get(), it->second.loop ? -1 : 0);
    if (channel < 0) return Fail(kSoundNoChannel), -1;
    return channel;
  }

  void SetChannelVolume(int channel, int volume) override {
    if (open_ && channel >= 0) Mix_Volume(channel, SdlMixerVolume(volume));
  }

  void StopChannel(int channel) override {
    if (open_ && channel >= 0) Mix_HaltChannel(channel);
  }

  bool ChannelPlays(int channel, TSampleHandle sample) override {
    auto it = samples_.find(sample);
    if (!open_ || channel < 0 || channel >= Mix_AllocateChannels(-1) || it == samples_.end()) return false;
    return Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == it->second.chunk.get();
  }

  TSongHandle SongLoad(const std::string& path) override {
    if (!open_) return Fail(kSoundNotInitialised), 0;
    if (!IsPlainFile(path)) return Fail(kSoundFileNotFound), 0;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) return Fail(LoadError(path)), 0;
    const TSongHandle handle = next_handle_++;
    Song& song = songs_[handle];
    song.music.reset(music);
    // Some decoders give only whole seconds (the module decoder rounds to the nearest one).
    song.length = Mix_MusicDuration(music);
    return handle;
  }

  void SongPlay(TSongHandle song) override {
    auto it = songs_.find(song);
    if (!open_ || it == songs_.end()) return;
    // One pass through the module: when it ends the play list moves on.
    if (Mix_PlayMusic(it->second.music.get(), 1) != 0) {
      Fail(kSoundPlayFailed);
      return;
    }
    playing_ = song;
    started_ms_ = SDL_GetTicks64();
  }

  bool SongIsPlaying(TSongHandle song) override {
    return open_ && song != 0 && song == playing_ && Mix_PlayingMusic() != 0;
  }

  double SongLength(TSongHandle song) override {
    auto it = songs_.find(song);
    return it == songs_.end() || it->second.length <= 0.0 ? -1.0 : it->second.length;
  }

  double SongPosition(TSongHandle song) override {
    if (!SongIsPlaying(song)) return -1.0;
    const double position = Mix_GetMusicPosition(songs_[song].music.get());
    // The module decoder keeps no position; the song has played since SongPlay, unpaused.
    if (position < 0.0) return static_cast<double>(SDL_GetTicks64() - started_ms_) / 1000.0;
    return position;
  }

  void SongFree(TSongHandle song) override {
    auto it = songs_.find(song);
    if (it == songs_.end()) return;
    if (song == playing_) {
      Mix_HaltMusic();
      playing_ = 0;
    }
    songs_.erase(it);
  }

  void SongSetVolume(TSongHandle song, int volume) override {
    // SDL_mixer has one music volume; only the song that plays has a say in it.
    if (open_ && song != 0 && song == playing_) Mix_VolumeMusic(SdlMixerVolume(volume));
  }

 private:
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

  bool open_ = false;
  bool started_audio_ = false;
  int mix_init_ = 0;
  int last_error_ = kSoundOk;
  uint32_t next_handle_ = 1;
  TSongHandle playing_ = 0;
  Uint64 started_ms_ = 0;  // SDL ticks when the playing song started
  std::map<TSampleHandle, Sample> samples_;
  std::map<TSongHandle, Song> songs_;
};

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
