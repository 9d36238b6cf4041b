/*
 * Installs a recording sound library, writes a sound list that gives every game sound a
 * placeholder path into a fresh temporary folder, loads it, and maps each loaded sample handle
 * back to its name. The queries do not keep counters: each call rebuilds plays and stops from the
 * recorder's full event list, so they cover everything since construction or the last Clear. The
 * destructor empties the list, puts back the library that was installed before, and removes the
 * folder. Handle names are looked up by value, so two sounds sharing one handle would keep only
 * the last name.
 */
#include "support/sound_fixture.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/genUtils.h"
#include "sound/genSounds.h"
#include "sound/soundRecorder.h"

namespace {

constexpr const char* kGameSounds[] = {"bon", "le",    "dstart", "dgo", "bexp", "bo",
                                       "ob",  "cheer", "ladd",   "ma",  "rgo",  "test"};

// Paths the recording library never opens.
std::string FakePath(const std::string& name) {
  return "fixture_sounds/" + name + ".wav";
}

}  // namespace

struct TSoundFixture::Impl {
  TRecordingSoundLibrary recorder;
  TSoundLibrary* previous = nullptr;
  std::filesystem::path dir;
  std::map<TSampleHandle, std::string> names;  // sample handle -> sound name

  std::string NameOf(TSampleHandle handle) const {
    auto it = names.find(handle);
    // A handle that came from no loaded sound gives an empty name instead of inserting one.
    return it == names.end() ? std::string() : it->second;
  }

  struct Play {
    std::string name;
    bool loop = false;
    int volume = -1;
  };
  // The library's events turned back into names.
  std::vector<Play> Plays() const {
    // Maps each channel to the index of its latest play, so a Volume event lands on the play it
    // follows. For example, bon played on channel 2 and then volume 128 on channel 2 gives {bon,
    // loop, 128}. A later play on channel 2 takes the channel over. A Volume event on a channel
    // with no play is dropped, and a play with a negative channel is not counted.
    std::map<int, size_t> playOnChannel;
    std::vector<Play> plays;
    for (const TSoundEvent& e : recorder.Events()) {
      if (e.kind == TSoundEvent::Play && e.channel >= 0) {
        playOnChannel[e.channel] = plays.size();
        plays.push_back({NameOf(e.handle), e.loop, -1});
      }
      if (e.kind == TSoundEvent::Volume) {
        if (auto it = playOnChannel.find(e.channel); it != playOnChannel.end())
          plays[it->second].volume = e.value;
      }
    }
    return plays;
  }

  std::vector<std::string> Stops() const {
    std::map<int, std::string> nameOnChannel;
    std::vector<std::string> stops;
    for (const TSoundEvent& e : recorder.Events()) {
      if (e.kind == TSoundEvent::Play && e.channel >= 0) nameOnChannel[e.channel] = NameOf(e.handle);
      // operator[] inserts an empty name for a channel that never had a play, so such a stop is
      // recorded as "".
      if (e.kind == TSoundEvent::Stop) stops.push_back(nameOnChannel[e.channel]);
    }
    return stops;
  }
};

TSoundFixture::TSoundFixture() : impl_(std::make_unique<Impl>()) {
  // The pid keeps concurrent test programs apart, and the count keeps apart several fixtures
  // within one program.
  static std::atomic<int> counter{0};
  impl_->previous = SetSoundLibrary(&impl_->recorder);
  impl_->dir = std::filesystem::temp_directory_path() /
               ("bf_sound_fixture_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
  std::filesystem::create_directories(impl_->dir);
  const std::filesystem::path list = impl_->dir / "sounds.cfg";
  {
    std::ofstream out(list, std::ios::binary);
    out << "// every sound the game plays\n";
    for (const char* name : kGameSounds) out << name << " " << FakePath(name) << "\n";
  }
  LoadSoundList(list.string());
  // SoundSamples and SoundNames are read pairwise by index, up to LoadedSoundCount.
  for (size_t i = 0; i < static_cast<size_t>(LoadedSoundCount); ++i)
    impl_->names[SoundSamples[i]] = SoundNames[i];
  // Whatever loading the list sent to the library is dropped, so tests only see the calls made by
  // the code under test.
  impl_->recorder.ClearEvents();
}

TSoundFixture::~TSoundFixture() {
  // The list is emptied before the previous library returns, so any library calls it makes still
  // reach the recorder.
  ClearSoundList();
  SetSoundLibrary(impl_->previous);
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(impl_->dir, ec);
}

std::vector<std::string> TSoundFixture::Played() const {
  std::vector<std::string> names;
  for (const Impl::Play& play : impl_->Plays()) names.push_back(play.name);
  return names;
}

int TSoundFixture::PlayCount(std::string_view name) const {
  int count = 0;
  for (const Impl::Play& play : impl_->Plays()) count += SameName(play.name, name) ? 1 : 0;
  return count;
}

std::vector<std::string> TSoundFixture::Stopped() const {
  return impl_->Stops();
}

int TSoundFixture::StopCount(std::string_view name) const {
  int count = 0;
  for (const std::string& stopped : impl_->Stops()) count += SameName(stopped, name) ? 1 : 0;
  return count;
}

bool TSoundFixture::LastPlayLooped(std::string_view name) const {
  bool looped = false;
  for (const Impl::Play& play : impl_->Plays()) {
    // Later matching plays overwrite earlier ones, so the last play of the name wins.
    if (SameName(play.name, name)) looped = play.loop;
  }
  return looped;
}

int TSoundFixture::LastPlayVolume(std::string_view name) const {
  int volume = -1;
  for (const Impl::Play& play : impl_->Plays()) {
    if (SameName(play.name, name)) volume = play.volume;
  }
  return volume;
}

void TSoundFixture::Clear() {
  impl_->recorder.ClearEvents();
}
