/*
 * Turns section descriptions into tracker patterns. For each section, the four chord names are
 * parsed into chords placed above a lowest root. The arp, pad, riser, bass, drum and melody parts
 * are then written, in that order, into a fresh pattern, so on a shared channel the later part
 * wins. Melody text becomes row-and-length notes that must fill the pattern exactly.
 * AppendSections builds one pattern per section at the song's channel count, which StartSong sets,
 * and appends each pattern to the song's order.
 */
#include "audio/arrange.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <utility>

namespace ag::audio {

namespace {

// Maps a note letter, in either case, to its semitones above C; any other character gives -1.
int PitchClass(char letter) {
  switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'C':
      return 0;
    case 'D':
      return 2;
    case 'E':
      return 4;
    case 'F':
      return 5;
    case 'G':
      return 7;
    case 'A':
      return 9;
    case 'B':
      return 11;
    default:
      return -1;
  }
}

// Volume is clamped to 0..64; a negative channel or a row outside the pattern is dropped silently,
// so callers may pass row + 1 or row + 3 without checking.
void Put(Pattern& p, int row, int ch, int note, int instrument, int volume) {
  if (ch < 0 || row < 0 || row >= p.Rows()) return;
  Cell& c = p.At(row, ch);
  c.note = static_cast<uint8_t>(note);
  c.instrument = static_cast<uint8_t>(instrument);
  c.volume = static_cast<int8_t>(std::clamp(volume, 0, 64));
}

// Keeps the same bounds as Put, but only touches the effect fields, so a note already in the cell
// survives.
void PutEffect(Pattern& p, int row, int ch, uint8_t effect, uint8_t param) {
  if (ch < 0 || row < 0 || row >= p.Rows()) return;
  Cell& c = p.At(row, ch);
  c.hasEffect = true;
  c.effect = effect;
  c.param = param;
}

// Level of a row in a fading section: in from a quarter, or out to almost nothing.
double FadeAt(const Section& s, int row) {
  // u runs from 0 on the first row to 1 on the last; halfway through (u = 0.5) a fade-in gives
  // 0.625 and a fade-out gives 0.515.
  const double u = static_cast<double>(row) / (kPatternRows - 1);
  if (s.fade > 0) return 0.25 + 0.75 * u;
  if (s.fade < 0) return 1.0 - 0.97 * u;
  return 1.0;
}

void Release(const Band& band, Pattern& p, int row, int ch) {
  if (ch < 0 || row >= p.Rows()) return;
  Cell& c = p.At(row, ch);
  // An occupied cell is left alone, so a release never cuts off a hit that is already placed.
  if (c.note != 0) return;
  c.note = kNoteOff;
  // Bands without key-off also silence the cell through its volume.
  if (!band.useKeyOff) c.volume = 0;
}

void WriteDrums(const Band& b, const Levels& lv, const Section& s, Pattern& p) {
  if (s.drums == DrumStyle::None && !s.fill) return;
  for (int bar = 0; bar < kBarsPerPattern; ++bar) {
    // Only the last bar of a fill section turns into the fill, from its ninth row on.
    const bool fillBar = s.fill && bar == kBarsPerPattern - 1;
    for (int r = 0; r < kRowsPerBar; ++r) {
      const int row = bar * kRowsPerBar + r;
      const double f = FadeAt(s, row);
      bool kick = false, snare = false, hat = false, openHat = false, ghost = false;
      // The patterns read r as the row within a 16-row bar; for example Drive kicks on every
      // fourth row and puts ghosts on each odd row.
      switch (s.drums) {
        case DrumStyle::None:
          break;
        case DrumStyle::Hats:
          hat = r % 4 == 2;
          break;
        case DrumStyle::Half:
          kick = r == 0 || (bar % 2 == 1 && r == 10);
          snare = r == 8;
          hat = r % 2 == 0;
          break;
        case DrumStyle::Full:
          kick = r == 0 || r == 8 || (bar % 2 == 1 && r == 11);
          snare = r == 4 || r == 12;
          hat = r % 2 == 0;
          ghost = r == 7 || r == 15;
          openHat = bar == 3 && r == 14;
          break;
        case DrumStyle::Drive:
          kick = r % 4 == 0;
          snare = r == 4 || r == 12;
          hat = r % 4 == 2;
          openHat = r == 6 || r == 14;
          ghost = r % 2 == 1;
          break;
      }
      if (fillBar && r >= 8) {
        // A run of snares growing louder into the next section.
        snare = r % (r >= 12 ? 1 : 2) == 0;
        kick = r == 8;
        hat = openHat = ghost = false;
      }
      // Hats on the offbeat rows (r % 4 == 2) play at full level and all others at 0.7, so lv.hat
      // 40 at full fade gives 40 or 28.
      const int hatVolume = static_cast<int>(lv.hat * f * (r % 4 == 2 ? 1.0 : 0.7));
      // Shared drum channels (MOD) keep the strongest hit of a row.
      if (hat || ghost || openHat) {
        // Only ghost hits in a swinging band get the extended effect written after their note.
        const bool late = ghost && b.swing;
        Put(p, row, b.hatChannel, 60, openHat ? b.openHat : b.hat,
            openHat ? hatVolume
            : ghost ? hatVolume / 2
                    : hatVolume);
        if (late) PutEffect(p, row, b.hatChannel, kFxExtended, 0xD1);
      }
      if (snare) {
        // The fill's snares rise from 0.45 on row 8 to 1.0 on row 15; row 12 gets 0.45 + 0.55 *
        // 4/7, about 0.76.
        const double rise = fillBar && r >= 8 ? 0.45 + 0.55 * (r - 8) / 7.0 : 1.0;
        Put(p, row, b.snareChannel, 60, b.snare, static_cast<int>(lv.snare * f * rise));
      }
      if (kick) Put(p, row, b.kickChannel, 60, b.kick, static_cast<int>(lv.kick * f));
    }
  }
}

void WriteBass(const Band& b, const Levels& lv, const Section& s, const std::array<Chord, 4>& chords,
               Pattern& p) {
  if (s.bass == BassStyle::None || b.bassChannel < 0) return;
  for (int bar = 0; bar < kBarsPerPattern; ++bar) {
    // One chord per bar, indexed by the bar number.
    const Chord& c = chords[bar];
    const int root = c.root, fifth = c.root + 7;
    struct Hit {
      int r, note, accent;
    };
    std::vector<Hit> hits;
    switch (s.bass) {
      case BassStyle::None:
        break;
      case BassStyle::Long:
        hits = {{0, root, 1}};
        break;
      case BassStyle::Pulse:
        for (int r = 0; r < 16; r += 2)
          hits.push_back({r, r % 8 == 6 ? root + 12 : root, r % 4 == 0 ? 1 : 0});
        break;
      case BassStyle::Sync:
        hits = {{0, root, 1},  {3, root, 0},  {6, root + 12, 0},
                {8, fifth, 1}, {11, root, 0}, {14, root + 12, 0}};
        break;
    }
    for (const Hit& h : hits) {
      const int row = bar * kRowsPerBar + h.r;
      Put(p, row, b.bassChannel, h.note, b.bass,
          static_cast<int>(lv.bass * FadeAt(s, row) * (h.accent ? 1.0 : 0.82)));
      // Short notes in the driving styles breathe: release one row before the next hit.
      if (s.bass != BassStyle::Long) Release(b, p, row + 1, b.bassChannel);
    }
    // A long bass note is cut two rows before the bar ends.
    if (s.bass == BassStyle::Long) Release(b, p, bar * kRowsPerBar + 14, b.bassChannel);
  }
}

int PadInstrument(const Band& b, ChordKind k) {
  switch (k) {
    case ChordKind::Major:
      return b.padMajor;
    case ChordKind::Dominant:
      // A band with no dominant pad (0) plays dominant chords on its major pad.
      return b.padDominant ? b.padDominant : b.padMajor;
    case ChordKind::Minor:
    default:
      return b.padMinor;
  }
}

void WritePad(const Band& b, const Levels& lv, const Section& s, const std::array<Chord, 4>& chords,
              Pattern& p) {
  if (!s.pad || b.padChannel < 0) return;
  for (int bar = 0; bar < kBarsPerPattern; ++bar) {
    const int row = bar * kRowsPerBar;
    // The same chord twice in a row is held, not struck again.
    if (bar > 0 && chords[bar].root == chords[bar - 1].root && chords[bar].kind == chords[bar - 1].kind)
      continue;
    Put(p, row, b.padChannel, chords[bar].root + 12, PadInstrument(b, chords[bar].kind),
        static_cast<int>(lv.pad * FadeAt(s, row)));
  }
  if (s.fade != 0) {
    // Follow the fade on every beat of held chords.
    for (int row = 4; row < kPatternRows; row += 4) {
      Cell& c = p.At(row, b.padChannel);
      // Only empty cells with a negative volume are filled; Put never writes such a volume, since
      // it clamps to 0..64.
      if (c.note == 0 && c.volume < 0) c.volume = static_cast<int8_t>(lv.pad * FadeAt(s, row));
    }
  }
}

void WriteArp(const Band& b, const Levels& lv, const Section& s, const std::array<Chord, 4>& chords,
              Pattern& p) {
  if (s.arp == ArpStyle::None || b.arpChannel < 0) return;
  // Chord tones over two octaves, from the root an octave above the bass.
  static const int up[16] = {0, 1, 2, 3, 4, 5, 4, 3, 1, 2, 3, 4, 5, 6, 5, 4};
  static const int wave[16] = {0, 2, 1, 3, 2, 4, 3, 5, 6, 4, 5, 3, 4, 2, 3, 1};
  for (int bar = 0; bar < kBarsPerPattern; ++bar) {
    const Chord& c = chords[bar];
    int tones[7];
    for (int k = 0; k < 7; ++k) {
      // Seven tones: the triad in the first octave, then again one and two octaves up for the
      // sixth and seventh (k / 3). With root 48 and arpOctave 0, a major chord gives 60, 64, 67,
      // 72, 76, 79, 84.
      tones[k] = c.root + 12 + 12 * s.arpOctave + c.triad[k % 3] + 12 * (k / 3);
      while (tones[k] > 88) tones[k] -= 12;  // bells above E6 turn shrill
    }
    for (int r = 0; r < 16; ++r) {
      // Sparse keeps only rows 0, 3, 4, 7, 8, 11, 12 and 15 of each bar.
      if (s.arp == ArpStyle::Sparse && r % 4 != 0 && r % 4 != 3) continue;
      const int row = bar * kRowsPerBar + r;
      const int note = tones[(s.arp == ArpStyle::Wave ? wave : up)[r]];
      const double accent = r % 4 == 0 ? 1.0 : 0.72;
      Put(p, row, b.arpChannel, note, b.arp, static_cast<int>(lv.arp * accent * FadeAt(s, row)));
    }
  }
}

bool WriteMelody(const Band& b, const Levels& lv, const Section& s, Pattern& p, std::string& error) {
  // Having no melody, or no lead channel, is success with nothing written.
  if (!s.melody || b.leadChannel < 0) return true;
  std::vector<MelodyNote> notes;
  if (!ParseMelody(s.melody, notes, error)) return false;
  int total = 0;
  // total is where the latest-ending note stops, so the notes must reach exactly the last row.
  for (const MelodyNote& n : notes) total = std::max(total, n.row + n.length);
  if (total != kPatternRows) {
    error = "a melody of " + std::to_string(total) + " rows in a " + std::to_string(kPatternRows) +
            "-row section";
    return false;
  }
  for (const MelodyNote& n : notes) {
    // A rest releases the lead at once and the echo three rows later, matching the echo's delay.
    if (n.midi == 0) {
      Release(b, p, n.row, b.leadChannel);
      Release(b, p, n.row + 3, b.echoChannel);
      continue;
    }
    // The first row of a 16-row bar plays at 1.0, other beats at 0.92, and off-beat rows at 0.84.
    const double accent = n.row % 16 == 0 ? 1.0 : n.row % 4 == 0 ? 0.92 : 0.84;
    const int volume = static_cast<int>(lv.lead * accent * FadeAt(s, n.row));
    Put(p, n.row, b.leadChannel, n.midi, b.lead, volume);
    // The echo: a dotted-eighth later, softer, and cut off where the section ends.
    if (b.echoChannel >= 0 && n.row + 3 < kPatternRows) {
      // The echo takes its fade level from the original note's row, not from its own.
      Put(p, n.row + 3, b.echoChannel, n.midi, b.lead, static_cast<int>(lv.echo * FadeAt(s, n.row)));
    }
  }
  return true;
}

}  // namespace

Chord ParseChord(const std::string& name, int lowestRoot) {
  Chord c;
  // An empty name counts as C.
  int pc = name.empty() ? 0 : PitchClass(name[0]);
  size_t i = 1;
  if (i < name.size() && name[i] == '#')
    ++pc, ++i;
  else if (i < name.size() && name[i] == 'b')
    --pc, ++i;
  // This wraps accidentals across the octave: Cb (-1) becomes 11 and B# (12) becomes 0.
  pc = (pc + 12) % 12;
  const std::string rest = name.substr(i);
  c.kind = rest == "m" ? ChordKind::Minor : rest == "7" ? ChordKind::Dominant : ChordKind::Major;
  c.triad = {0, c.kind == ChordKind::Minor ? 3 : 4, 7};
  // The root lands in the 12 semitones from lowestRoot upward; "Am" with lowestRoot 40 gives 40 +
  // (9 - 4 + 24) % 12 = 45.
  c.root = lowestRoot + ((pc - lowestRoot % 12) + 24) % 12;
  return c;
}

// Tokens are separated by whitespace: "|" closes a bar that must hold exactly kRowsPerBar rows,
// and every other token is pitch:length, where "r" is a rest stored as midi 0.
bool ParseMelody(const std::string& text, std::vector<MelodyNote>& out, std::string& error) {
  std::istringstream in(text);
  std::string token;
  int row = 0, barStart = 0;
  out.clear();
  auto closeBar = [&]() {
    if (row - barStart != kRowsPerBar) {
      error =
          "a melody bar of " + std::to_string(row - barStart) + " rows near row " + std::to_string(barStart);
      return false;
    }
    barStart = row;
    return true;
  };
  while (in >> token) {
    if (token == "|") {
      if (!closeBar()) return false;
      continue;
    }
    const size_t colon = token.find(':');
    if (colon == std::string::npos || colon + 1 >= token.size()) {
      error = "melody token '" + token + "' has no length";
      return false;
    }
    // atoi reads only the leading digits, so "C4:8x" has length 8.
    const int length = std::atoi(token.c_str() + colon + 1);
    const std::string pitch = token.substr(0, colon);
    int midi = 0;
    if (pitch != "r") {
      int pc = PitchClass(pitch[0]);
      size_t i = 1;
      if (i < pitch.size() && pitch[i] == '#')
        ++pc, ++i;
      else if (i < pitch.size() && pitch[i] == 'b')
        --pc, ++i;
      if (pc < -1 || i >= pitch.size() || !std::isdigit(static_cast<unsigned char>(pitch[i]))) {
        error = "melody token '" + token + "' is not a note";
        return false;
      }
      // The octave number follows scientific pitch, so "A4" gives 12 * 5 + 9 = 69 and "Cb4" gives
      // 59.
      midi = 12 * (std::atoi(pitch.c_str() + i) + 1) + pc;
    }
    if (length <= 0) {
      error = "melody token '" + token + "' has a bad length";
      return false;
    }
    out.push_back({row, length, midi});
    row += length;
  }
  // The last bar needs no "|". Text that ends with one fails here, because that final check then
  // sees zero rows.
  return closeBar();
}

bool BuildSection(const Band& band, const Levels& levels, const Section& s, int channels, int lowestRoot,
                  Pattern& out, std::string& error) {
  // Any earlier contents of out are discarded.
  out = Pattern(kPatternRows, channels);
  std::array<Chord, 4> chords;
  for (int i = 0; i < 4; ++i) chords[i] = ParseChord(s.chords[i], lowestRoot);
  // Lower-priority parts first: on a shared channel the later write wins.
  WriteArp(band, levels, s, chords, out);
  WritePad(band, levels, s, chords, out);
  if (s.riser && band.riser && band.padChannel >= 0) {
    // The riser starts one bar before the end, at a fixed note and volume, replacing whatever the
    // pad wrote there.
    Put(out, kPatternRows - kRowsPerBar, band.padChannel, 60, band.riser, 40);
  }
  WriteBass(band, levels, s, chords, out);
  WriteDrums(band, levels, s, out);
  // The melody goes last, and its success decides the section's result.
  return WriteMelody(band, levels, s, out, error);
}

void StartSong(Song& song, const char* title, int channels, int bpm) {
  song = Song{};
  song.title = title;
  song.channels = channels;
  // Every song starts at tracker speed 6; only the tempo is chosen.
  song.speed = 6;
  song.bpm = bpm;
}

int AddInstrument(Song& song, Instrument ins) {
  song.instruments.push_back(std::move(ins));
  // The returned number is 1-based: the list size after the push.
  return static_cast<int>(song.instruments.size());
}

Band EightChannelBand() {
  Band band;
  band.kickChannel = 0, band.snareChannel = 1, band.hatChannel = 2;
  // Each part gets its own channel, 0 to 7, so no writes are shared.
  band.bassChannel = 3, band.padChannel = 4, band.arpChannel = 5, band.leadChannel = 6, band.echoChannel = 7;
  band.swing = true;
  return band;
}

bool AppendSections(Song& song, const Band& band, const Levels& levels, std::span<const Section> sections,
                    int lowestRoot, std::string& error) {
  for (const Section& s : sections) {
    Pattern p(kPatternRows, song.channels);
    // The first failing section stops the loop; patterns already appended stay in the song.
    if (!BuildSection(band, levels, s, song.channels, lowestRoot, p, error)) return false;
    song.order.push_back(song.AddPattern(p));
  }
  return true;
}

}  // namespace ag::audio
