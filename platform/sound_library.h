// The sound library the sound manager talks to: samples with a loop mode played on free
// channels, per-channel volume and stop, and tracker songs with a master volume. The real one
// lives in platform/sound_sdlmixer.cpp over SDL2_mixer; tests install a recording one
// (sound/soundRecorder.h). Volumes are on the library scale 0..255, errors use the library's
// numbering (FmodErrorText in sound/fmoderrors.h names them).
#pragma once

#include <cstdint>
#include <string>

using TSampleHandle = uint32_t;  // 0 = none
using TSongHandle = uint32_t;    // 0 = none

// Error numbers the library reports through LastError.
enum TSoundError : int {
  kSoundOk = 0,
  kSoundNotInitialised = 2,
  kSoundOutputInit = 3,
  kSoundPlayFailed = 5,
  kSoundFileNotFound = 9,
  kSoundUnknownFormat = 10,
  kSoundFileError = 11,
  kSoundNoMemory = 12,
  kSoundNoChannel = 16,
};

class TSoundLibrary {
 public:
  virtual ~TSoundLibrary() = default;
  // Starts the output at mixRate Hz (or the nearest the device takes) with channels mixing
  // channels. False when the output cannot start; LastError says why.
  virtual bool Init(int mixRate, int channels) = 0;
  // The error number of the last failed call (0 when none failed yet).
  virtual int LastError() const = 0;
  // Stops everything and releases the output; only called after a failed Init.
  virtual void Close() = 0;

  // Loads a sample file (16-bit mono WAV and whatever else the library reads); 0 on failure.
  virtual TSampleHandle SampleLoad(const std::string& path) = 0;
  // The loop mode of the sample's next plays.
  virtual void SampleSetLoop(TSampleHandle sample, bool loop) = 0;
  // Starts the sample on any free channel; the channel number, or -1 when none is free.
  virtual int PlaySample(TSampleHandle sample) = 0;
  // Volume 0..255 of a channel.
  virtual void SetChannelVolume(int channel, int volume) = 0;
  virtual void StopChannel(int channel) = 0;
  // True while the channel still plays this sample: once a sound has ended (or was stopped)
  // the mixer hands its channel to the next sound that starts.
  virtual bool ChannelPlays(int channel, TSampleHandle sample) = 0;

  // Loads a tracker module (XM, MOD, IT, S3M); 0 on failure.
  virtual TSongHandle SongLoad(const std::string& path) = 0;
  // Plays the song once from the start (so the play list can advance when it ends).
  virtual void SongPlay(TSongHandle song) = 0;
  // False when the song has ended, was never started, or is 0.
  virtual bool SongIsPlaying(TSongHandle song) = 0;
  // The song's length in seconds as its decoder gives it; negative when unknown.
  virtual double SongLength(TSongHandle song) = 0;
  // Seconds played since SongPlay started the song: the decoder's play position where it
  // reports one, else the time since the start. Negative when the song is not playing.
  virtual double SongPosition(TSongHandle song) = 0;
  // Releases a song (0 is ignored).
  virtual void SongFree(TSongHandle song) = 0;
  // Volume 0..255 of a song.
  virtual void SongSetVolume(TSongHandle song, int volume) = 0;

  // The output device went away (a headset pulled, the sound server restarted): nothing is
  // heard from then on, though every call goes on working and songs keep their position. True
  // until Reopen succeeds.
  virtual bool OutputLost() { return false; }
  // True once after the system announced a new output device: a moment to try Reopen early.
  virtual bool OutputMayBeBack() { return false; }
  // After a loss: opens the output again. Samples and songs stay valid behind their handles,
  // looping sounds go on on their channels, the song that played goes on from where it was
  // (one-shot sounds of the loss are dropped). False while no device can be opened; the
  // library then stays silent and a later call tries again.
  virtual bool Reopen() { return false; }
};

// The library the sound manager uses: the installed one, else the SDL2_mixer one.
TSoundLibrary& SoundLibrary();
// Installs a library (nullptr returns to the SDL2_mixer one); returns the one installed
// before (nullptr when that was the default). The caller owns it and keeps it alive while
// installed.
TSoundLibrary* SetSoundLibrary(TSoundLibrary* library);
// The real library over SDL2_mixer (platform/sound_sdlmixer.cpp), one per process.
TSoundLibrary& SdlMixerSoundLibrary();
// The SDL2_mixer volume (0..128) for a library volume (0..255): rounded up, so every audible
// volume stays audible and 255 is full.
int SdlMixerVolume(int libraryVolume);
