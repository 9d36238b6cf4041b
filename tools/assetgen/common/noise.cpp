/*
 * Generates 2D gradient noise from a hashed integer lattice. Noise picks one of eight gradients
 * for each cell corner from a hash of the corner and the seed. It blends the four dot products
 * with a quintic fade. When periods are given, corner indices are wrapped before hashing, so cells
 * repeat. Fbm and Ridged sum several octaves, each with a seed shifted per octave.
 */
#include "common/noise.h"

#include <cmath>

namespace ag {

namespace {

std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  std::uint32_t h = x * 0x8DA6B343u ^ y * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

float Grad(int ix, int iy, std::uint32_t seed, float dx, float dy) {
  // Eight evenly spread unit gradients.
  static const float kG[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1},
                                 {0.7071f, 0.7071f}, {-0.7071f, 0.7071f}, {0.7071f, -0.7071f}, {-0.7071f, -0.7071f}};
  // The low three hash bits pick one of the eight gradients.
  const std::uint32_t h = Hash(static_cast<std::uint32_t>(ix), static_cast<std::uint32_t>(iy), seed) & 7u;
  return kG[h][0] * dx + kG[h][1] * dy;
}

// 6t^5-15t^4+10t^3 has zero first and second derivatives at 0 and 1, so cell seams stay smooth.
inline float Fade5(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

inline int Wrap(int i, int period) {
  // A period of 0 or less disables wrapping. A negative remainder is shifted up, so i=-1 with
  // period 4 gives 3.
  if (period <= 0) return i;
  const int m = i % period;
  return m < 0 ? m + period : m;
}

}  // namespace

float Hash01(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  // The top 24 bits divided by 2^24 give evenly spaced floats from 0 up to just below 1.
  return static_cast<float>(Hash(a, b, c) >> 8) / static_cast<float>(1u << 24);
}

float Noise(float x, float y, std::uint32_t seed, int periodX, int periodY) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  // Each corner's offset is measured from that corner. At integer points dx=dy=0, so n00 and the
  // fade weights make the result 0.
  const float dx = x - fx, dy = y - fy;
  const int x0 = Wrap(ix, periodX), x1 = Wrap(ix + 1, periodX);
  const int y0 = Wrap(iy, periodY), y1 = Wrap(iy + 1, periodY);
  const float n00 = Grad(x0, y0, seed, dx, dy);
  const float n10 = Grad(x1, y0, seed, dx - 1, dy);
  const float n01 = Grad(x0, y1, seed, dx, dy - 1);
  const float n11 = Grad(x1, y1, seed, dx - 1, dy - 1);
  const float u = Fade5(dx), v = Fade5(dy);
  const float nx0 = n00 + (n10 - n00) * u, nx1 = n01 + (n11 - n01) * u;
  return (nx0 + (nx1 - nx0) * v) * 1.41f;
}

float Fbm(float x, float y, std::uint32_t seed, int octaves, float gain, int periodX, int periodY) {
  float sum = 0, amp = 1, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * Noise(x, y, seed + static_cast<std::uint32_t>(o) * 101u, periodX, periodY);
    // norm is the sum of amplitudes; 3 octaves with gain 0.5 give 1.75. octaves must be at least
    // 1, or norm stays 0.
    norm += amp;
    amp *= gain;
    x *= 2;
    y *= 2;
    // Periods double along with frequency, so every octave repeats over the same span and the sum
    // still tiles.
    periodX *= 2;
    periodY *= 2;
  }
  return sum / norm;
}

float Ridged(float x, float y, std::uint32_t seed, int octaves, float gain) {
  float sum = 0, amp = 1, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    // 1-|n| peaks where the noise crosses zero, and squaring sharpens those crests. This variant
    // takes no periods, so it does not tile.
    const float n = 1 - std::abs(Noise(x, y, seed + static_cast<std::uint32_t>(o) * 131u));
    sum += amp * n * n;
    norm += amp;
    amp *= gain;
    x *= 2.03f;
    y *= 2.03f;
  }
  return sum / norm;
}

}  // namespace ag
