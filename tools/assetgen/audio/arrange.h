// The composer's toolkit: chords by name, melodies written as note text, and the parts
// (drums, bass, pad, arpeggio, melody with echo) written into 64-row patterns of four bars
// of sixteen rows (a row is a sixteenth note).
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "audio/music_model.h"

namespace ag::audio {

inline constexpr int kRowsPerBar = 16;
inline constexpr int kBarsPerPattern = 4;
inline constexpr int kPatternRows = kRowsPerBar * kBarsPerPattern;

enum class ChordKind { Minor, Major, Dominant };

struct Chord {
  int root = 0;  // MIDI note of the root in the bass's octave
  ChordKind kind = ChordKind::Minor;
  std::array<int, 3> triad;  // intervals of root, third and fifth
};

// "Am", "F", "C#m", "Bb", "E7": a root (with # or b) and "m" (minor) or "7" (dominant).
// The root lands in [lowestRoot, lowestRoot + 11].
Chord ParseChord(const std::string& name, int lowestRoot);

// A melody note: start row and length in rows; midi 0 is a rest.
struct MelodyNote {
  int row, length, midi;
};
// Tokens "E5:4" (note and octave, length in rows), "C#5:2", "Bb4:8", "r:4" (rest), with "|"
// between bars. False with a message when a token is malformed or a bar is not 16 rows.
bool ParseMelody(const std::string& text, std::vector<MelodyNote>& out, std::string& error);

enum class DrumStyle { None, Hats, Half, Full, Drive };
enum class BassStyle { None, Long, Pulse, Sync };
enum class ArpStyle { None, Up, Wave, Sparse };

// Where each part plays in a song: channels (-1 for none) and 1-based instruments.
struct Band {
  int kickChannel = -1, snareChannel = -1, hatChannel = -1;  // may coincide (MOD)
  int kick = 0, snare = 0, hat = 0, openHat = 0;
  int bassChannel = -1, bass = 0;
  int padChannel = -1, padMinor = 0, padMajor = 0, padDominant = 0;
  int arpChannel = -1, arp = 0;
  int leadChannel = -1, lead = 0;
  int echoChannel = -1;   // the lead again, three rows later and softer
  int riser = 0;          // played on the pad channel before a drop, when set
  bool useKeyOff = true;  // XM releases notes; MOD cuts them with volume 0
  bool swing = false;     // late ghost hats (note delay), XM only
};

// One four-bar section.
struct Section {
  std::array<const char*, 4> chords;
  DrumStyle drums = DrumStyle::None;
  bool fill = false;  // a snare run in the last two beats
  BassStyle bass = BassStyle::None;
  bool pad = false;
  ArpStyle arp = ArpStyle::None;
  const char* melody = nullptr;
  int fade = 0;        // +1: the section fades in, -1: it fades out
  bool riser = false;  // a rising sweep over the last bar
  int arpOctave = 0;   // shifts the arpeggio by octaves
};

struct Levels {
  int kick = 64, snare = 50, hat = 26, bass = 50, pad = 34, arp = 26, lead = 48, echo = 16;
};

// Writes a section into a new pattern. Chord roots are placed from `lowestRoot`.
bool BuildSection(const Band& band, const Levels& levels, const Section& s, int channels, int lowestRoot,
                  Pattern& out, std::string& error);

// The song set-up every Compose* function starts from: a fresh song of the given title,
// channel count and tempo, at speed 6.
void StartSong(Song& song, const char* title, int channels, int bpm);

// Appends an instrument to the song; returns its 1-based number, as Band and patterns name it.
int AddInstrument(Song& song, Instrument ins);

// The eight-channel XM layout: kick, snare, hat, bass, pad, arpeggio, lead and the lead's echo
// on channels 0 to 7, with swung hats.
Band EightChannelBand();

// Builds each section into a pattern (see BuildSection) and appends it to the song's order.
bool AppendSections(Song& song, const Band& band, const Levels& levels, std::span<const Section> sections,
                    int lowestRoot, std::string& error);

}  // namespace ag::audio
