// Two random generators. The game's own (GameRandom) decides everything a game is made of: the
// balls of each round and the order of its pictures. It is seeded from the game's one seed, so a
// seed and the frames' input replay a game exactly. The other (Random) serves everything drawn
// only for the eye (sparks, bursts, the pointer's glitter, the menus' effects, the music's
// order): however much of it a screen draws, the game's generator is never touched.
#pragma once

#include <cstdint>
#include <optional>

// ---- decoration ----------------------------------------------------------------------------
// A uniform integer from 0 to n - 1; 0 when n is 0 or less.
int Random(int n);
// A uniform float in [0, 1).
float Random();
// Reseeds decoration from the clock, or from the pinned seed when one is set.
void RandomReseed();
// Seeds decoration with exactly this value, and the game's generator as a game of this seed
// starts its first round (tests).
void RandomSeed(uint32_t seed);
// Pins every later RandomReseed and every new game's seed to seed (the harness's --seed);
// nullopt returns to the clock.
void RandomPinSeed(std::optional<uint32_t> seed);

// ---- the game ------------------------------------------------------------------------------
// The same draws as above, from the game's generator.
int GameRandom(int n);
float GameRandom();
// A new game's seed: the pinned one, or a fresh one from the system.
uint32_t NewGameSeed();
// The streams a game's seed is split into; each restarts from the seed alone, so a round's balls
// do not depend on how much an earlier round (or the picture shuffle) drew. Round r uses
// FirstRound + r - 1. (With these numbers the game of seed 1 is the one the scripted end-to-end
// runs and scripts/timedemo_scenes.sh were written against.)
enum class TGameStream : uint32_t { Pictures = 1, FirstRound = 2 };
// Puts the game's generator at the start of a stream: round r uses FirstRound + r - 1.
void GameRandomStart(uint32_t gameSeed, uint32_t stream);
