// One reset puts every value of a game to its start: a game played after any other game runs
// exactly as the same game played first, frame by frame. The game before is left in the
// situations that used to leak into the next one: a won round's reveal (the frozen share and the
// info window's target share), a pause key just pressed (its latch), a line growing, a game over.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/replay_state.h"
#include "game_random_bot.h"
#include "game_screen_harness.h"

namespace {

using bftest::Bot;
using bftest::BotGame;
using bftest::GameOfSeed;

constexpr int kTracedFrames = 4000;
constexpr int kMaxLeadFrames = 30000;

// Plays the game of seed from its first frame and gives the state after every frame.
std::vector<uint32_t> Trace(TGameScreenHarness& screen, uint32_t seed) {
  const BotGame game = GameOfSeed(seed);
  ResetFrameInput();  // the input the player gives is the same; only the game's state may differ
  AspectRatio = game.aspectRatio;
  Bot bot(game.seed);
  screen.field.NewGame(game.difficulty, game.seed);
  std::vector<uint32_t> trace;
  for (int frame = 0; frame < kTracedFrames; ++frame) {
    bot.Act(screen.field);
    screen.Frame(game.step);
    trace.push_back(GameStateHash(screen.field));
  }
  return trace;
}

// Plays bot games on the screen until one reaches the situation; false when none did.
bool LeadInto(TGameScreenHarness& screen, const std::function<bool()>& reached) {
  for (uint32_t seed = 100; seed < 400; ++seed) {
    const BotGame game = GameOfSeed(seed);
    AspectRatio = game.aspectRatio;
    Bot bot(seed);
    screen.field.NewGame(game.difficulty, seed);
    for (int frame = 0; frame < kMaxLeadFrames && !GameState.GameOver; ++frame) {
      bot.Act(screen.field);
      screen.Frame(game.step);
      if (reached()) return true;
    }
    if (reached()) return true;
  }
  return false;
}

struct Situation {
  const char* name;
  std::function<bool(const TGameScreenHarness&)> reached;
};

TEST(NewGameReset, AGameAfterAnyOtherRunsAsTheSameGamePlayedFirst) {
  const Situation situations[] = {
      {"a won round's reveal", [](const TGameScreenHarness&) { return GameState.FrozenPercent >= 0; }},
      {"the pause key just pressed", [](const TGameScreenHarness&) { return GameState.PauseKeyLatch; }},
      {"a line growing", [](const TGameScreenHarness&) { return GameState.LineGrowing; }},
      {"the game over", [](const TGameScreenHarness&) { return GameState.GameOver; }},
  };
  for (const uint32_t seed : {3u, 8u, 13u}) {
    std::vector<uint32_t> first;
    {
      TGameScreenHarness screen(seed);
      first = Trace(screen, seed);
    }
    for (const Situation& situation : situations) {
      SCOPED_TRACE(std::string("seed ") + std::to_string(seed) + " after " + situation.name);
      TGameScreenHarness screen(seed);
      ASSERT_TRUE(LeadInto(screen, [&] { return situation.reached(screen); }));
      const std::vector<uint32_t> after = Trace(screen, seed);
      for (size_t frame = 0; frame < first.size(); ++frame) {
        ASSERT_EQ(after[frame], first[frame]) << "the states part at frame " << frame;
      }
    }
  }
}

}  // namespace
