/*
 * Writes a Song as a 4-channel ProTracker "M.K." module: a 20-byte title, 31 sample headers, the
 * order table and tag, then every pattern from 0 up to the highest one the order names, and last
 * the 8-bit sample data in instrument order. LevelOf scales each sample to full scale, and its
 * volume factor then lowers the header volume and every set-volume effect of that sample, with
 * InstrumentPlaying finding whose factor applies to a cell. Notes reach the period table through
 * each instrument's modTranspose, and speed and tempo are planted in free effect slots of the
 * first pattern played.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "audio/byte_writer.h"
#include "audio/module_writers.h"

namespace ag::audio {

namespace {

// ProTracker periods, finetune 0, C-1 to B-3.
constexpr int kPeriods[36] = {856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
                              428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
                              214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113};

// Octave numbering makes MIDI 60 read "C4" and 61 "C#4"; used only in range warnings.
std::string NoteText(int midi) {
  static const char* names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  return std::string(names[midi % 12]) + std::to_string(midi / 12 - 1);
}

}  // namespace

// A sample peaking at 0.5 gets gain 1.998 and volume factor 0.5, so it is stored near full scale
// and played at half volume; one peaking at 2.0 is scaled down by 0.4995 with factor 1; a silent
// one keeps the defaults {1, 1}.
SampleLevel LevelOf(const Instrument& instrument) {
  const double peak = Peak(instrument.samples);
  if (peak <= 0) return {};
  // Full scale in the file; a sample that peaks below full scale plays at lower volumes.
  return {0.999 / peak, std::min(1.0, peak)};
}

// Scans upward only within this pattern, so a channel whose instrument was set in an earlier
// pattern yields 0 here.
int InstrumentPlaying(const Pattern& pattern, int row, int channel) {
  for (int r = row; r >= 0; --r) {
    if (pattern.At(r, channel).instrument != 0) return pattern.At(r, channel).instrument;
  }
  return 0;
}

bool WriteMod(const std::string& path, const Song& song, std::string& error,
              std::vector<std::string>& warnings) {
  if (song.channels != 4) {
    error = "a MOD has 4 channels";
    return false;
  }
  // An empty order is refused as well, since the pattern loop reads song.order[0].
  if (song.instruments.size() > 31 || song.patterns.size() > 64 || song.order.empty() ||
      song.order.size() > 128) {
    error = "too many instruments, patterns or orders for a MOD";
    return false;
  }
  // Holds one entry per song instrument, in instrument order, so a 1-based instrument number minus
  // one indexes it.
  std::vector<double> volumeFactor;
  ByteWriter out;
  out.Text(song.title, 20);
  std::vector<std::vector<int8_t>> data;
  // Always 31 header slots; those past the song's instruments get a blank header with a one-word
  // loop.
  for (size_t i = 0; i < 31; ++i) {
    if (i >= song.instruments.size()) {
      out.Zeros(22);
      out.U16be(0);
      out.U8(0);
      out.U8(0);
      out.U16be(0);
      out.U16be(1);
      continue;
    }
    const Instrument& ins = song.instruments[i];
    const SampleLevel level = LevelOf(ins);
    volumeFactor.push_back(level.volumeFactor);
    // Pads an odd sample count with one zero byte, since lengths and loop points are stored in
    // 16-bit words.
    std::vector<int8_t> pcm(ins.samples.size() + (ins.samples.size() & 1), 0);
    for (size_t k = 0; k < ins.samples.size(); ++k) {
      // Clamped to ±127, so -128 is never written.
      pcm[k] = static_cast<int8_t>(std::clamp(std::lround(ins.samples[k] * level.gain * 127.0), -127L, 127L));
    }
    // Loop points are rounded down to even byte offsets to fit the word units.
    size_t loopStart = ins.loopStart & ~static_cast<size_t>(1);
    size_t loopLength = ins.loopLength & ~static_cast<size_t>(1);
    if (loopLength == 0) {
      // One-shot samples repeat their first word forever: keep it silent.
      if (pcm.size() >= 2) pcm[0] = pcm[1] = 0;
      loopStart = 0;
      loopLength = 2;
    }
    // The length field is 16 bits of words, so at most 0xFFFF words (131070 bytes) fit.
    if (pcm.size() / 2 > 0xFFFF || loopStart + loopLength > pcm.size()) {
      error = "sample " + ins.name + " is too long for a MOD or its loop runs past its end";
      return false;
    }
    out.Text(ins.name, 22);
    out.U16be(static_cast<unsigned>(pcm.size() / 2));
    out.U8(0);  // finetune: samples are rendered in tune
    // A default volume of 64 on a sample with factor 0.5 is stored as 32.
    out.U8(static_cast<unsigned>(std::lround(ins.volume * level.volumeFactor)));
    out.U16be(static_cast<unsigned>(loopStart / 2));
    out.U16be(static_cast<unsigned>(loopLength / 2));
    data.push_back(std::move(pcm));
  }
  int highest = 0;
  // Only patterns 0..highest are written; patterns after the highest ordered one are dropped, and
  // every index up to it must exist in song.patterns.
  for (const int p : song.order) highest = std::max(highest, p);
  out.U8(static_cast<unsigned>(song.order.size()));
  out.U8(127);
  for (size_t i = 0; i < 128; ++i) out.U8(i < song.order.size() ? static_cast<unsigned>(song.order[i]) : 0);
  out.Text("M.K.", 4);

  for (int p = 0; p <= highest; ++p) {
    // Copied so the speed and tempo cells added below change only the file, not the song.
    Pattern pattern = song.patterns[static_cast<size_t>(p)];
    if (pattern.Rows() != 64) {
      error = "MOD patterns have 64 rows";
      return false;
    }
    if (p == song.order[0]) {
      // Speed and tempo go on the first row of the first pattern played, in free slots.
      std::vector<std::pair<uint8_t, uint8_t>> settings;
      if (song.speed != 6) settings.emplace_back(kFxSpeed, static_cast<uint8_t>(song.speed));
      // Settings are taken from the back, so tempo goes in the first free channel and speed in the
      // next.
      if (song.bpm != 125) settings.emplace_back(kFxSpeed, static_cast<uint8_t>(song.bpm));
      for (int ch = 0; ch < 4 && !settings.empty(); ++ch) {
        Cell& c = pattern.At(0, ch);
        // Cells with a volume or a note-off are skipped because they need the effect column for a
        // set-volume.
        if (c.hasEffect || c.volume >= 0 || c.note == kNoteOff) continue;
        c.hasEffect = true;
        c.effect = settings.back().first;
        c.param = settings.back().second;
        settings.pop_back();
      }
      if (!settings.empty()) {
        error = "no free effect slot for the song's speed on the first row";
        return false;
      }
    }
    for (int row = 0; row < 64; ++row) {
      for (int ch = 0; ch < 4; ++ch) {
        const Cell& c = pattern.At(row, ch);
        unsigned period = 0, effect = 0, param = 0;
        const unsigned sample = c.instrument;
        if (c.note != 0 && c.note != kNoteOff) {
          // Night Circuit's lead has transpose 52, so E5 (MIDI 76) gives index 24 and period 214,
          // half of C-2's 428, one octave up.
          const int transpose = sample > 0 ? song.instruments[sample - 1].modTranspose : 0;
          int index = c.note - transpose;
          // With transpose 52, MIDI 90 gives index 38, moved down one octave to 26.
          if (index < 0 || index > 35) {
            warnings.push_back(song.title + ": " + NoteText(c.note) +
                               " outside the MOD range, moved by octaves");
            while (index < 0) index += 12;
            while (index > 35) index -= 12;
          }
          period = static_cast<unsigned>(kPeriods[index]);
        }
        const bool wantsVolume = c.volume >= 0 || c.note == kNoteOff;
        // Only one effect fits a MOD cell, so an explicit effect wins over the cell's volume.
        if (wantsVolume && c.hasEffect) {
          warnings.push_back(song.title + ": a volume and an effect share a cell; the effect is kept");
        }
        if (c.hasEffect) {
          effect = c.effect;
          param = c.param;
        } else if (c.note == kNoteOff) {
          effect = kFxSetVolume;
          param = 0;
        } else if (c.volume >= 0) {
          // Volumes follow the sample's level (see LevelOf).
          const int playing = InstrumentPlaying(pattern, row, ch);
          const double factor = playing > 0 ? volumeFactor[static_cast<size_t>(playing) - 1] : 1.0;
          effect = kFxSetVolume;
          // A cell volume of 40 on an instrument with factor 0.5 becomes 20; results are capped at
          // 64.
          param = static_cast<unsigned>(std::min(64L, std::lround(c.volume * factor)));
        }
        // Each cell is four bytes: the sample number's high nibble with the 12-bit period, then
        // its low nibble with the effect number, then the parameter.
        out.U8((sample & 0xF0) | ((period >> 8) & 0x0F));
        out.U8(period & 0xFF);
        out.U8(((sample & 0x0F) << 4) | (effect & 0x0F));
        out.U8(param & 0xFF);
      }
    }
  }
  // Sample data follows all patterns in instrument order; blank slots add no bytes.
  for (const auto& pcm : data) {
    for (const int8_t s : pcm) out.U8(static_cast<uint8_t>(s));
  }
  return out.Save(path, error);
}

}  // namespace ag::audio
