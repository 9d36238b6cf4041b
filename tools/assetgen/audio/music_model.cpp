/*
 * Pattern comparison, pattern reuse, song length and MOD rendering rates for the
 * format-independent song model.
 */
#include "audio/music_model.h"

#include <cmath>

namespace ag::audio {

bool Pattern::operator==(const Pattern& o) const {
  if (rows_ != o.rows_ || channels_ != o.channels_) return false;
  for (size_t i = 0; i < cells_.size(); ++i) {
    const Cell& a = cells_[i];
    const Cell& b = o.cells_[i];
    // Effect and param count only when hasEffect is set, so cells differing just in unused effect
    // fields compare equal.
    if (a.note != b.note || a.instrument != b.instrument || a.volume != b.volume ||
        a.hasEffect != b.hasEffect || (a.hasEffect && (a.effect != b.effect || a.param != b.param))) {
      return false;
    }
  }
  return true;
}

int Song::AddPattern(const Pattern& p) {
  for (size_t i = 0; i < patterns.size(); ++i) {
    if (patterns[i] == p) return static_cast<int>(i);
  }
  patterns.push_back(p);
  return static_cast<int>(patterns.size()) - 1;
}

double Song::Seconds() const {
  double rows = 0;
  for (const int i : order) rows += patterns[i].Rows();
  // One tick lasts 2.5/bpm seconds: 64 rows at speed 6 and 125 BPM take 7.68 s.
  return rows * speed * 2.5 / bpm;
}

double ModSampleRate(double baseMidi, int transpose) {
  constexpr double kC2Rate = 7093789.2 / (2.0 * 428.0);  // PAL Amiga clock
  // kC2Rate is about 8287.1 Hz; baseMidi 76 with transpose 52 gives exponent 1, about 16574 Hz.
  return kC2Rate * std::pow(2.0, (baseMidi - transpose - 12.0) / 12.0);
}

}  // namespace ag::audio
