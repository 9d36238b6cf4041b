// Interface sounds: short, soft and bright, so that hundreds of them in a session never tire.
#include <algorithm>
#include <cmath>

#include "audio/sound_effects.h"

namespace ag::audio {

namespace {

constexpr double kRate = kEffectRate;

Buffer Silence(double seconds) {
  return Buffer(static_cast<size_t>(seconds * kRate), 0.0f);
}

// A soft bell: a few near-harmonic partials with their own decays.
void AddBell(Buffer& out, double start, double hz, double gain, double decay) {
  const double partials[][3] = {{1.0, 1.0, 1.0}, {2.002, 0.35, 0.6}, {3.01, 0.12, 0.4}, {4.2, 0.05, 0.25}};
  const size_t from = static_cast<size_t>(start * kRate);
  for (size_t i = from; i < out.size(); ++i) {
    const double t = static_cast<double>(i - from) / kRate;
    double v = 0;
    for (const auto& p : partials) v += p[1] * std::sin(kTau * hz * p[0] * t) * ExpDecay(t, decay * p[2]);
    out[i] = static_cast<float>(out[i] + gain * v * SmoothRise(t, 0.002));
  }
}

}  // namespace

Buffer MakeHoverBlip() {
  Buffer b = Silence(0.09);
  Phase p1, p2;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // A quick upward glide makes the blip feel like an invitation.
    const double hz = 1046.5 * (1.0 + 0.12 * (1.0 - std::exp(-t / 0.012)));
    const double env = SmoothRise(t, 0.003) * ExpDecay(t, 0.022);
    const double v =
        SineWave(p1.Step(hz, kRate)) + 0.22 * SineWave(p2.Step(hz * 2.003, kRate)) * ExpDecay(t, 0.01);
    b[i] = static_cast<float>(v * env);
  }
  Finish(b);
  return b;
}

Buffer MakeClick() {
  Buffer b = Silence(0.08);
  Rng rng(11);
  Biquad tick;
  tick.Set(Biquad::Kind::BandPass, 3800, 1.4, kRate);
  Phase body, ring;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double hz = 520.0 + 180.0 * std::exp(-t / 0.01);
    const double tock = SineWave(body.Step(hz, kRate)) * ExpDecay(t, 0.016);
    const double glass = 0.35 * SineWave(ring.Step(1568.0, kRate)) * ExpDecay(t, 0.012);
    const double noise = tick.Run(static_cast<float>(rng.Bipolar())) * ExpDecay(t, 0.003) * 2.5;
    b[i] = static_cast<float>((tock + glass + noise) * SmoothRise(t, 0.0008));
  }
  Finish(b);
  return b;
}

Buffer MakeTestChime() {
  Buffer b = Silence(1.1);
  AddBell(b, 0.00, NoteHz(79), 0.8, 0.30);  // G5
  AddBell(b, 0.13, NoteHz(84), 0.8, 0.30);  // C6
  AddBell(b, 0.26, NoteHz(88), 0.9, 0.45);  // E6
  const Buffer wet = Reverb(b, kRate, 0.5, 0.5, 0.0);
  for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<float>(b[i] + 0.5 * wet[i]);
  Finish(b, 0.0005, 0.15);
  return b;
}

Buffer MakeSpark() {
  Buffer b = Silence(0.5);
  Rng rng(23);
  // Crackle: sparse impulses, each ringing a short resonance at its own pitch.
  for (int k = 0; k < 46; ++k) {
    const double at = 0.25 * std::pow(rng.Uniform(), 1.8);
    const double hz = 1800.0 + 4500.0 * rng.Uniform();
    const double amp = (0.4 + 0.6 * rng.Uniform()) * ExpDecay(at, 0.12);
    const size_t from = static_cast<size_t>(at * kRate);
    for (size_t i = from; i < std::min(b.size(), from + static_cast<size_t>(0.012 * kRate)); ++i) {
      const double t = static_cast<double>(i - from) / kRate;
      b[i] = static_cast<float>(b[i] + amp * std::sin(kTau * hz * t) * ExpDecay(t, 0.0018));
    }
  }
  // The zap: a buzzy sweep up and back through a resonant band.
  Svf zapFilter;
  Phase zap;
  Biquad hiss;
  hiss.Set(Biquad::Kind::HighPass, 5000, 0.7, kRate);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double sweep =
        t < 0.05 ? 250.0 * std::pow(10.0, t / 0.05) : 2500.0 - 1500.0 * (1.0 - std::exp(-(t - 0.05) / 0.08));
    const double osc = SawWave(zap.Step(sweep * 0.5, kRate), sweep * 0.5 / kRate);
    const auto f = zapFilter.Run(osc, sweep * 2.0, 6.0, kRate);
    const double z = f.band * 0.5 * SmoothRise(t, 0.002) * ExpDecay(t, 0.09);
    // Sizzle chopped at a mains-like rate.
    const double gate = 0.5 + 0.5 * std::sin(kTau * 120.0 * t);
    const double s = hiss.Run(static_cast<float>(rng.Bipolar())) * 0.35 * gate * ExpDecay(t, 0.1);
    b[i] = static_cast<float>(b[i] + z + s);
  }
  const Buffer wet = Reverb(b, kRate, 0.3, 0.6, 0.0);
  for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<float>(b[i] + 0.35 * wet[i]);
  Finish(b, 0.0005, 0.06, 2.5);
  return b;
}

Buffer MakeHumLoop() {
  // Every component repeats a whole number of times in the loop: frequencies are multiples
  // of 1 / loop length, and the crackle envelope wraps round. The loop therefore runs into
  // its own start without a seam; rotating it to an upward zero crossing makes the start
  // and end meet at zero with the same slope.
  constexpr int kLength = 35280;        // 0.8 s
  const double base = kRate / kLength;  // 1.25 Hz
  Buffer b(kLength, 0.0f);
  Rng rng(37);
  auto snap = [&](double hz) { return std::round(hz / base) * base; };

  // The hum: 110 Hz with a buzzy but rounded harmonic series.
  const double hum = snap(110.0);
  std::vector<double> phases;
  for (int k = 1; k <= 28; ++k) phases.push_back(rng.Uniform());
  // A sizzle of high partials.
  struct Partial {
    double hz, phase, amp;
  };
  std::vector<Partial> sizzle;
  for (int k = 0; k < 70; ++k)
    sizzle.push_back({snap(2600.0 + 4200.0 * rng.Uniform()), rng.Uniform(), 0.02 + 0.02 * rng.Uniform()});
  // Crackle pops, placed round the loop.
  struct Pop {
    double at, amp;
  };
  std::vector<Pop> pops;
  for (int k = 0; k < 15; ++k) pops.push_back({rng.Uniform() * kLength / kRate, 0.5 + 0.5 * rng.Uniform()});
  const double loopSeconds = kLength / kRate;

  for (int i = 0; i < kLength; ++i) {
    const double t = i / kRate;
    double h = 0;
    for (int k = 1; k <= 28; ++k) {
      const double amp = std::pow(static_cast<double>(k), -1.1) * (k % 2 == 0 ? 0.7 : 1.0);
      h += amp * std::sin(kTau * (hum * k * t + phases[k - 1]));
    }
    // Flutter (30 Hz) and a slow swell (2.5 Hz), both whole numbers of cycles per loop.
    const double flutter =
        1.0 + 0.22 * std::sin(kTau * snap(30.0) * t) + 0.12 * std::sin(kTau * snap(2.5) * t);
    double crackle = 0;
    for (const Pop& p : pops) {
      double d = t - p.at;
      d -= std::floor(d / loopSeconds) * loopSeconds;  // time since the pop, wrapping round
      crackle += p.amp * std::exp(-d / 0.012);
    }
    double s = 0;
    for (const Partial& p : sizzle) s += p.amp * std::sin(kTau * (p.hz * t + p.phase));
    b[i] = static_cast<float>(0.3 * h * flutter + s * (0.2 + 2.2 * crackle));
  }
  // Mean only: a filter would break the loop.
  double mean = 0;
  for (const float v : b) mean += v;
  mean /= kLength;
  for (float& v : b) v = static_cast<float>(v - mean);
  // Rotate so the loop starts at the upward zero crossing with the gentlest slope.
  int best = 0;
  double bestSlope = 1e9;
  for (int i = 0; i < kLength; ++i) {
    const float a = b[(i + kLength - 1) % kLength], c = b[i];
    if (a < 0 && c >= 0) {
      const double slope = c - a;
      if (slope < bestSlope) {
        bestSlope = slope;
        best = i;
      }
    }
  }
  std::rotate(b.begin(), b.begin() + best, b.end());
  ScaleToPeak(b, kEffectPeakDb);
  return b;
}

}  // namespace ag::audio
