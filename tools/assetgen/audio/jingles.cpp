// The two rewards: a fanfare with a small crowd for a top-three place, and a short
// triumphant jingle for a won round.
#include <algorithm>
#include <cmath>

#include "audio/sound_effects.h"

namespace ag::audio {

namespace {

constexpr double kRate = kEffectRate;

Buffer Silence(double seconds) {
  return Buffer(static_cast<size_t>(seconds * kRate), 0.0f);
}

// A brassy synth note: two detuned saws, a filter that opens with the attack, light vibrato.
void AddBrass(Buffer& out, double start, double length, double midi, double gain) {
  Phase a, c, vib;
  Svf filter;
  const double hz = NoteHz(midi);
  const size_t from = static_cast<size_t>(start * kRate);
  const size_t to = std::min(out.size(), from + static_cast<size_t>((length + 0.25) * kRate));
  for (size_t i = from; i < to; ++i) {
    const double t = static_cast<double>(i - from) / kRate;
    const double v = 1.0 + 0.004 * SineWave(vib.Step(5.5, kRate)) * SmoothRise(t, 0.25);
    const double osc =
        SawWave(a.Step(hz * v, kRate), hz / kRate) + SawWave(c.Step(hz * v * 1.005, kRate), hz / kRate);
    const double env = AdsrAt(t, 0.02, 0.15, 0.75, 0.2, length);
    const auto f = filter.Run(osc, 500.0 + 4200.0 * env, 1.1, kRate);
    out[i] = static_cast<float>(out[i] + gain * f.low * env);
  }
}

// index: depth of the bell's inharmonic shimmer (FM), kept low for high notes.
void AddBell(Buffer& out, double start, double midi, double gain, double decay, double index) {
  const double hz = NoteHz(midi);
  const size_t from = static_cast<size_t>(start * kRate);
  for (size_t i = from; i < out.size(); ++i) {
    const double t = static_cast<double>(i - from) / kRate;
    const double v =
        std::sin(kTau * hz * t + index * std::sin(kTau * hz * 3.5 * t) * ExpDecay(t, decay * 0.3));
    out[i] = static_cast<float>(out[i] + gain * v * ExpDecay(t, decay) * SmoothRise(t, 0.001));
  }
}

void AddReverb(Buffer& b, double room, double damping, double mix) {
  const Buffer wet = Reverb(b, kRate, room, damping, 0.0);
  for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<float>(b[i] + mix * wet[i]);
}

}  // namespace

Buffer MakeCheer() {
  Buffer b = Silence(2.6);
  // Fanfare: a rising call into a held C major chord.
  AddBrass(b, 0.00, 0.09, 67, 0.22);
  AddBrass(b, 0.10, 0.09, 72, 0.22);
  AddBrass(b, 0.20, 0.09, 76, 0.22);
  for (const int n : {72, 76, 79, 84}) AddBrass(b, 0.30, 1.5, n, 0.16);
  AddBrass(b, 0.30, 1.5, 48, 0.2);
  for (int k = 0; k < 6; ++k) AddBell(b, 0.32 + 0.07 * k, 84 + (k % 3) * 4, 0.07, 0.25, 0.8);

  // The crowd: many breathy voices (noise through two vowel formants) swelling in.
  Rng rng(101);
  for (int v = 0; v < 36; ++v) {
    const double onset = 0.25 + 0.35 * rng.Uniform();
    const double length = 0.9 + 0.9 * rng.Uniform();
    const bool open = rng.Uniform() < 0.5;  // "ah" or "eh"
    Biquad f1, f2;
    f1.Set(Biquad::Kind::BandPass, (open ? 750.0 : 520.0) * (0.9 + 0.2 * rng.Uniform()), 5.0, kRate);
    f2.Set(Biquad::Kind::BandPass, (open ? 1200.0 : 1850.0) * (0.9 + 0.2 * rng.Uniform()), 6.0, kRate);
    const double gain = 0.5 + 0.5 * rng.Uniform();
    const size_t from = static_cast<size_t>(onset * kRate);
    for (size_t i = from; i < b.size(); ++i) {
      const double t = static_cast<double>(i - from) / kRate;
      const double env = AdsrAt(t, 0.15, 0.3, 0.7, 0.5, length);
      if (env <= 0 && t > length) break;
      const auto x = static_cast<float>(rng.Bipolar());
      b[i] = static_cast<float>(b[i] + gain * 0.05 * env * (f1.Run(x) + 0.6 * f2.Run(x)));
    }
  }
  // Claps.
  Biquad clapBand;
  clapBand.Set(Biquad::Kind::BandPass, 1400, 1.0, kRate);
  for (int k = 0; k < 40; ++k) {
    const double at = 0.3 + 1.7 * rng.Uniform();
    const size_t from = static_cast<size_t>(at * kRate);
    const double gain = 0.05 + 0.08 * rng.Uniform();
    for (size_t i = from; i < std::min(b.size(), from + static_cast<size_t>(0.03 * kRate)); ++i) {
      const double t = static_cast<double>(i - from) / kRate;
      b[i] = static_cast<float>(b[i] + gain * clapBand.Run(static_cast<float>(rng.Bipolar())) *
                                           ExpDecay(t, 0.006) * 3.0);
    }
  }
  AddReverb(b, 0.7, 0.4, 0.5);
  Finish(b, 0.001, 0.6, 3.0);
  return b;
}

Buffer MakeRoundWon() {
  Buffer b = Silence(2.4);
  // G4 C5 E5 | G5 . E5 | C6 held over a full chord, with a bell doubling.
  struct Note {
    double at, length;
    int midi;
  };
  const Note tune[] = {{0.00, 0.08, 67}, {0.09, 0.08, 72}, {0.18, 0.08, 76},
                       {0.27, 0.20, 79}, {0.48, 0.09, 76}, {0.58, 1.00, 84}};
  for (const Note& n : tune) {
    AddBrass(b, n.at, n.length, n.midi, 0.25);
    AddBell(b, n.at, n.midi + 12, 0.08, 0.2, 0.8);
  }
  for (const int n : {60, 64, 67, 74}) AddBrass(b, 0.58, 1.0, n, 0.12);
  AddBrass(b, 0.58, 1.0, 36, 0.22);
  // Shimmer on top.
  for (int k = 0; k < 8; ++k) AddBell(b, 0.62 + 0.06 * k, 91 + ((k * 7) % 12 < 6 ? 0 : 5), 0.05, 0.3, 0.4);
  AddReverb(b, 0.75, 0.35, 0.6);
  Finish(b, 0.001, 0.5, 3.0);
  return b;
}

}  // namespace ag::audio
