/*
 * Stands in for the sound library in tests: it records each call as a TSoundEvent and simulates
 * samples, channels and one playing song. Sample handles are indices into sample_loops_, starting
 * at 1. The 128 channels are created on the first successful play and handed out
 * lowest-free-first. Song handles count up from 1, and each song keeps the length set at its load.
 * Test hooks set flags such as failing_, init_error_, reopen_fails_ and output_lost_, which the
 * overrides read and turn into failures and last_error_ values.
 */
#include "sound/soundRecorder.h"

namespace {
// As many channels as the game asks the real library for.
constexpr int kRecorderChannels = 128;
}  // namespace

// A channel is free when its sample is 0; this returns -1 when all are taken.
int TRecordingSoundLibrary::LowestFreeChannel() const {
  for (size_t i = 0; i < channels_.size(); ++i) {
    if (channels_[i].sample == 0) return static_cast<int>(i);
  }
  return -1;
}

void TRecordingSoundLibrary::EndOneShots() {
  for (Channel& channel : channels_) {
    // Looping channels stay taken; only one-shots are freed.
    if (!channel.loop) channel = Channel{};
  }
}

bool TRecordingSoundLibrary::ChannelPlays(int channel, TSampleHandle sample) {
  // Handle 0, which a failed load returns, never counts as playing, even on a free channel.
  return channel >= 0 && channel < static_cast<int>(channels_.size()) && sample != 0 &&
         channels_[static_cast<size_t>(channel)].sample == sample;
}

bool TRecordingSoundLibrary::Init(int mixRate, int channels) {
  TSoundEvent event(TSoundEvent::Init);
  event.value = mixRate;
  event.channel = channels;
  events_.push_back(event);
  // A successful Init sets last_error_ to 0, clearing any earlier error.
  last_error_ = init_error_;
  return init_error_ == 0;
}

void TRecordingSoundLibrary::Close() {
  events_.push_back(TSoundEvent(TSoundEvent::Close));
}

bool TRecordingSoundLibrary::Fails(const std::string& path) const {
  for (const std::string& text : failing_) {
    // A plain substring match against any registered text.
    if (path.find(text) != std::string::npos) return true;
  }
  return false;
}

TSampleHandle TRecordingSoundLibrary::SampleLoad(const std::string& path) {
  TSoundEvent event(TSoundEvent::SampleLoad);
  event.path = path;
  if (Fails(path)) {
    // A failed load returns handle 0 and adds no entry to sample_loops_.
    last_error_ = kSoundFileNotFound;
  } else {
    // Handle 0 is already a placeholder in sample_loops_, so the first sample gets handle 1, the
    // second gets 2, and so on.
    event.handle = static_cast<TSampleHandle>(sample_loops_.size());
    sample_loops_.push_back(false);
  }
  events_.push_back(event);
  return event.handle;
}

void TRecordingSoundLibrary::SampleSetLoop(TSampleHandle sample, bool loop) {
  // Handles out of range are still recorded but change nothing.
  if (sample > 0 && sample < sample_loops_.size()) sample_loops_[sample] = loop;
  TSoundEvent event(TSoundEvent::SampleLoop);
  event.handle = sample;
  event.loop = loop;
  events_.push_back(event);
}

int TRecordingSoundLibrary::PlaySample(TSampleHandle sample) {
  TSoundEvent event(TSoundEvent::Play);
  event.handle = sample;
  if (sample == 0 || sample >= sample_loops_.size()) {
    last_error_ = kSoundPlayFailed;
  } else {
    // The loop mode is read at play time, so SampleSetLoop must come before PlaySample to take
    // effect.
    event.loop = sample_loops_[sample];
    if (channels_.empty()) channels_.resize(kRecorderChannels);
    int channel = LowestFreeChannel();
    if (channel < 0) {
      // With 127 looping channels and one one-shot, that one-shot's channel is freed and reused.
      // With 128 loops, play fails with kSoundNoChannel.
      EndOneShots();
      channel = LowestFreeChannel();
    }
    if (channel < 0) {
      last_error_ = kSoundNoChannel;
    } else {
      channels_[static_cast<size_t>(channel)] = Channel{sample, event.loop};
      event.channel = channel;
    }
  }
  events_.push_back(event);
  // Stays -1 on any failure, which PlaySound checks before setting a volume.
  return event.channel;
}

void TRecordingSoundLibrary::SetChannelVolume(int channel, int volume) {
  TSoundEvent event(TSoundEvent::Volume);
  event.channel = channel;
  event.value = volume;
  events_.push_back(event);
}

void TRecordingSoundLibrary::StopChannel(int channel) {
  // An out-of-range stop is still recorded but touches no channel.
  if (channel >= 0 && channel < static_cast<int>(channels_.size()))
    channels_[static_cast<size_t>(channel)] = Channel{};
  TSoundEvent event(TSoundEvent::Stop);
  event.channel = channel;
  events_.push_back(event);
}

TSongHandle TRecordingSoundLibrary::SongLoad(const std::string& path) {
  TSoundEvent event(TSoundEvent::SongLoad);
  event.path = path;
  if (Fails(path)) {
    last_error_ = kSoundFileNotFound;
  } else {
    // Handles start at 1, so 0 stays the failed load. The length is fixed at load, so a later
    // SetSongLength does not change a song already loaded.
    event.handle = next_song_++;
    song_lengths_[event.handle] = song_length_;
  }
  events_.push_back(event);
  return event.handle;
}

void TRecordingSoundLibrary::SongPlay(TSongHandle song) {
  TSoundEvent event(TSoundEvent::SongPlay);
  event.handle = song;
  events_.push_back(event);
  // SongPlay(0) is recorded but starts nothing.
  if (song != 0) {
    playing_song_ = song;
    song_position_ = 0.0;
  }
}

bool TRecordingSoundLibrary::SongIsPlaying(TSongHandle song) {
  return song != 0 && song == playing_song_;
}

double TRecordingSoundLibrary::SongLength(TSongHandle song) {
  auto it = song_lengths_.find(song);
  // Unknown handles report -1, the same as an unknown length, which SongOver treats as never over
  // by length.
  return it == song_lengths_.end() ? -1.0 : it->second;
}

double TRecordingSoundLibrary::SongPosition(TSongHandle song) {
  return SongIsPlaying(song) ? song_position_ : -1.0;
}

void TRecordingSoundLibrary::SongFree(TSongHandle song) {
  TSoundEvent event(TSoundEvent::SongFree);
  event.handle = song;
  events_.push_back(event);
  // Freeing the playing song stops it; its length entry is kept.
  if (song != 0 && song == playing_song_) playing_song_ = 0;
}

void TRecordingSoundLibrary::SongSetVolume(TSongHandle song, int volume) {
  TSoundEvent event(TSoundEvent::SongVolume);
  event.handle = song;
  event.value = volume;
  events_.push_back(event);
}

bool TRecordingSoundLibrary::OutputMayBeBack() {
  // The announcement is used up here, so a later call answers false until AnnounceDevice is called
  // again.
  const bool announced = device_announced_;
  device_announced_ = false;
  return announced;
}

// Like the real library: looping sounds and the song go on as they were, one-shots are gone.
bool TRecordingSoundLibrary::Reopen() {
  TSoundEvent event(TSoundEvent::Reopen);
  event.value = reopen_fails_ ? 0 : 1;
  events_.push_back(event);
  if (reopen_fails_) {
    last_error_ = kSoundOutputInit;
    return false;
  }
  output_lost_ = false;
  // Channels that loop survive the reopen; one-shots are gone.
  EndOneShots();
  return true;
}

std::vector<TSoundEvent> TRecordingSoundLibrary::EventsOf(TSoundEvent::Kind kind) const {
  std::vector<TSoundEvent> out;
  for (const TSoundEvent& event : events_) {
    if (event.kind == kind) out.push_back(event);
  }
  return out;
}
