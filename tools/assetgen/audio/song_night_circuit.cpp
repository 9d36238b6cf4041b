// "Night Circuit": four channels in E minor at 120 BPM, in the old style: one channel of
// drums, a bass, a channel that is a pad in one section and a bell arpeggio in the next,
// and a plucked lead with a syncopated hook.
#include <vector>

#include "audio/arrange.h"
#include "audio/instruments.h"
#include "audio/songs.h"

namespace ag::audio {

namespace {

constexpr const char* kHook =
    "B4:3 E5:3 G5:2 F#5:4 E5:4 | E5:3 G5:3 C5:2 D5:4 E5:4 | D5:3 G5:3 B5:2 A5:4 G5:4 | F#5:6 D5:2 A4:8";
constexpr const char* kHook2 =
    "B4:3 E5:3 G5:2 F#5:4 E5:4 | G5:3 E5:3 C5:2 E5:4 G5:4 | B5:3 A5:3 G5:2 D5:4 B4:4 | A4:4 B4:2 D5:2 E5:8";
constexpr const char* kLift =
    "C5:2 E5:2 A5:4 G5:2 E5:6 | B4:2 E5:2 G5:4 F#5:2 E5:6 | C5:2 E5:2 G5:4 A5:2 G5:6 | F#5:4 E5:2 D5:2 F#5:8";
constexpr const char* kLift2 =
    "C5:2 E5:2 A5:4 B5:2 C6:6 | B5:2 G5:2 E5:4 G5:2 B5:6 | C6:2 B5:2 G5:4 E5:2 G5:6 | F#5:4 A5:4 D6:8";
constexpr const char* kBridge = "G5:8 E5:4 C5:4 | A5:8 F#5:4 D5:4 | F#5:6 D5:2 B4:8 | E5:12 r:4";

}  // namespace

bool ComposeNightCircuit(Song& song, std::string& error) {
  StartSong(song, "Night Circuit", 4, 120);

  auto add = [&](Instrument ins, int transpose) {
    ins.modTranspose = transpose;
    return AddInstrument(song, std::move(ins));
  };
  // ProTracker plays three octaves; each instrument's range is placed in them by its
  // transpose, and rendered at the rate that keeps it in tune there.
  constexpr int kDrumT = 36, kBassT = 28, kPadT = 40, kArpT = 52, kLeadT = 52;
  Band band;
  band.kickChannel = band.snareChannel = band.hatChannel = 0;
  band.bassChannel = 1, band.padChannel = 2, band.arpChannel = 2, band.leadChannel = 3;
  band.useKeyOff = false;

  band.kick = add(MakeKick(ModSampleRate(60, kDrumT), 60), kDrumT);
  band.snare = add(MakeSnare(ModSampleRate(60, kDrumT), 60), kDrumT);
  band.hat = add(MakeHat(ModSampleRate(60, kDrumT), 60, false), kDrumT);
  band.openHat = add(MakeHat(ModSampleRate(60, kDrumT), 60, true), kDrumT);
  band.bass = add(MakeBass("bass", ModSampleRate(48, kBassT), 48, 1.0), kBassT);
  const double padRate = ModSampleRate(57, kPadT);
  band.padMinor = add(MakePadChord("pad m7", padRate, 57, {0, 7, 10, 15, 19}, 0.25, 11), kPadT);
  band.padMajor = add(MakePadChord("pad add9", padRate, 57, {0, 7, 14, 16, 19}, 0.25, 12), kPadT);
  band.arp = add(MakeBell("bell", ModSampleRate(72, kArpT), 72, 0.45), kArpT);
  band.lead = add(MakePluck("pluck", ModSampleRate(76, kLeadT), 76, 0.9, 0.5), kLeadT);

  Levels levels;
  levels.kick = 64, levels.snare = 50, levels.hat = 30, levels.bass = 42, levels.pad = 36;
  levels.arp = 30, levels.lead = 54;

  using D = DrumStyle;
  using B = BassStyle;
  using A = ArpStyle;
  const std::array<const char*, 4> verse = {"Em", "C", "G", "D"};
  const std::array<const char*, 4> lift = {"Am", "Em", "C", "D"};
  const std::array<const char*, 4> bridge = {"C", "D", "Bm", "Em"};
  const std::array<const char*, 4> ending = {"C", "D", "Em", "Em"};
  //  chords   drums     fill   bass     pad    arp      melody   fade
  const Section sections[] = {
      {verse, D::Hats, false, B::None, true, A::None, nullptr, 1},
      {verse, D::Half, false, B::Long, false, A::Up, nullptr},
      {verse, D::Full, false, B::Pulse, true, A::None, kHook},
      {verse, D::Full, false, B::Pulse, false, A::Wave, kHook2},
      {lift, D::Full, false, B::Sync, true, A::None, kLift},
      {lift, D::Full, true, B::Sync, true, A::None, kLift2},
      {bridge, D::Half, false, B::Long, false, A::Up, kBridge},
      {bridge, D::Half, true, B::Sync, true, A::None, nullptr},
      {verse, D::Drive, false, B::Pulse, false, A::Up, kHook},
      {verse, D::Drive, false, B::Pulse, true, A::None, kHook2},
      {lift, D::Full, false, B::Sync, true, A::None, kLift},
      {lift, D::Full, true, B::Sync, false, A::Wave, kLift2},
      {bridge, D::None, false, B::Long, true, A::None, nullptr},
      {bridge, D::Hats, false, B::Long, false, A::Sparse, nullptr},
      {verse, D::Full, false, B::Pulse, true, A::None, kHook},
      {verse, D::Full, false, B::Pulse, false, A::Up, kHook2},
      {verse, D::Half, false, B::Long, true, A::None, nullptr},
      {ending, D::Hats, false, B::Long, true, A::None, nullptr, -1},
  };
  return AppendSections(song, band, levels, sections, 40, error);
}

}  // namespace ag::audio
