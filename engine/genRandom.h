// The one random generator of the game. The test harness can pin the seed (--seed), so that a
// scripted run replays exactly.
#pragma once

#include <cstdint>
#include <optional>

// A uniform integer from 0 to n - 1; 0 when n is 0 or less.
int Random(int n);
// A uniform float in [0, 1).
float Random();
// Reseeds from the clock, or from the pinned seed when one is set.
void RandomReseed();
// Seeds with exactly this value (tests).
void RandomSeed(uint32_t seed);
// Pins every later RandomReseed to seed (the harness's --seed); nullopt returns to the clock.
void RandomPinSeed(std::optional<uint32_t> seed);
