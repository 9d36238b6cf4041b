// One reset puts every value of a game to its start: a game played after any other game runs
// exactly as the same game played first, frame by frame, whether it was begun from a menu or by
// the pause menu's RESTART. The game before is left in the situations that used to leak into the
// next one: a won round's reveal (the frozen share and the info window's target share), a pause
// key just pressed (its latch), a line growing, a game over.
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

// How a game is begun: as the menus begin it (the difficulty screen, PLAY AGAIN), or by the pause
// menu's RESTART, which keeps the difficulty and takes the pinned seed.
enum class TStart { Menu, PauseMenuRestart };

// Where RESTART is on the pause panel, in scene units.
constexpr float kRestartX = 8.0f, kRestartY = 2.0f;

// The first frame of a game begun by RESTART: the click's release begins it in the frame's mouse
// pass, and the frame's update is the game's first. A game played first is begun the same way,
// with the latch the click leaves, so the two have the same input from their first update on.
void FirstFrameAfterRestartClick(TGameScreenHarness& screen, const BotGame& game) {
  ResetFrameInput();
  SetPointer(kRestartX, kRestartY);
  screen.field.NewGame(game.difficulty, game.seed);
  screen.field.LeftButtonLatch = true;
  screen.Scene().UpdateObjects(game.step);
  screen.Scene().DrawObjects();
}

// Pauses the running game with the pause key and clicks RESTART; false when the pause menu did
// not come up (a game over or a count-down has none).
bool ClickRestart(TGameScreenHarness& screen, const BotGame& game) {
  HoldVerticalLine(false);
  HoldHorizontalLine(false);
  for (int press = 0; press < 3 && !TPauseMenu::Shown(); ++press) {
    SetKey('p');
    screen.Frame(game.step);
    screen.Frame(game.step);  // the pause key acts when it is let go
  }
  if (!TPauseMenu::Shown()) return false;
  AspectRatio = game.aspectRatio;  // the window the new game is played in
  ResetFrameInput();
  SetPointer(kRestartX, kRestartY);
  HoldVerticalLine(true);
  screen.Frame(game.step);
  HoldVerticalLine(false);
  screen.Frame(game.step);
  return GameState.Seed == game.seed && GameState.Round == 1 && GameState.GetReady;
}

// Plays the game of seed from its first frame (begun as start begins it on a screen that has
// just been made, or has already been begun when begun is set) and gives the state after every
// frame.
std::vector<uint32_t> Trace(TGameScreenHarness& screen, uint32_t seed, TStart start, bool begun = false) {
  const BotGame game = GameOfSeed(seed);
  AspectRatio = game.aspectRatio;
  std::vector<uint32_t> trace;
  if (start == TStart::PauseMenuRestart) {
    if (!begun) FirstFrameAfterRestartClick(screen, game);
    trace.push_back(GameStateHash(screen.field));
  } else {
    screen.field.NewGame(game.difficulty, game.seed);
  }
  ResetFrameInput();  // the input the player gives is the same; only the game's state may differ
  Bot bot(game.seed);
  while (trace.size() < static_cast<size_t>(kTracedFrames)) {
    bot.Act(screen.field);
    screen.Frame(game.step);
    trace.push_back(GameStateHash(screen.field));
  }
  return trace;
}

// Plays bot games on the screen until one reaches the situation; false when none did. A
// difficulty other than 0 plays only games of that difficulty (RESTART keeps it).
bool LeadInto(TGameScreenHarness& screen, const std::function<bool()>& reached, uint8_t difficulty = 0) {
  for (uint32_t seed = 100; seed < 400; ++seed) {
    const BotGame game = GameOfSeed(seed);
    if (difficulty != 0 && game.difficulty != difficulty) continue;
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
  bool pausable;  // the pause menu, and so RESTART, can be reached from it
};

TEST(NewGameReset, AGameAfterAnyOtherRunsAsTheSameGamePlayedFirst) {
  const Situation situations[] = {
      {"a won round's reveal", [](const TGameScreenHarness&) { return GameState.FrozenPercent >= 0; }, true},
      {"the pause key just pressed", [](const TGameScreenHarness&) { return GameState.PauseKeyLatch; }, true},
      {"a line growing", [](const TGameScreenHarness&) { return GameState.LineGrowing; }, true},
      {"the game over", [](const TGameScreenHarness&) { return GameState.GameOver; }, false},
  };
  const std::pair<TStart, const char*> starts[] = {{TStart::Menu, "begun from a menu"},
                                                   {TStart::PauseMenuRestart, "begun by RESTART"}};
  for (const uint32_t seed : {3u, 8u, 13u}) {
    for (const auto& [start, how] : starts) {
      std::vector<uint32_t> first;
      {
        TGameScreenHarness screen(seed);
        first = Trace(screen, seed, start);
      }
      for (const Situation& situation : situations) {
        if (start == TStart::PauseMenuRestart && !situation.pausable) continue;
        SCOPED_TRACE(std::string("seed ") + std::to_string(seed) + " " + how + " after " + situation.name);
        TGameScreenHarness screen(seed);
        const uint8_t difficulty = start == TStart::PauseMenuRestart ? GameOfSeed(seed).difficulty : 0;
        ASSERT_TRUE(LeadInto(
            screen, [&] { return situation.reached(screen); }, difficulty));
        if (start == TStart::PauseMenuRestart) {
          ASSERT_TRUE(ClickRestart(screen, GameOfSeed(seed)));
        }
        const std::vector<uint32_t> after = Trace(screen, seed, start, /*begun=*/true);
        for (size_t frame = 0; frame < first.size(); ++frame) {
          ASSERT_EQ(after[frame], first[frame]) << "the states part at frame " << frame;
        }
      }
    }
  }
}

}  // namespace
