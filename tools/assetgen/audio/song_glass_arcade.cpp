// "Glass Arcade": D dorian at 96 BPM, half-time and airy: a breathy glass lead with an
// echo, plucked arpeggios, claps instead of a snare and a sub bass.
#include <vector>

#include "audio/arrange.h"
#include "audio/instruments.h"
#include "audio/songs.h"

namespace ag::audio {

namespace {

// Melodies are note:length tokens, bars split by "|"; each bar's lengths add up to 16.
constexpr const char* kTheme = "A5:6 F5:2 D5:8 | C5:4 F5:4 A5:8 | G5:6 E5:2 C5:8 | B4:4 D5:4 G5:8";
constexpr const char* kTheme2 = "A5:6 C6:2 D6:8 | C6:4 A5:4 F5:8 | E5:6 G5:2 C6:8 | B5:8 A5:4 G5:4";
constexpr const char* kRise = "A5:4 C6:4 F5:8 | G5:4 E5:4 C5:8 | D5:4 G5:4 B5:8 | A5:16";
// The C#6 in the last bar sits over riseTurn's closing A7 chord.
constexpr const char* kRise2 = "F5:4 A5:4 C6:8 | E5:4 G5:4 C6:8 | D6:4 B5:4 G5:8 | C#6:8 A5:8";
constexpr const char* kFloat = "C6:12 A5:4 | B5:12 G5:4 | G5:8 E5:8 | A5:12 r:4";

}  // namespace

bool ComposeGlassArcade(Song& song, std::string& error) {
  // Eight channels at 96 BPM.
  StartSong(song, "Glass Arcade", 8, 96);
  // One bar in seconds, 2.5 s at 96 BPM; used as the riser's length so it spans a bar.
  const double bar = 4 * 60.0 / song.bpm;

  auto add = [&](Instrument ins) { return AddInstrument(song, std::move(ins)); };
  Band band = EightChannelBand();

  band.kick = add(MakeKick(44100, 60));
  Instrument clap = MakeClap(44100, 60);
  clap.panning = 140;
  band.snare = add(clap);
  Instrument hat = MakeHat(44100, 60, false);
  hat.panning = 90;
  band.hat = add(hat);
  Instrument openHat = MakeHat(44100, 60, true);
  openHat.panning = 90;
  band.openHat = add(openHat);

  // The envelope holds at 64 and sustains at point 1 until key-off; fadeout 0x0C00 of 65536 per
  // tick then silences it in about 21 ticks.
  Instrument bass = MakeBass("sub bass", 32000, 38, 0.35);
  bass.envelope = {{0, 64}, {2, 64}};
  bass.sustainPoint = 1;
  bass.fadeout = 0x0C00;
  band.bass = add(bass);

  auto pad = [&](const char* name, std::vector<int> voicing, uint64_t seed) {
    // Only 0.01 s of attack is baked in because the XM envelope does the swell: 0 to 64 over 16
    // ticks, down to 50 by tick 40, held there until key-off, then a 256-tick fadeout.
    Instrument p = MakePadChord(name, 32000, 57, voicing, 0.01, seed);
    p.envelope = {{0, 0}, {16, 64}, {40, 50}};
    p.sustainPoint = 2;
    p.fadeout = 0x100;
    return add(p);
  };
  // Voicings are semitones above the pad's own pitch, MIDI 57; each seed differs so the three
  // pads' detuning differs.
  band.padMinor = pad("pad m9", {0, 7, 10, 14, 15}, 21);
  band.padMajor = pad("pad maj", {0, 7, 12, 16, 19}, 22);
  band.padDominant = pad("pad 7", {0, 7, 10, 16, 19}, 23);

  Instrument pluck = MakePluck("arp pluck", 32000, 72, 0.6, 0.28);
  pluck.panning = 180;
  band.arp = add(pluck);
  // The envelope swells to 64 in 3 ticks and settles at 52; the automatic vibrato fades in over
  // the sweep.
  Instrument glass = MakeGlassLead("glass", 32000, 76);
  glass.envelope = {{0, 0}, {3, 64}, {14, 52}};
  glass.sustainPoint = 2;
  glass.fadeout = 0x0500;
  glass.vibratoSweep = 40;
  glass.vibratoDepth = 3;
  glass.vibratoRate = 9;
  band.lead = add(glass);
  band.riser = add(MakeRiser(44100, 60, bar));

  Levels levels;
  levels.kick = 58, levels.snare = 40, levels.hat = 22, levels.bass = 40, levels.pad = 36;
  levels.arp = 24, levels.lead = 42, levels.echo = 13;

  using D = DrumStyle;
  using B = BassStyle;
  using A = ArpStyle;
  // Four chords per section, matching the four bars of each melody.
  const std::array<const char*, 4> theme = {"Dm", "F", "C", "G"};
  const std::array<const char*, 4> rise = {"F", "C", "G", "Am"};
  const std::array<const char*, 4> riseTurn = {"F", "C", "G", "A7"};
  const std::array<const char*, 4> drift = {"F", "G", "Em", "Am"};
  const std::array<const char*, 4> ending = {"Dm", "F", "C", "Dm"};
  //  chords     drums     fill   bass     pad   arp      melody   fade riser arpOctave
  const Section sections[] = {
      {theme, D::None, false, B::None, true, A::Sparse, nullptr, 1},
      {theme, D::Hats, false, B::Long, true, A::Wave, nullptr},
      {theme, D::Half, false, B::Sync, true, A::Wave, kTheme},
      {theme, D::Half, false, B::Sync, true, A::Wave, kTheme2},
      {rise, D::Full, false, B::Pulse, true, A::Up, kRise},
      {riseTurn, D::Full, true, B::Pulse, true, A::Up, kRise2},
      {drift, D::None, false, B::Long, true, A::Sparse, nullptr},
      {drift, D::Hats, false, B::Long, true, A::Wave, kFloat, 0, true},
      {theme, D::Full, false, B::Sync, true, A::Up, kTheme, 0, false, 1},
      {theme, D::Full, false, B::Sync, true, A::Up, kTheme2},
      {rise, D::Drive, false, B::Pulse, true, A::Wave, kRise},
      {riseTurn, D::Full, true, B::Pulse, true, A::Wave, kRise2},
      {theme, D::Half, false, B::Long, true, A::Wave, nullptr},
      {ending, D::Hats, false, B::Long, true, A::Sparse, nullptr, -1},
  };
  // The song comes from the fourteen sections above; any failure is reported through error.
  return AppendSections(song, band, levels, sections, 38, error);
}

}  // namespace ag::audio
