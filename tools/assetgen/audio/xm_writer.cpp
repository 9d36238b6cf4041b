/*
 * Writes a Song as a FastTracker 2 XM module. It checks channel, instrument, pattern and order
 * counts, then writes the header and a 256-entry order table, then each pattern packed cell by
 * cell, then each instrument with its volume envelope and one delta-coded 16-bit sample. LevelOf
 * is computed once per instrument up front. Its volumeFactor scales both the cell volumes in
 * PackPattern and the sample's default volume, and its gain scales the sample data, so loudness
 * set in the patterns stays matched to the rescaled samples. Every error path returns before
 * out.Save is called.
 */
#include <algorithm>
#include <cmath>

#include "audio/byte_writer.h"
#include "audio/module_writers.h"

namespace ag::audio {

namespace {

constexpr int kInstrumentHeaderSize = 263;
constexpr int kSampleHeaderSize = 40;

// XM note numbers: 1 is C-0 and C-4 (49) is middle C, MIDI 60.
int XmNote(int midi) {
  // MIDI 60 must become 49, so every MIDI note moves down by 11.
  return midi - 11;
}

std::vector<uint8_t> PackPattern(const Song& song, const Pattern& p, const std::vector<double>& volumeFactor,
                                 std::vector<std::string>& warnings) {
  std::vector<uint8_t> packed;
  for (int row = 0; row < p.Rows(); ++row) {
    for (int ch = 0; ch < p.Channels(); ++ch) {
      const Cell& c = p.At(row, ch);
      // A note of 0 leaves the note field empty. 97 is the XM key-off.
      int note = 0;
      if (c.note == kNoteOff) {
        note = 97;
      } else if (c.note != 0) {
        note = XmNote(c.note);
        // Out-of-range notes are folded by whole octaves. For example, MIDI 0 gives -11, which one
        // step of 12 raises to 1. A warning is pushed for every such cell.
        if (note < 1 || note > 96) {
          warnings.push_back(song.title + ": a note outside the XM range, moved by octaves");
          while (note < 1) note += 12;
          while (note > 96) note -= 12;
        }
      }
      int volume = 0;
      // A negative volume means the cell has none. The XM volume column sets volume 0..64 as
      // 0x10..0x50, so even volume 0 gives 0x10 and is still written. The factor belongs to the
      // instrument sounding on this channel (InstrumentPlaying gives a 1-based index, or 0 for
      // none). For example, 48 with factor 1.2 gives 58, or 0x4A, and results are capped at 64.
      if (c.volume >= 0) {
        const int playing = InstrumentPlaying(p, row, ch);
        const double factor = playing > 0 ? volumeFactor[static_cast<size_t>(playing) - 1] : 1.0;
        volume = 0x10 + static_cast<int>(std::min(64L, std::lround(c.volume * factor)));
      }
      // Packed cell: a byte with the high bit set, followed only by the fields its low bits flag.
      // An empty cell costs that one byte, 0x80.
      uint8_t mask = 0x80;
      if (note) mask |= 0x01;
      if (c.instrument) mask |= 0x02;
      if (volume) mask |= 0x04;
      // Effect type and parameter are always written together, even when one of them is zero.
      if (c.hasEffect && (c.effect || c.param)) mask |= 0x08 | 0x10;
      packed.push_back(mask);
      if (mask & 0x01) packed.push_back(static_cast<uint8_t>(note));
      if (mask & 0x02) packed.push_back(c.instrument);
      if (mask & 0x04) packed.push_back(static_cast<uint8_t>(volume));
      if (mask & 0x08) packed.push_back(c.effect);
      if (mask & 0x10) packed.push_back(c.param);
    }
  }
  return packed;
}

}  // namespace

bool WriteXm(const std::string& path, const Song& song, std::string& error,
             std::vector<std::string>& warnings) {
  if (song.channels < 2 || song.channels > 32 || song.channels % 2 != 0) {
    error = "an XM has an even number of channels from 2 to 32";
    return false;
  }
  if (song.instruments.size() > 128 || song.patterns.size() > 256 || song.order.empty() ||
      song.order.size() > 256) {
    error = "too many instruments, patterns or orders for an XM";
    return false;
  }
  std::vector<SampleLevel> levels;
  std::vector<double> volumeFactor;
  for (const Instrument& ins : song.instruments) {
    levels.push_back(LevelOf(ins));
    volumeFactor.push_back(levels.back().volumeFactor);
  }

  ByteWriter out;
  out.Text("Extended Module: ", 17);
  out.Text(song.title, 20);
  out.U8(0x1A);
  out.Text("Bramblefold assetgen", 20);
  // Format version 1.04, stored little-endian.
  out.U16le(0x0104);
  out.U32le(276);
  out.U16le(static_cast<unsigned>(song.order.size()));
  out.U16le(0);  // restart position
  out.U16le(static_cast<unsigned>(song.channels));
  out.U16le(static_cast<unsigned>(song.patterns.size()));
  out.U16le(static_cast<unsigned>(song.instruments.size()));
  out.U16le(1);  // linear frequency table
  out.U16le(static_cast<unsigned>(song.speed));
  out.U16le(static_cast<unsigned>(song.bpm));
  // The table always has 256 bytes; entries past the song's order are zero.
  for (size_t i = 0; i < 256; ++i) out.U8(i < song.order.size() ? static_cast<unsigned>(song.order[i]) : 0);

  for (const Pattern& p : song.patterns) {
    // The header declares one channel count for every pattern, so each pattern must match it.
    if (p.Channels() != song.channels || p.Rows() < 1 || p.Rows() > 256) {
      error = "a pattern does not match the song's channels or has a bad row count";
      return false;
    }
    const std::vector<uint8_t> packed = PackPattern(song, p, volumeFactor, warnings);
    // Pattern header: its length (9), packing type 0, the row count and the packed size.
    out.U32le(9);
    out.U8(0);
    out.U16le(static_cast<unsigned>(p.Rows()));
    out.U16le(static_cast<unsigned>(packed.size()));
    out.Append(packed);
  }

  for (size_t i = 0; i < song.instruments.size(); ++i) {
    const Instrument& ins = song.instruments[i];
    // The start is remembered so the header can be padded to exactly kInstrumentHeaderSize bytes
    // at the end.
    const size_t start = out.Size();
    out.U32le(kInstrumentHeaderSize);
    out.Text(ins.name, 22);
    out.U8(0);
    out.U16le(1);  // one sample
    out.U32le(kSampleHeaderSize);
    out.Zeros(96);  // every note plays sample 0
    // At most 12 envelope points fit. Extra points are dropped and unused slots are zero.
    const size_t points = std::min<size_t>(ins.envelope.size(), 12);
    for (size_t k = 0; k < 12; ++k) {
      out.U16le(k < points ? ins.envelope[k].tick : 0);
      out.U16le(k < points ? ins.envelope[k].value : 0);
    }
    out.Zeros(48);  // panning envelope
    out.U8(static_cast<unsigned>(points));
    out.U8(0);
    // A negative sustain point writes 0, and the sustain bit below stays clear.
    out.U8(static_cast<unsigned>(std::max(ins.sustainPoint, 0)));
    out.U8(0);
    out.U8(0);
    out.Zeros(3);
    // Bit 1 turns the volume envelope on and bit 2 turns sustain on. Sustain is only set when
    // there are points.
    unsigned envelopeType = points > 0 ? 1u : 0u;
    if (points > 0 && ins.sustainPoint >= 0) envelopeType |= 2u;
    out.U8(envelopeType);
    out.U8(0);
    out.U8(0);  // vibrato: sine
    out.U8(ins.vibratoSweep);
    out.U8(ins.vibratoDepth);
    out.U8(ins.vibratoRate);
    out.U16le(ins.fadeout);
    // Pads the remaining header bytes with zeros up to the fixed header size.
    out.Zeros(kInstrumentHeaderSize - (out.Size() - start));

    // The sample: tuned so that baseMidi sounds at `rate` (C-4 plays 8363 Hz untransposed).
    const double transpose = 12.0 * std::log2(ins.rate / 8363.0) + 60.0 - ins.baseMidi;
    // Semitones between where the sample sounds at C-4 and where it must sound. For example, rate
    // 16726 (twice 8363) with baseMidi 60 gives 12: relative note 12, finetune 0. Rate 8363 with
    // baseMidi 72 gives -12.
    const long relative = std::lround(transpose);
    // The leftover fraction in 1/128-semitone steps. For example, a transpose of 12.3 gives
    // relative 12 and finetune lround(38.4) = 38.
    const long finetune =
        std::clamp(std::lround((transpose - static_cast<double>(relative)) * 128.0), -128L, 127L);
    if (relative < -96 || relative > 95) {
      error = "sample " + ins.name + " cannot be tuned in an XM";
      return false;
    }
    const size_t length = ins.samples.size();
    // The loop is cut to fit inside the sample. A loopStart at or past the end gives length 0,
    // which writes loop start 0 and clears the loop bit.
    const size_t loopLength = std::min(ins.loopLength, length - std::min(ins.loopStart, length));
    // Lengths and loop points are in bytes, two per 16-bit sample.
    out.U32le(static_cast<uint32_t>(length * 2));
    out.U32le(static_cast<uint32_t>(loopLength > 0 ? ins.loopStart * 2 : 0));
    out.U32le(static_cast<uint32_t>(loopLength * 2));
    out.U8(static_cast<unsigned>(std::lround(ins.volume * levels[i].volumeFactor)));
    out.U8(static_cast<unsigned>(static_cast<uint8_t>(static_cast<int8_t>(finetune))));
    // Bit 0 marks a forward loop; 0x10 marks 16-bit sample data.
    out.U8((loopLength > 0 ? 0x01u : 0x00u) | 0x10u);
    out.U8(ins.panning);
    out.U8(static_cast<unsigned>(static_cast<uint8_t>(static_cast<int8_t>(relative))));
    out.U8(0);  // delta-coded samples
    out.Text(ins.name, 22);
    // 16-bit samples, each stored as its difference from the one before.
    int16_t previous = 0;
    for (const float s : ins.samples) {
      // The clamp keeps -32768 out, so the range is symmetric.
      const auto v =
          static_cast<int16_t>(std::clamp(std::lround(s * levels[i].gain * 32767.0), -32767L, 32767L));
      // Each value is stored as its difference from the one before, wrapped to 16 bits. Summing
      // with the same wrap gives back the original: 32767 followed by -32767 stores 2.
      out.U16le(static_cast<uint16_t>(static_cast<int16_t>(v - previous)));
      previous = v;
    }
  }
  return out.Save(path, error);
}

}  // namespace ag::audio
