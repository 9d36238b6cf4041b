// A tracker song as the composer builds it, independent of the file format: instruments
// (one sample each, with the pitch it sounds at its own sample rate), patterns of rows by
// channels, and the order in which patterns play. The MOD and XM writers turn it into files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "audio/dsp.h"

namespace ag::audio {

inline constexpr uint8_t kNoteOff = 255;  // Cell::note: release the channel's note

// Effect numbers shared by MOD and XM (the ProTracker set).
enum Effect : uint8_t {
  kFxArpeggio = 0x0,
  kFxVibrato = 0x4,
  kFxVolumeSlide = 0xA,
  kFxSetVolume = 0xC,  // MOD only; XM volumes go in the volume column
  kFxExtended = 0xE,   // param high nibble selects: 0xC note cut, 0xD note delay
  kFxSpeed = 0xF,      // below 0x20 ticks per row, else beats per minute
};

struct Cell {
  uint8_t note = 0;        // MIDI note (1..127), kNoteOff, or 0 for none
  uint8_t instrument = 0;  // 1-based, 0 for none
  int8_t volume = -1;      // 0..64, -1 for none
  uint8_t effect = 0, param = 0;
  bool hasEffect = false;
};

struct EnvelopePoint {
  uint16_t tick;
  uint8_t value;  // 0..64
};

struct Instrument {
  std::string name;
  Buffer samples;       // -1..1
  double rate = 44100;  // Hz at which `samples` sound at baseMidi
  double baseMidi = 60;
  size_t loopStart = 0, loopLength = 0;  // loopLength 0: no loop
  uint8_t volume = 64;                   // default note volume, 0..64
  uint8_t panning = 128;                 // XM: 0 left .. 255 right
  int modTranspose = 0;                  // MOD: ProTracker note index = MIDI - modTranspose (0 = C-1)
  // XM volume envelope (empty: none), sustained at sustainPoint until the key is released,
  // then faded out by `fadeout` per tick (of 65536).
  std::vector<EnvelopePoint> envelope;
  int sustainPoint = -1;
  uint16_t fadeout = 0;
  uint8_t vibratoDepth = 0, vibratoRate = 0, vibratoSweep = 0;  // XM automatic vibrato
};

class Pattern {
 public:
  Pattern(int rows, int channels)
      : rows_(rows), channels_(channels), cells_(static_cast<size_t>(rows) * channels) {}
  int Rows() const { return rows_; }
  int Channels() const { return channels_; }
  Cell& At(int row, int channel) { return cells_[static_cast<size_t>(row) * channels_ + channel]; }
  const Cell& At(int row, int channel) const {
    return cells_[static_cast<size_t>(row) * channels_ + channel];
  }
  bool operator==(const Pattern& o) const;

 private:
  int rows_, channels_;
  std::vector<Cell> cells_;
};

struct Song {
  std::string title;
  int channels = 4;
  int speed = 6;  // ticks per row
  int bpm = 125;  // with 4 rows per beat and speed 6 this is the musical tempo
  std::vector<Instrument> instruments;
  std::vector<Pattern> patterns;
  std::vector<int> order;

  // Appends a pattern, reusing an identical one already in the song; returns its index.
  int AddPattern(const Pattern& p);
  double Seconds() const;
};

// The sample rate at which a MOD instrument must be rendered so that ProTracker note index
// (baseMidi - transpose) plays it at its own pitch (C-2, period 428, plays 8287.1 Hz).
double ModSampleRate(double baseMidi, int transpose);

}  // namespace ag::audio
