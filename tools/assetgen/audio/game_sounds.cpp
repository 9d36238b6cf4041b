// Sounds of play: bounces and pops that come often stay short and round; the line breaking
// is the one harsh sound, so that losing a life is heard at once.
#include <algorithm>
#include <cmath>

#include "audio/sound_effects.h"

namespace ag::audio {

namespace {

// Every effect here is built at this one rate, and Silence and AddReverb use it as well.
constexpr double kRate = kEffectRate;

// Fixes each effect's length in samples, truncated, and the loops below run over exactly that many
// samples.
Buffer Silence(double seconds) {
  return Buffer(static_cast<size_t>(seconds * kRate), 0.0f);
}

// Reverb is asked for no tail, so the wet buffer is exactly as long as b and any echo past the end
// is dropped. mix sets the wet share.
void AddReverb(Buffer& b, double room, double damping, double mix) {
  const Buffer wet = Reverb(b, kRate, room, damping, 0.0);
  for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<float>(b[i] + mix * wet[i]);
}

}  // namespace

// The thump glides from 135 Hz down toward 45 Hz. Meanwhile the noise burst's low-pass closes from
// 6900 Hz toward 400 Hz.
Buffer MakeBallExplosion() {
  Buffer b = Silence(0.85);
  Rng rng(51);
  Svf burst;
  Phase thump;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double hz = 45.0 + 90.0 * std::exp(-t / 0.03);
    const double low = SineWave(thump.Step(hz, kRate)) * ExpDecay(t, 0.12) * SmoothRise(t, 0.002);
    const double cutoff = 400.0 + 6500.0 * std::exp(-t / 0.09);
    const auto f = burst.Run(rng.Bipolar(), cutoff, 0.9, kRate);
    const double noise = f.low * ExpDecay(t, 0.16) * SmoothRise(t, 0.001);
    b[i] = static_cast<float>(0.9 * low + 0.8 * noise);
  }
  // Glitter: a scatter of pentatonic pings, the reward in the explosion.
  const int notes[] = {91, 93, 96, 98, 100, 103};
  // The nine pings draw from the same rng after the main loop has used it once per sample. Their
  // times (0.02 to 0.18 s) and notes therefore depend on the buffer length, and changing the
  // length changes them.
  for (int k = 0; k < 9; ++k) {
    const double at = 0.02 + 0.16 * rng.Uniform();
    const double hz = NoteHz(notes[rng.Below(6)]);
    const size_t from = static_cast<size_t>(at * kRate);
    for (size_t i = from; i < b.size(); ++i) {
      const double t = static_cast<double>(i - from) / kRate;
      b[i] = static_cast<float>(b[i] + 0.16 * std::sin(kTau * hz * t) * ExpDecay(t, 0.07));
    }
  }
  AddReverb(b, 0.55, 0.5, 0.6);
  Finish(b, 0.0005, 0.2, 2.0);
  return b;
}

// Pitch drops from 430 Hz toward 250 Hz within a few tens of milliseconds, and a noise click
// decaying in 0.8 ms marks the hit.
Buffer MakeBounce() {
  Buffer b = Silence(0.13);
  Rng rng(61);
  Phase p;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double hz = 250.0 + 180.0 * std::exp(-t / 0.012);
    const double phase = p.Step(hz, kRate);
    const double tone = 0.8 * SineWave(phase) + 0.2 * TriangleWave(phase);
    const double click = rng.Bipolar() * ExpDecay(t, 0.0008) * 0.4;
    b[i] = static_cast<float>((tone * ExpDecay(t, 0.035) + click) * SmoothRise(t, 0.001));
  }
  Finish(b, 0.0005, 0.02);
  return b;
}

Buffer MakeLineBroken() {
  Buffer b = Silence(0.95);
  Rng rng(71);
  Phase zap, sub;
  Svf tone;
  Biquad crackleBand;
  crackleBand.Set(Biquad::Kind::BandPass, 2200, 1.2, kRate);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // A power-down: a buzzing fall from 880 Hz to 90 Hz, darker as it falls.
    const double hz = 90.0 + 790.0 * std::exp(-t / 0.16);
    // The square runs an octave below the saw. Each oscillator gets its own step, so its PolyBLEP
    // matches its own frequency.
    const double saw = SawWave(zap.Step(hz, kRate), hz / kRate) +
                       0.6 * SquareWave(sub.Step(hz * 0.5, kRate), hz * 0.5 / kRate);
    // The low-pass starts at 3600 Hz and closes toward 600 Hz, and SoftClip then drives its output
    // into a buzz.
    const auto f = tone.Run(saw, 600.0 + 3000.0 * std::exp(-t / 0.2), 2.0, kRate);
    const double body = SoftClip(2.2 * f.low) * ExpDecay(t, 0.3) * SmoothRise(t, 0.003);
    // Broken-wire crackle, chopped.
    const double gate = rng.Uniform() < 0.3 ? 1.0 : 0.15;
    // About 30 % of samples pass at full level and the rest at 0.15, which chops the band-passed
    // noise into crackle.
    const double crackle =
        crackleBand.Run(static_cast<float>(rng.Bipolar())) * gate * ExpDecay(t, 0.15) * 1.6;
    b[i] = static_cast<float>(0.7 * body + crackle);
  }
  AddReverb(b, 0.5, 0.6, 0.45);
  Finish(b, 0.0005, 0.2, 2.0);
  return b;
}

Buffer MakeLineSet() {
  Buffer b = Silence(0.4);
  Rng rng(81);
  // Two quick rising tones (B5, E6) with a metallic edge, then a short shimmer.
  const double starts[] = {0.0, 0.045};
  const double pitches[] = {NoteHz(83), NoteHz(88)};
  // The second tone starts 45 ms later and rings longer, 0.12 s against 0.05 s.
  for (int n = 0; n < 2; ++n) {
    Phase car, mod;
    const size_t from = static_cast<size_t>(starts[n] * kRate);
    for (size_t i = from; i < b.size(); ++i) {
      const double t = static_cast<double>(i - from) / kRate;
      const double m = SineWave(mod.Step(pitches[n] * 3.5, kRate)) * 1.2 * ExpDecay(t, 0.03);
      // Adding the modulator straight to the carrier's phase gives phase modulation, and Step then
      // wraps the value back into 0..1.
      car.value += m * 0.02;
      const double v = SineWave(car.Step(pitches[n], kRate)) * ExpDecay(t, n == 0 ? 0.05 : 0.12);
      b[i] = static_cast<float>(b[i] + 0.6 * v * SmoothRise(t, 0.001));
    }
  }
  Biquad click;
  click.Set(Biquad::Kind::HighPass, 3000, 0.7, kRate);
  // A 10 ms burst of high-passed noise over the start adds the click. These are the rng's only
  // draws in this sound.
  for (size_t i = 0; i < static_cast<size_t>(0.01 * kRate); ++i) {
    const double t = static_cast<double>(i) / kRate;
    b[i] = static_cast<float>(b[i] + 0.5 * click.Run(static_cast<float>(rng.Bipolar())) * ExpDecay(t, 0.002));
  }
  AddReverb(b, 0.4, 0.4, 0.4);
  Finish(b, 0.0005, 0.08);
  return b;
}

Buffer MakeRoundStart() {
  Buffer b = Silence(1.1);
  Rng rng(91);
  // A whoosh rising into a bright three-note call (C5, G5, C6).
  Svf whoosh;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Band-pass sweep from 300 Hz up to 3600 Hz (300 * 12) over 0.45 s, held at 3600 Hz
    // afterwards.
    const double hz = 300.0 * std::pow(12.0, std::min(t / 0.45, 1.0));
    const auto f = whoosh.Run(rng.Bipolar(), hz, 3.0, kRate);
    // Swells over 0.4 s and decays from 0.45 s, by which time the first note of the call has
    // already begun.
    const double env = SmoothRise(t, 0.4) * (t < 0.45 ? 1.0 : ExpDecay(t - 0.45, 0.08));
    b[i] = static_cast<float>(0.35 * f.band * env);
  }
  const double starts[] = {0.30, 0.40, 0.50};
  const int notes[] = {72, 79, 84};
  for (int n = 0; n < 3; ++n) {
    Phase a, c;
    const double hz = NoteHz(notes[n]);
    const size_t from = static_cast<size_t>(starts[n] * kRate);
    Svf bright;
    for (size_t i = from; i < b.size(); ++i) {
      const double t = static_cast<double>(i - from) / kRate;
      const double osc =
          SawWave(a.Step(hz, kRate), hz / kRate) + SawWave(c.Step(hz * 1.006, kRate), hz * 1.006 / kRate);
      const auto f = bright.Run(osc, 1200.0 + 5000.0 * ExpDecay(t, 0.08), 1.0, kRate);
      // The last note rings about four times longer than the first two.
      const double decay = n == 2 ? 0.35 : 0.09;
      b[i] = static_cast<float>(b[i] + 0.3 * f.low * ExpDecay(t, decay) * SmoothRise(t, 0.002));
    }
  }
  AddReverb(b, 0.6, 0.4, 0.5);
  Finish(b, 0.002, 0.2, 2.5);
  return b;
}

}  // namespace ag::audio
