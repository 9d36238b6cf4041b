/*
 * Implements the helpers declared in dsp.h. The band-limited oscillators share PolyBlep to round
 * off their jumps, and the envelopes map a time in seconds to a gain. Biquad::Set computes fixed
 * coefficients once, while Svf::Run takes a new cutoff on every sample. Reverb builds its comb and
 * all-pass delay lines fresh on each call, so no state carries over between sounds. RemoveDc,
 * ScaleToPeak, the fades, Compress and MixInto change their buffer in place.
 */
#include "audio/dsp.h"

#include <algorithm>
#include <numeric>

namespace ag::audio {

// Correction for a jump at the wrap of the phase. A t within dt after the wrap gives a value in
// [-1, 0), a t within dt before it gives a value in (0, 1), and any other t gives 0; dt <= 0 turns
// it off. For example, t = 0 returns -1 and t just below 1 returns nearly +1.
double PolyBlep(double t, double dt) {
  if (dt <= 0) return 0;
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0;
}

// The naive saw falls from +1 to -1 at the wrap, and subtracting the correction brings both sides
// to 0 there. For example, phase 0 gives 2*0 - 1 - (-1) = 0, and phase just below 1 gives about 1
// - 1 = 0.
double SawWave(double phase, double step) {
  return 2.0 * phase - 1.0 - PolyBlep(phase, step);
}

// Two edges need the correction. The rise at phase 0 is corrected on the phase itself. The fall at
// phase == width is corrected on a copy shifted by 1 - width, so that this edge lands on the
// copy's wrap.
double SquareWave(double phase, double step, double width) {
  double v = phase < width ? 1.0 : -1.0;
  v += PolyBlep(phase, step);
  double shifted = phase + (1.0 - width);
  shifted -= std::floor(shifted);
  v -= PolyBlep(shifted, step);
  return v;
}

// Phase 0 gives -1, phase 0.5 gives +1 and phase 1 gives -1 again; its corners need no correction
// here.
double TriangleWave(double phase) {
  return 1.0 - 4.0 * std::abs(phase - 0.5);
}

// Release starts from whatever level the held curve reached at noteLength, so a note cut short
// during the attack fades from there. For example, attack 0.01, decay 0.1 and sustain 0.8 give 1 -
// 0.2 * 0.5 = 0.9 at t = 0.06. A zero attack or decay jumps straight to its end level.
double AdsrAt(double t, double attack, double decay, double sustain, double release, double noteLength) {
  if (t < 0) return 0;
  auto held = [&](double u) {
    if (u < attack) return attack > 0 ? u / attack : 1.0;
    u -= attack;
    if (u < decay) return 1.0 - (1.0 - sustain) * (decay > 0 ? u / decay : 1.0);
    return sustain;
  };
  if (t < noteLength) return held(t);
  const double from = held(noteLength);
  const double r = t - noteLength;
  return release > 0 && r < release ? from * (1.0 - r / release) : 0.0;
}

double SmoothRise(double t, double length) {
  if (t <= 0) return 0;
  if (t >= length) return 1;
  return 0.5 - 0.5 * std::cos(kPi * t / length);
}

void Biquad::Set(Kind kind, double hz, double q, double rate, double gainDb) {
  // Keeps the cutoff between 10 Hz and just under half the rate, where the formulas stay defined.
  hz = std::clamp(hz, 10.0, rate * 0.49);
  const double w = kTau * hz / rate;
  const double cw = std::cos(w), sw = std::sin(w);
  const double alpha = sw / (2.0 * q);
  double b0, b1, b2, a0, a1, a2;
  switch (kind) {
    case Kind::LowPass:
      b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
      a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    case Kind::HighPass:
      b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
      a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    case Kind::BandPass:
      b0 = alpha, b1 = 0, b2 = -alpha;
      a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    case Kind::Peak:
    // Any other kind falls through to the peaking filter. Its a = 10^(gainDb/40) multiplies alpha
    // in the numerator and divides it in the denominator.
    default: {
      const double a = std::pow(10.0, gainDb / 40.0);
      b0 = 1 + alpha * a, b1 = -2 * cw, b2 = 1 - alpha * a;
      a0 = 1 + alpha / a, a1 = -2 * cw, a2 = 1 - alpha / a;
      break;
    }
  }
  // Dividing every coefficient by a0 here lets Run leave a0 out.
  b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = a1 / a0, a2_ = a2 / a0;
}

Svf::Out Svf::Run(double x, double hz, double q, double rate) {
  // Two passes per sample keep the Chamberlin form stable up to a quarter of the rate.
  const double f = 2.0 * std::sin(kPi * std::min(hz, rate * 0.24) / (2.0 * rate));
  // q is floored at 0.5, so the damping never exceeds 2. The coefficient f is taken at half the
  // rate because each sample runs two passes.
  const double damp = 1.0 / std::max(q, 0.5);
  double high = 0;
  // low_ and band_ carry the filter's state across calls, so one Svf serves one signal fed in
  // sample order.
  for (int i = 0; i < 2; ++i) {
    low_ += f * band_;
    high = x - low_ - damp * band_;
    band_ += f * high;
  }
  return {low_, band_, high};
}

namespace {

// Feedback comb with a one-pole low-pass inside the loop. store_ blends the delayed sample with
// its own previous value by damp, so higher damping dulls each echo more.
class Comb {
 public:
  explicit Comb(size_t n) : buf_(n, 0.0f) {}
  float Run(float x, float feedback, float damp) {
    const float y = buf_[i_];
    store_ = y * (1 - damp) + store_ * damp;
    buf_[i_] = x + store_ * feedback;
    i_ = (i_ + 1) % buf_.size();
    return y;
  }

 private:
  std::vector<float> buf_;
  size_t i_ = 0;
  float store_ = 0;
};

// All-pass with a fixed gain of 0.5. It spreads the comb echoes in time and returns the input
// negated plus the delayed value.
class AllPass {
 public:
  explicit AllPass(size_t n) : buf_(n, 0.0f) {}
  float Run(float x) {
    const float b = buf_[i_];
    const float y = -x + b;
    buf_[i_] = x + b * 0.5f;
    i_ = (i_ + 1) % buf_.size();
    return y;
  }

 private:
  std::vector<float> buf_;
  size_t i_ = 0;
};

}  // namespace

Buffer Reverb(const Buffer& in, double rate, double roomSize, double damping, double tail) {
  const double k = rate / 44100.0;
  const int combLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  const int allLengths[] = {556, 441, 341, 225};
  std::vector<Comb> combs;
  std::vector<AllPass> alls;
  // The lengths are in samples at 44100 Hz, and k rescales them to the chosen rate.
  for (int n : combLengths) combs.emplace_back(static_cast<size_t>(n * k));
  for (int n : allLengths) alls.emplace_back(static_cast<size_t>(n * k));
  // A roomSize of 0..1 maps to feedback of 0.7..0.98, which stays below 1 so the combs decay.
  const auto feedback = static_cast<float>(0.7 + 0.28 * roomSize);
  const auto damp = static_cast<float>(damping * 0.4);
  Buffer out(in.size() + static_cast<size_t>(tail * rate), 0.0f);
  for (size_t i = 0; i < out.size(); ++i) {
    // Eight combs are summed, so the input is scaled down hard. Past the end of the input, zeros
    // feed the tail.
    const float x = (i < in.size() ? in[i] : 0.0f) * 0.015f;
    float acc = 0;
    for (Comb& c : combs) acc += c.Run(x, feedback, damp);
    for (AllPass& a : alls) acc = a.Run(acc);
    out[i] = acc;
  }
  return out;
}

void RemoveDc(Buffer& b, double rate, double cutoffHz) {
  if (b.empty()) return;
  // A gentle high-pass removes slow drift; subtracting the mean afterwards makes the
  // average exactly zero.
  const double r = std::exp(-kTau * cutoffHz / rate);
  double xPrev = 0, yPrev = 0;
  for (float& s : b) {
    // One-pole DC blocker. With the default 12 Hz at 44100 Hz, r is about 0.99829. The empty check
    // above also keeps the mean from dividing by zero.
    const double y = s - xPrev + r * yPrev;
    xPrev = s;
    yPrev = y;
    s = static_cast<float>(y);
  }
  const double mean = std::accumulate(b.begin(), b.end(), 0.0) / static_cast<double>(b.size());
  for (float& s : b) s = static_cast<float>(s - mean);
}

double Peak(const Buffer& b) {
  double p = 0;
  for (const float s : b) p = std::max(p, static_cast<double>(std::abs(s)));
  return p;
}

double Rms(const Buffer& b) {
  if (b.empty()) return 0;
  double sum = 0;
  for (const float s : b) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(b.size()));
}

// A silent buffer is left as it is. For example, a peak of 0.5 with peakDb -0.1 gives a gain of
// 0.98855 / 0.5, about 1.977.
void ScaleToPeak(Buffer& b, double peakDb) {
  const double p = Peak(b);
  if (p <= 0) return;
  const double g = DbToGain(peakDb) / p;
  for (float& s : b) s = static_cast<float>(s * g);
}

void FadeIn(Buffer& b, double rate, double seconds) {
  // n is capped at the buffer length, so a fade longer than the sound shapes the whole buffer. The
  // first sample always becomes 0.
  const size_t n = std::min(b.size(), static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < n; ++i)
    b[i] = static_cast<float>(b[i] * SmoothRise(static_cast<double>(i), static_cast<double>(n)));
}

void FadeOut(Buffer& b, double rate, double seconds) {
  const size_t n = std::min(b.size(), static_cast<size_t>(seconds * rate));
  // i counts from the last sample backward, so the very last sample is multiplied by 0.
  for (size_t i = 0; i < n; ++i) {
    float& s = b[b.size() - 1 - i];
    s = static_cast<float>(s * SmoothRise(static_cast<double>(i), static_cast<double>(n)));
  }
}

void Compress(Buffer& b, double rate, double thresholdDb, double ratio, double attack, double release) {
  const double threshold = DbToGain(thresholdDb);
  // The follower looks ahead by the attack time, so a sharp first transient is already
  // turned down when it arrives instead of slipping through as the new peak.
  const size_t ahead = static_cast<size_t>(attack * rate);
  // Per-sample factor that lets the envelope fall by a factor of e over release seconds.
  const double fall = std::exp(-1.0 / (release * rate));
  // All gains are collected first and applied afterwards, so the follower always reads the
  // uncompressed input.
  Buffer gain(b.size(), 1.0f);
  double env = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double level = 0;
    for (size_t k = i; k < std::min(b.size(), i + ahead + 1); ++k)
      level = std::max(level, static_cast<double>(std::abs(b[k])));
    env = std::max(level, env * fall);
    // Output level becomes threshold * (env/threshold)^(1/ratio). For example, env at twice the
    // threshold with ratio 4 gives a gain of 2^-0.75, about 0.595, leaving 1.19 times the
    // threshold.
    if (env > threshold) gain[i] = static_cast<float>(std::pow(env / threshold, 1.0 / ratio - 1.0));
  }
  for (size_t i = 0; i < b.size(); ++i) b[i] *= gain[i];
}

void MixInto(Buffer& dst, const Buffer& src, size_t at, double gain) {
  // Any missing samples are added as zeros before mixing.
  if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[at + i] = static_cast<float>(dst[at + i] + src[i] * gain);
}

}  // namespace ag::audio
