/*
 * Synthesizes the tracker instruments. Each Make* function renders one note at baseMidi into a
 * fresh buffer at the given rate, starting from Base. Every one of them ends in Tidy, which
 * removes DC, adds a 0.5 ms fade-in and an optional fade-out, and scales the peak to -0.1 dB. The
 * pad, bass and glass lead are sustained sounds, so after Tidy they call SetCrossfadeLoop, which
 * blends the loop's end into its start, cuts the tail and records the loop points. Noise and
 * phases come from fixed seeds, so the same arguments give the same samples.
 */
#include "audio/instruments.h"

#include <algorithm>
#include <cmath>

namespace ag::audio {

namespace {

// samples starts as seconds * rate zeros, truncated.
Instrument Base(const std::string& name, double rate, double baseMidi, double seconds) {
  Instrument ins;
  ins.name = name;
  ins.rate = rate;
  ins.baseMidi = baseMidi;
  ins.samples.assign(static_cast<size_t>(seconds * rate), 0.0f);
  return ins;
}

// Every instrument leaves at full scale: the songs' volumes alone set the balance.
void Tidy(Instrument& ins, double fadeOut) {
  // DC is removed before scaling, so an offset does not count toward the peak. The 8 Hz cutoff is
  // lower than the default 12 Hz.
  RemoveDc(ins.samples, ins.rate, 8.0);
  FadeIn(ins.samples, ins.rate, 0.0005);
  if (fadeOut > 0) FadeOut(ins.samples, ins.rate, fadeOut);
  ScaleToPeak(ins.samples, -0.1);
}

}  // namespace

// Blends the fade samples that end at loopEnd with those that end at loopStart, so the jump from
// loopEnd back to loopStart sounds like the stretch just before loopStart. fade is capped by
// loopStart, which keeps src at or above 0, and by the loop length. For example, fade 3 gives
// weights of 0.25, 0.5 and 0.75, and the last kept sample is mostly b[loopStart - 1].
void SetCrossfadeLoop(Instrument& ins, size_t loopStart, size_t loopEnd, size_t fade) {
  Buffer& b = ins.samples;
  loopEnd = std::min(loopEnd, b.size());
  fade = std::min({fade, loopStart, loopEnd - loopStart});
  for (size_t i = 0; i < fade; ++i) {
    // Equal-power: the two ends are mostly uncorrelated (detuned voices, noise).
    const double w = static_cast<double>(i + 1) / static_cast<double>(fade + 1);
    const double a = std::cos(w * kPi / 2), c = std::sin(w * kPi / 2);
    const size_t dst = loopEnd - fade + i, src = loopStart - fade + i;
    b[dst] = static_cast<float>(b[dst] * a + b[src] * c);
  }
  // Samples past loopEnd are dropped, so the sample ends exactly where the loop ends.
  b.resize(loopEnd);
  ins.loopStart = loopStart;
  ins.loopLength = loopEnd - loopStart;
}

// Each voicing interval gets three saws offset by -0.11, 0 and +0.09, each value divided by 12 as
// octaves. Each saw has a random start phase and a pitch drift of ±0.15 % at 0.3 + 0.2 * value Hz.
Instrument MakePadChord(const std::string& name, double rate, double baseMidi,
                        const std::vector<int>& voicing, double attack, uint64_t seed) {
  const double seconds = 3.2;
  Instrument ins = Base(name, rate, baseMidi, seconds);
  Rng rng(seed);
  const double detune[] = {-0.11, 0.0, 0.09};
  // For example, interval 0 plays at gain 1 and interval 7 at 1/1.35, about 0.74.
  for (const int interval : voicing) {
    const double hz = NoteHz(baseMidi + interval);
    // Upper voices a little softer, so the chord sits warm.
    const double gain = 1.0 / (1.0 + 0.05 * interval);
    for (const double cents : detune) {
      // The seeded rng draws two phases per voice in order, so changing the voicing changes every
      // later phase.
      Phase ph{rng.Uniform()};
      Phase drift{rng.Uniform()};
      const double f = hz * std::pow(2.0, cents / 12.0);
      for (size_t i = 0; i < ins.samples.size(); ++i) {
        const double wobble = 1.0 + 0.0015 * SineWave(drift.Step(0.3 + 0.2 * cents, rate));
        ins.samples[i] =
            static_cast<float>(ins.samples[i] + gain * SawWave(ph.Step(f * wobble, rate), f / rate));
      }
    }
  }
  // Two low-pass stages in series darken the saws. The attack is applied after filtering, as a
  // raised-cosine rise of at least 10 ms.
  Biquad lp1, lp2;
  lp1.Set(Biquad::Kind::LowPass, 2000, 0.6, rate);
  lp2.Set(Biquad::Kind::LowPass, 3200, 0.5, rate);
  for (size_t i = 0; i < ins.samples.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    ins.samples[i] =
        static_cast<float>(lp2.Run(lp1.Run(ins.samples[i])) * SmoothRise(t, std::max(attack, 0.01)));
  }
  Tidy(ins, 0);
  // The loop starts 0.6 s after the attack, counting the attack as at least 0.2 s. For example,
  // attack 0.5 starts it at 1.1 s, leaving a 2.1 s loop of the 3.2 s render with a 0.5 s
  // crossfade.
  const size_t start = static_cast<size_t>(std::max(attack, 0.2) * rate + 0.6 * rate);
  SetCrossfadeLoop(ins, start, ins.samples.size(), static_cast<size_t>(0.5 * rate));
  return ins;
}

// The length is 2.6 decay constants. The cutoff never drops below 1.5 times the note frequency.
// brightness adds up to 6000 Hz that fades within about 0.1 s, and another 900 Hz fades at 0.6 of
// the decay.
Instrument MakePluck(const std::string& name, double rate, double baseMidi, double brightness, double decay) {
  Instrument ins = Base(name, rate, baseMidi, decay * 2.6);
  const double hz = NoteHz(baseMidi);
  Phase a, b;
  Svf filter;
  for (size_t i = 0; i < ins.samples.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double osc = 0.7 * SawWave(a.Step(hz, rate), hz / rate) +
                       0.5 * SquareWave(b.Step(hz * 1.004, rate), hz / rate, 0.3);
    const double cutoff =
        hz * 1.5 + brightness * 6000.0 * ExpDecay(t, 0.09) + 900.0 * ExpDecay(t, decay * 0.6);
    const auto f = filter.Run(osc, cutoff, 1.3, rate);
    ins.samples[i] = static_cast<float>(f.low * ExpDecay(t, decay) * SmoothRise(t, 0.001));
  }
  Tidy(ins, decay * 0.5);
  return ins;
}

// bite scales a 2200 Hz filter burst that fades over about 0.1 s, above a floor of five times the
// note frequency. A sine at the same pitch carries the low end.
Instrument MakeBass(const std::string& name, double rate, double baseMidi, double bite) {
  Instrument ins = Base(name, rate, baseMidi, 1.2);
  const double hz = NoteHz(baseMidi);
  Phase sub, saw;
  Svf filter;
  for (size_t i = 0; i < ins.samples.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double cutoff = hz * 5.0 + bite * 2200.0 * ExpDecay(t, 0.07);
    const auto f = filter.Run(SawWave(saw.Step(hz, rate), hz / rate), cutoff, 1.1, rate);
    const double body = 0.9 * SineWave(sub.Step(hz, rate)) + 0.55 * f.low;
    // noteLength 10 s is longer than the 1.2 s buffer, so no release happens and the level settles
    // at 0.8 after 0.184 s.
    const double env = AdsrAt(t, 0.004, 0.18, 0.8, 0.0, 10.0);
    ins.samples[i] = static_cast<float>(SoftClip(1.3 * body) * env);
  }
  Tidy(ins, 0);
  // The filter has settled by 0.4 s: a steady tone to loop.
  SetCrossfadeLoop(ins, static_cast<size_t>(0.5 * rate), ins.samples.size(),
                   static_cast<size_t>(0.25 * rate));
  return ins;
}

// Two-operator FM with the modulator at twice the note frequency. Its index starts at 2.6 and
// settles toward 0.4, so the attack is bright and the tail nearly sine. A fourth-harmonic partial
// fades at 0.3 of the decay.
Instrument MakeBell(const std::string& name, double rate, double baseMidi, double decay) {
  Instrument ins = Base(name, rate, baseMidi, decay * 3.0);
  const double hz = NoteHz(baseMidi);
  for (size_t i = 0; i < ins.samples.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double index = 0.4 + 2.2 * ExpDecay(t, 0.12);
    const double v = std::sin(kTau * hz * t + index * std::sin(kTau * hz * 2.0 * t)) +
                     0.25 * std::sin(kTau * hz * 4.0 * t) * ExpDecay(t, decay * 0.3);
    ins.samples[i] = static_cast<float>(v * ExpDecay(t, decay) * SmoothRise(t, 0.0015));
  }
  Tidy(ins, decay * 0.6);
  return ins;
}

Instrument MakeGlassLead(const std::string& name, double rate, double baseMidi) {
  Instrument ins = Base(name, rate, baseMidi, 1.6);
  const double hz = NoteHz(baseMidi);
  Rng rng(404);
  Biquad breath;
  breath.Set(Biquad::Kind::BandPass, hz * 2.0, 2.0, rate);
  Phase p;
  for (size_t i = 0; i < ins.samples.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double ph = p.Step(hz, rate);
    // Phase::Step returns a value in 0..1, so SineWave of 2 * ph, 3 * ph and 5 * ph run at whole
    // multiples of the note.
    const double tone =
        SineWave(ph) + 0.28 * SineWave(2.0 * ph) + 0.12 * SineWave(3.0 * ph) + 0.05 * SineWave(5.0 * ph);
    // The breath is noise band-passed at the second harmonic. It is loud at the onset and keeps a
    // 0.12 floor, so the looped part still carries air.
    const double air = breath.Run(static_cast<float>(rng.Bipolar())) * (0.35 * ExpDecay(t, 0.05) + 0.12);
    ins.samples[i] = static_cast<float>((tone + air) * AdsrAt(t, 0.03, 0.2, 0.85, 0, 10.0));
  }
  Tidy(ins, 0);
  // The envelope reaches sustain at 0.23 s, before the loop starts at 0.6 s, and the crossfade
  // lasts 0.3 s.
  SetCrossfadeLoop(ins, static_cast<size_t>(0.6 * rate), ins.samples.size(), static_cast<size_t>(0.3 * rate));
  return ins;
}

// Pitch falls from 166 Hz toward 46 Hz within about 0.1 s. SoftClip flattens the body, and a noise
// click decaying in 1.5 ms sits on top.
Instrument MakeKick(double rate, double baseMidi) {
  Instrument ins = Base("kick", rate, baseMidi, 0.5);
  Rng rng(501);
  Phase p;
  for (size_t i = 0; i < ins.samples.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double hz = 46.0 + 120.0 * ExpDecay(t, 0.035);
    const double body = SineWave(p.Step(hz, rate)) * ExpDecay(t, 0.28);
    const double click = rng.Bipolar() * ExpDecay(t, 0.0015) * 0.5;
    ins.samples[i] = static_cast<float>(SoftClip(1.6 * body) + click);
  }
  Tidy(ins, 0.08);
  return ins;
}

Instrument MakeSnare(double rate, double baseMidi) {
  Instrument ins = Base("snare", rate, baseMidi, 0.4);
  Rng rng(502);
  Biquad hp, lp;
  hp.Set(Biquad::Kind::HighPass, 1100, 0.7, rate);
  lp.Set(Biquad::Kind::LowPass, 9000, 0.7, rate);
  Phase p;
  for (size_t i = 0; i < ins.samples.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    // A tone sliding from 220 Hz to 180 Hz sits under noise kept between 1100 Hz and 9000 Hz.
    const double tone = SineWave(p.Step(180.0 + 40.0 * ExpDecay(t, 0.02), rate)) * ExpDecay(t, 0.06);
    const double noise = lp.Run(hp.Run(static_cast<float>(rng.Bipolar()))) * ExpDecay(t, 0.11);
    ins.samples[i] = static_cast<float>(0.6 * tone + 0.9 * noise);
  }
  // A little room makes it sit in the mix.
  const Buffer wet = Reverb(ins.samples, rate, 0.3, 0.5, 0.0);
  // With no tail, the wet signal matches the sample's length, so the room is cut at 0.4 s.
  for (size_t i = 0; i < ins.samples.size(); ++i)
    ins.samples[i] = static_cast<float>(ins.samples[i] + 0.5 * wet[i]);
  Tidy(ins, 0.1);
  return ins;
}

Instrument MakeClap(double rate, double baseMidi) {
  Instrument ins = Base("clap", rate, baseMidi, 0.4);
  Rng rng(503);
  Biquad band;
  band.Set(Biquad::Kind::BandPass, 1300, 0.9, rate);
  for (size_t i = 0; i < ins.samples.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    // Three quick strikes, then the ring of the room.
    double env = ExpDecay(t - 0.022, 0.09) * (t >= 0.022 ? 1.0 : 0.0);
    // The room tail starts at 22 ms. Each of the three 8 ms strikes, at 0, 8 and 16 ms, decays
    // with 3 ms, and the louder of tail and strike wins.
    for (const double at : {0.0, 0.008, 0.016}) {
      if (t >= at && t < at + 0.008) env = std::max(env, ExpDecay(t - at, 0.003));
    }
    ins.samples[i] = static_cast<float>(band.Run(static_cast<float>(rng.Bipolar())) * env * 2.0);
  }
  Tidy(ins, 0.1);
  return ins;
}

Instrument MakeHat(double rate, double baseMidi, bool open) {
  // Open and closed hats differ in length (0.45 s against 0.12 s), decay, fade-out and seed, so
  // they never share noise.
  Instrument ins = Base(open ? "open hat" : "hat", rate, baseMidi, open ? 0.45 : 0.12);
  Rng rng(open ? 505 : 504);
  // Six square oscillators at inharmonic ratios give the metal; noise gives the air.
  const double freqs[] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
  Phase ph[6];
  Biquad hp1, hp2;
  hp1.Set(Biquad::Kind::HighPass, 6500, 0.7, rate);
  hp2.Set(Biquad::Kind::HighPass, 7500, 0.7, rate);
  for (size_t i = 0; i < ins.samples.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    double metal = 0;
    // Each listed frequency is raised by a factor of 1.7 before use.
    for (int k = 0; k < 6; ++k) metal += SquareWave(ph[k].Step(freqs[k] * 1.7, rate), freqs[k] * 1.7 / rate);
    const double x = 0.12 * metal + 0.8 * rng.Bipolar();
    const double env = ExpDecay(t, open ? 0.13 : 0.025) * SmoothRise(t, 0.0008);
    // Two high-pass stages at 6500 Hz and 7500 Hz leave only the top, where the metal and the
    // noise blend.
    ins.samples[i] = static_cast<float>(hp2.Run(hp1.Run(static_cast<float>(x))) * env);
  }
  Tidy(ins, open ? 0.1 : 0.02);
  return ins;
}

Instrument MakeRiser(double rate, double baseMidi, double seconds) {
  Instrument ins = Base("riser", rate, baseMidi, seconds);
  Rng rng(506);
  Svf filter;
  for (size_t i = 0; i < ins.samples.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double u = t / seconds;
    // The cutoff sweeps from 400 Hz at the start to 8000 Hz (400 * 20) at the end.
    const auto f = filter.Run(rng.Bipolar(), 400.0 * std::pow(20.0, u), 2.5, rate);
    // Swells to 90 % of its length, then dies away just before the downbeat it leads to.
    const double env = u * u * (u < 0.9 ? 1.0 : (1.0 - u) / 0.1);
    // For example, u = 0.5 gives 0.25, and u = 0.95 gives 0.9025 * 0.5, about 0.45.
    ins.samples[i] = static_cast<float>(f.band * env);
  }
  Tidy(ins, 0.03);
  return ins;
}

}  // namespace ag::audio
