/*
 * Keeps two Mersenne Twister generators, decoration and game, both starting from the same fixed
 * seed until reseeded. A pinned seed replaces the clock for decoration reseeds and for new game
 * seeds. Each game stream reseeds the game generator from the game seed and the stream number
 * mixed together.
 */
#include "engine/genRandom.h"

#include <chrono>
#include <random>

namespace {
std::mt19937& Decoration() {
  static std::mt19937 generator(12345u);
  return generator;
}
std::mt19937& Game() {
  static std::mt19937 generator(12345u);
  return generator;
}
std::optional<uint32_t> g_pinned_seed;

int Below(std::mt19937& generator, int n) {
  if (n <= 0) return 0;
  return static_cast<int>(generator() % static_cast<uint32_t>(n));
}

float Unit(std::mt19937& generator) {
  // 24 random bits give every float in [0, 1) on a uniform grid and never 1.0.
  return static_cast<float>(generator() >> 8) * (1.0f / 16777216.0f);
}

uint32_t ClockSeed() {
  auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  // Folds the high half of the tick count into the low 32 bits so both halves affect the seed.
  return static_cast<uint32_t>(now ^ (now >> 32));
}

// splitmix64's finaliser: neighbouring seeds and streams give unrelated generator seeds.
uint32_t Mix(uint32_t seed, uint32_t stream) {
  uint64_t z = (static_cast<uint64_t>(seed) << 32 | stream) + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>(z ^ (z >> 31));
}
}  // namespace

int Random(int n) {
  return Below(Decoration(), n);
}

float Random() {
  return Unit(Decoration());
}

void RandomReseed() {
  Decoration().seed(g_pinned_seed ? *g_pinned_seed : ClockSeed());
}

void RandomSeed(uint32_t seed) {
  Decoration().seed(seed);
  // The game generator is reseeded too, at the first round's stream (2).
  GameRandomStart(seed, static_cast<uint32_t>(TGameStream::FirstRound));
}

void RandomPinSeed(std::optional<uint32_t> seed) {
  g_pinned_seed = seed;
}

int GameRandom(int n) {
  return Below(Game(), n);
}

float GameRandom() {
  return Unit(Game());
}

uint32_t NewGameSeed() {
  if (g_pinned_seed) return *g_pinned_seed;
  std::random_device device;
  return device() ^ ClockSeed();
}

void GameRandomStart(uint32_t gameSeed, uint32_t stream) {
  // Restarts from the mixed value alone, so earlier draws leave no trace in the stream.
  Game().seed(Mix(gameSeed, stream));
}
