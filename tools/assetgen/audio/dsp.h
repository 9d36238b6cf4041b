// Small synthesis toolkit for the generated sounds and the tracker instruments: a seeded
// noise source, band-limited oscillators, envelopes, filters, a compact reverb and the
// level helpers every generated sample goes through. Signals are float buffers in -1..1 at a
// sample rate the caller chooses; times are in seconds, frequencies in Hz.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace ag::audio {

using Buffer = std::vector<float>;

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTau = 2.0 * kPi;

// Frequency of a MIDI note number (69 = A4 = 440 Hz); fractional notes bend.
inline double NoteHz(double midi) {
  return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}
inline double DbToGain(double db) {
  return std::pow(10.0, db / 20.0);
}

// Deterministic noise and random choices: the generator writes the same files on every run.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  uint64_t Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
  }
  double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
  double Bipolar() { return Uniform() * 2.0 - 1.0; }                                           // [-1, 1)
  int Below(int n) { return static_cast<int>(Uniform() * n); }

 private:
  uint64_t state_;
};

// Band-limited oscillators driven by a phase in cycles (0..1) and the phase step per sample.
double PolyBlep(double phase, double step);
double SawWave(double phase, double step);
double SquareWave(double phase, double step, double width = 0.5);
inline double SineWave(double phase) {
  return std::sin(kTau * phase);
}
double TriangleWave(double phase);

// A running oscillator: advance by frequency each sample.
struct Phase {
  double value = 0;
  double Step(double hz, double rate) {
    const double step = hz / rate;
    const double out = value;
    value += step;
    value -= std::floor(value);
    return out;
  }
};

// Envelopes of time t (seconds).
double AdsrAt(double t, double attack, double decay, double sustain, double release, double noteLength);
inline double ExpDecay(double t, double timeConstant) {
  return t < 0 ? 0.0 : std::exp(-t / timeConstant);
}
// 0 at t <= 0 rising to 1 at t >= length along a smooth (raised-cosine) curve.
double SmoothRise(double t, double length);

// RBJ biquad (transposed direct form II).
class Biquad {
 public:
  enum class Kind { LowPass, HighPass, BandPass, Peak };
  void Set(Kind kind, double hz, double q, double rate, double gainDb = 0.0);
  float Run(float x) {
    const double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return static_cast<float>(y);
  }
  void Reset() { z1_ = z2_ = 0; }

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

// Chamberlin state-variable filter with a cutoff that may change every sample.
class Svf {
 public:
  struct Out {
    double low, band, high;
  };
  Out Run(double x, double hz, double q, double rate);

 private:
  double low_ = 0, band_ = 0;
};

// One-pole smoothing low-pass, cheap enough for per-sample parameter glides.
class OnePole {
 public:
  double Run(double x, double hz, double rate) {
    const double a = 1.0 - std::exp(-kTau * hz / rate);
    y_ += a * (x - y_);
    return y_;
  }

 private:
  double y_ = 0;
};

// A small stereo-free plate: parallel combs into series all-passes (Schroeder/Freeverb
// style). Returns the wet signal only, as long as the input plus `tail` seconds.
Buffer Reverb(const Buffer& in, double rate, double roomSize, double damping, double tail);

// Level and cleanliness: every file the generator writes goes through these.
void RemoveDc(Buffer& b, double rate, double cutoffHz = 12.0);
double Peak(const Buffer& b);
double Rms(const Buffer& b);
void ScaleToPeak(Buffer& b, double peakDb);
void FadeIn(Buffer& b, double rate, double seconds);
void FadeOut(Buffer& b, double rate, double seconds);
// Mixes src into dst starting at sample `at`, growing dst when needed.
void MixInto(Buffer& dst, const Buffer& src, size_t at, double gain = 1.0);
// Feed-forward compressor (peak follower): levels above thresholdDb (relative to full scale)
// are reduced by `ratio`. Used before the final peak scaling to even out loudness.
void Compress(Buffer& b, double rate, double thresholdDb, double ratio, double attack = 0.002,
              double release = 0.1);
// Soft saturation for warmth; keeps |x| < 1.
inline double SoftClip(double x) {
  return std::tanh(x);
}

}  // namespace ag::audio
