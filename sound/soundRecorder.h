// A sound library without output: it records every call so tests can see which samples were
// played, stopped and at what volume, and lets a test make loads fail or songs end. Like the
// real mixer, a play takes the lowest free channel, and a channel stays taken until it is
// stopped or its sound ends. Nothing ends by itself here: a test ends one-shot sounds with
// EndOneShots, and when every channel is taken the one-shots are taken as ended (they are
// short, so the real mixer would have finished them long before).
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/sound_library.h"

struct TSoundEvent {
  enum Kind {
    Init,
    Close,
    SampleLoad,
    SampleLoop,
    Play,
    Volume,
    Stop,
    SongLoad,
    SongPlay,
    SongFree,
    SongVolume,
    Reopen  // value: 1 when it worked
  };
  explicit TSoundEvent(Kind k) : kind(k) {}
  Kind kind;
  std::string path;     // SampleLoad, SongLoad
  uint32_t handle = 0;  // sample or song handle (0 for a failed load)
  int channel = -1;     // Play, Volume, Stop
  int value = 0;        // Volume, SongVolume: 0..255; Init: mix rate
  bool loop = false;    // SampleLoop; Play: the loop mode in effect
};

class TRecordingSoundLibrary : public TSoundLibrary {
 public:
  bool Init(int mixRate, int channels) override;
  int LastError() const override { return last_error_; }
  void Close() override;
  TSampleHandle SampleLoad(const std::string& path) override;
  void SampleSetLoop(TSampleHandle sample, bool loop) override;
  int PlaySample(TSampleHandle sample) override;
  void SetChannelVolume(int channel, int volume) override;
  void StopChannel(int channel) override;
  bool ChannelPlays(int channel, TSampleHandle sample) override;
  TSongHandle SongLoad(const std::string& path) override;
  void SongPlay(TSongHandle song) override;
  bool SongIsPlaying(TSongHandle song) override;
  double SongLength(TSongHandle song) override;
  double SongPosition(TSongHandle song) override;
  void SongFree(TSongHandle song) override;
  void SongSetVolume(TSongHandle song, int volume) override;
  bool OutputLost() override { return output_lost_; }
  bool OutputMayBeBack() override;
  bool Reopen() override;

  // Makes the next Init fail with this error number (0 lets it succeed).
  void FailInit(int error) { init_error_ = error; }
  // Loads (sample or song) of a path containing this text fail with error 9.
  void FailPathsContaining(const std::string& text) { failing_.insert(text); }
  // The song that plays now ends (SongIsPlaying turns false).
  void EndSong() { playing_song_ = 0; }
  TSongHandle PlayingSong() const { return playing_song_; }
  // Songs loaded from now on report this length in seconds (negative: unknown, as at first).
  void SetSongLength(double seconds) { song_length_ = seconds; }
  // The playing song's play position in seconds (it starts at 0 with each SongPlay).
  void SetSongPosition(double seconds) { song_position_ = seconds; }
  // Every sound played without loop ends, freeing its channel.
  void EndOneShots();
  // The output device goes away (OutputLost turns true until a Reopen works).
  void LoseOutput() { output_lost_ = true; }
  // Reopen fails (no device) while set.
  void FailReopen(bool fail) { reopen_fails_ = fail; }
  // The system announces a new output device (OutputMayBeBack answers true once).
  void AnnounceDevice() { device_announced_ = true; }

  const std::vector<TSoundEvent>& Events() const { return events_; }
  std::vector<TSoundEvent> EventsOf(TSoundEvent::Kind kind) const;
  void ClearEvents() { events_.clear(); }

 private:
  bool Fails(const std::string& path) const;
  int LowestFreeChannel() const;

  struct Channel {
    TSampleHandle sample = 0;  // 0: free
    bool loop = false;
  };

  std::vector<TSoundEvent> events_;
  std::set<std::string> failing_;
  std::vector<bool> sample_loops_{false};  // by handle; handle 0 unused
  int init_error_ = 0;
  int last_error_ = 0;
  std::vector<Channel> channels_;
  uint32_t next_song_ = 1;
  TSongHandle playing_song_ = 0;
  double song_length_ = -1.0;
  double song_position_ = 0.0;
  bool output_lost_ = false;
  bool reopen_fails_ = false;
  bool device_announced_ = false;
  std::map<TSongHandle, double> song_lengths_;
};
