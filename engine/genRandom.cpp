#include "engine/genRandom.h"

#include <chrono>
#include <random>

namespace {
std::mt19937& Generator() {
  static std::mt19937 generator(12345u);
  return generator;
}
std::optional<uint32_t> g_pinned_seed;
}  // namespace

int Random(int n) {
  if (n <= 0) return 0;
  return static_cast<int>(Generator()() % static_cast<uint32_t>(n));
}

float Random() {
  // 24 random bits give every float in [0, 1) on a uniform grid and never 1.0.
  return static_cast<float>(Generator()() >> 8) * (1.0f / 16777216.0f);
}

void RandomReseed() {
  if (g_pinned_seed) {
    Generator().seed(*g_pinned_seed);
    return;
  }
  auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  Generator().seed(static_cast<uint32_t>(now ^ (now >> 32)));
}

void RandomSeed(uint32_t seed) { Generator().seed(seed); }

void RandomPinSeed(std::optional<uint32_t> seed) { g_pinned_seed = seed; }
