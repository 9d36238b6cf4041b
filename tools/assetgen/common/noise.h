// Gradient noise and fractal sums for skies, nebulae, terrain and the tiling background.
// Every function is pure: the same arguments always give the same value.
#pragma once

#include <cstdint>

namespace ag {

// Smooth gradient noise in about [-1, 1]. With period > 0 the noise repeats every `period`
// lattice cells in that axis, which is how tiles are made seamless.
float Noise(float x, float y, std::uint32_t seed, int periodX = 0, int periodY = 0);

// Fractal sum of `octaves` noise layers, each twice the frequency and `gain` times the
// amplitude of the one before; normalised to about [-1, 1]. Periods double per octave.
float Fbm(float x, float y, std::uint32_t seed, int octaves, float gain = 0.5f, int periodX = 0,
          int periodY = 0);

// Ridged variant (sharp crests), about [0, 1]; mountain ranges and lightning.
float Ridged(float x, float y, std::uint32_t seed, int octaves, float gain = 0.5f);

// 32-bit integer hash to [0, 1).
float Hash01(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0);

inline float Smoothstep(float e0, float e1, float x) {
  float t = (x - e0) / (e1 - e0);
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return t * t * (3 - 2 * t);
}
inline float Clamp01(float x) { return x < 0 ? 0 : (x > 1 ? 1 : x); }

}  // namespace ag
