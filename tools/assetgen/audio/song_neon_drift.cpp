// "Neon Drift": a calm, driving night ride in A minor. Bell arpeggios and soft pads under a
// plucked lead with a dotted echo; a breakdown on the subdominant before the last choruses.
#include <vector>

#include "audio/arrange.h"
#include "audio/instruments.h"
#include "audio/songs.h"

namespace ag::audio {

namespace {

// The A melodies end on the tonic region, unlike the B ones that lead to E.
constexpr const char* kMelodyA =
    "E5:4 A5:2 G5:2 E5:4 C5:2 D5:2 | C5:4 F5:4 E5:2 C5:2 A4:4 | G4:2 C5:2 E5:4 G5:4 E5:2 D5:2 | D5:8 B4:4 "
    "r:4";
constexpr const char* kMelodyA2 =
    "E5:4 A5:2 G5:2 E5:4 C5:2 D5:2 | C5:4 F5:4 A5:4 G5:2 F5:2 | E5:6 D5:2 C5:4 G4:4 | B4:4 C5:2 D5:2 E5:8";
constexpr const char* kMelodyB =
    "A5:6 G5:2 F5:4 E5:4 | D5:6 E5:2 G5:4 D5:4 | E5:4 B4:4 G5:4 E5:4 | C5:4 E5:4 A5:8";
// Ends on G#5, the leading note, over chorusTurn's E7.
constexpr const char* kMelodyB2 =
    "A5:6 G5:2 F5:4 A5:4 | B5:6 A5:2 G5:4 D5:4 | E5:4 G5:4 B5:4 A5:2 G5:2 | G#5:8 E5:4 B4:4";
// Long held notes for the breakdown, ending on G#4 over E7 to lead back into the chorus.
constexpr const char* kMelodyBreak = "F5:12 E5:4 | E5:8 C5:8 | A4:12 C5:4 | B4:8 G#4:8";

}  // namespace

bool ComposeNeonDrift(Song& song, std::string& error) {
  // Eight channels at 112 BPM; a bar is then about 2.14 s.
  StartSong(song, "Neon Drift", 8, 112);
  const double bar = 4 * 60.0 / song.bpm;

  auto add = [&](Instrument ins) { return AddInstrument(song, std::move(ins)); };
  Band band = EightChannelBand();

  band.kick = add(MakeKick(44100, 60));
  band.snare = add(MakeSnare(44100, 60));
  Instrument hat = MakeHat(44100, 60, false);
  // Hats sit right of centre at 170 of 0..255, the bell arp left at 80.
  hat.panning = 170;
  band.hat = add(hat);
  Instrument openHat = MakeHat(44100, 60, true);
  openHat.panning = 170;
  band.openHat = add(openHat);

  Instrument bass = MakeBass("bass", 32000, 40, 0.8);
  // Held flat at 64 until key-off, then fadeout 0x1000 silences it in 16 ticks.
  bass.envelope = {{0, 64}, {2, 64}};
  bass.sustainPoint = 1;
  bass.fadeout = 0x1000;
  band.bass = add(bass);

  // Shared by all three pads: silent start, 64 at tick 10, 56 by tick 24 and sustained there;
  // fadeout 0x180 gives about 171 ticks of release.
  const std::vector<EnvelopePoint> padEnvelope = {{0, 0}, {10, 64}, {24, 56}};
  auto pad = [&](const char* name, std::vector<int> voicing, uint64_t seed) {
    Instrument p = MakePadChord(name, 32000, 57, voicing, 0.01, seed);
    p.envelope = padEnvelope;
    p.sustainPoint = 2;
    p.fadeout = 0x180;
    return add(p);
  };
  // Voicings are semitones above MIDI 57; distinct seeds give each pad its own detuning.
  band.padMinor = pad("pad m7", {0, 7, 10, 15, 19}, 1);
  band.padMajor = pad("pad add9", {0, 7, 14, 16, 19}, 2);
  band.padDominant = pad("pad 7", {0, 7, 10, 16, 19}, 3);

  Instrument bell = MakeBell("bell", 32000, 72, 0.55);
  bell.panning = 80;
  band.arp = add(bell);
  // The pluck's decay lives in the sample, so its envelope only holds level at 64 until key-off
  // and then fades over 32 ticks (0x800).
  Instrument lead = MakePluck("pluck", 32000, 72, 1.0, 0.55);
  lead.envelope = {{0, 64}, {1, 64}};
  lead.sustainPoint = 1;
  lead.fadeout = 0x800;
  band.lead = add(lead);
  // One bar long, so the riser fills the bar before the section that uses it.
  band.riser = add(MakeRiser(44100, 60, bar));

  Levels levels;
  levels.kick = 60, levels.snare = 48, levels.hat = 26, levels.bass = 40, levels.pad = 38;
  levels.arp = 22, levels.lead = 54, levels.echo = 16;

  using D = DrumStyle;
  using B = BassStyle;
  using A = ArpStyle;
  // Four chords per section, one per melody bar; the Turn sets swap the last chord for E7 to lead
  // back to A minor.
  const std::array<const char*, 4> verse = {"Am", "F", "C", "G"};
  const std::array<const char*, 4> chorus = {"F", "G", "Em", "Am"};
  const std::array<const char*, 4> chorusTurn = {"F", "G", "Em", "E7"};
  const std::array<const char*, 4> breakdown = {"Dm", "Am", "F", "E7"};
  const std::array<const char*, 4> ending = {"F", "G", "Am", "Am"};
  //  chords      drums     fill   bass     pad   arp      melody       fade riser arpOctave
  const Section sections[] = {
      {verse, D::Hats, false, B::None, true, A::Sparse, nullptr, 1},
      {verse, D::Half, false, B::Long, true, A::Up, nullptr, 0, true},
      {verse, D::Full, false, B::Pulse, true, A::Up, kMelodyA},
      {verse, D::Full, false, B::Pulse, true, A::Up, kMelodyA2},
      {chorus, D::Full, false, B::Sync, true, A::Wave, kMelodyB},
      {chorusTurn, D::Full, true, B::Sync, true, A::Wave, kMelodyB2},
      {verse, D::Drive, false, B::Pulse, true, A::Up, kMelodyA, 0, false, 1},
      {verse, D::Drive, true, B::Pulse, true, A::Up, kMelodyA2},
      {breakdown, D::None, false, B::Long, true, A::Sparse, nullptr},
      {breakdown, D::Hats, false, B::Long, true, A::Up, kMelodyBreak, 0, true},
      {chorus, D::Full, false, B::Sync, true, A::Wave, kMelodyB},
      {chorusTurn, D::Full, true, B::Sync, true, A::Wave, kMelodyB2},
      {verse, D::Drive, false, B::Pulse, true, A::Up, kMelodyA, 0, false, 1},
      {verse, D::Full, false, B::Pulse, true, A::Up, kMelodyA2},
      {verse, D::Half, false, B::Long, true, A::Wave, nullptr},
      {ending, D::Hats, false, B::Long, true, A::Sparse, nullptr, -1},
  };
  // The song is built from the sixteen sections above; any failure comes back through error.
  return AppendSections(song, band, levels, sections, 40, error);
}

}  // namespace ag::audio
