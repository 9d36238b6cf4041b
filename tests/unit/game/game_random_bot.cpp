// A random player: whole games on every difficulty, clicking anywhere with either button, often
// less than a unit beside a wall, a line or a revealed region, pausing and resuming now and
// then. After every frame the field must keep its invariants; a broken one fails the test with
// the seed that replays the game.
//
// The suite plays a fixed set of seeded games. For a longer run:
//   BRAMBLEFOLD_BOT_SECONDS=N  plays games with fresh seeds for N seconds (scripts/bot.sh N);
//   BRAMBLEFOLD_BOT_SEED=S     replays the one game of seed S.
#include <gtest/gtest.h>
#include "support/frame_input.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "game/field_invariants.h"
#include "game/lines.h"
#include "game/regions.h"
#include "game_random_bot.h"
#include "game_screen_harness.h"

namespace {

using bftest::Bot;
using bftest::BotGame;
using bftest::GameOfSeed;

constexpr int kSuiteGames = 150;
constexpr int kMaxFrames = 30000;     // a game that lasts longer is cut here
constexpr int kGameOverFrames = 150;  // frames played on the game-over screen

struct BotResult {
  std::string broken;  // the first invariant broken, empty when none
  int frame = 0;       // the frame that broke it, or the frames played
  int lines = 0;
  int rounds = 1;
};

BotResult PlayBotGame(const BotGame& game) {
  BotResult result;
  TGameScreenHarness screen(game.seed);
  TField& field = screen.field;
  AspectRatio = game.aspectRatio;
  TFieldInvariants invariants;
  Bot bot(game.seed);
  field.NewGame(game.difficulty);
  int overFrames = 0;
  for (int frame = 0; frame < kMaxFrames && overFrames < kGameOverFrames; ++frame) {
    bot.Act(field);
    const int lines = field.Lines.Count();
    const uint8_t round = GameState.Round;
    screen.Frame(game.step);
    if (field.Lines.Count() == lines + 1) ++result.lines;
    if (GameState.Round > round) ++result.rounds;
    if (GameState.GameOver) ++overFrames;
    result.frame = frame;
    result.broken = invariants.Check(field);
    if (!result.broken.empty()) return result;
  }
  return result;
}

// Plays the game of a seed and fails with everything needed to replay it.
bool PlayAndReport(uint32_t seed, BotResult& result) {
  const BotGame game = GameOfSeed(seed);
  result = PlayBotGame(game);
  if (result.broken.empty()) return true;
  ADD_FAILURE() << "seed " << seed << " (difficulty " << int{game.difficulty} << ", " << game.step
                << " ticks a frame, aspect ratio " << game.aspectRatio << "), frame " << result.frame << ": "
                << result.broken << "\nreplay it with BRAMBLEFOLD_BOT_SEED=" << seed;
  return false;
}

long EnvNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

TEST(RandomBot, RandomPlayKeepsTheFieldSound) {
  const long onlySeed = EnvNumber("BRAMBLEFOLD_BOT_SEED", -1);
  const long seconds = EnvNumber("BRAMBLEFOLD_BOT_SECONDS", 0);
  BotResult result;
  if (onlySeed >= 0) {
    PlayAndReport(static_cast<uint32_t>(onlySeed), result);
    return;
  }

  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const auto until = start + std::chrono::seconds(seconds);
  // A timed run starts from the clock, so every run plays new games.
  uint32_t seed = seconds > 0 ? static_cast<uint32_t>(start.time_since_epoch().count()) : 1;
  long games = 0, frames = 0, lines = 0, rounds = 0;
  while (seconds > 0 ? Clock::now() < until : games < kSuiteGames) {
    const bool sound = PlayAndReport(seed++, result);
    ++games;
    frames += result.frame + 1;
    lines += result.lines;
    rounds += result.rounds;
    if (!sound) break;
  }
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf(
      "bot: %ld games, %ld frames, %ld lines made, %ld rounds reached in %.1f s "
      "(%.1f games/s)\n",
      games, frames, lines, rounds, elapsed, games / elapsed);
  // The bot really plays: lines get finished.
  EXPECT_GT(lines, games);
}

}  // namespace
