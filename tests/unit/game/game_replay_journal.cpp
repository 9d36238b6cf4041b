// Every game the random bot plays is journaled, and the journal replays it exactly: the state
// after every replayed frame equals the state after the same frame of the game, on every
// difficulty, with the window changing shape and losing the focus mid-game, on a fresh screen
// and on a screen where another game was played first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_version.h"
#include "game/replay_journal.h"
#include "game/replay_run.h"
#include "game/replay_state.h"
#include "game_random_bot.h"
#include "game_screen_harness.h"

namespace {

using bftest::Bot;
using bftest::BotGame;
using bftest::GameOfSeed;

constexpr int kMaxFrames = 12000;
constexpr double kAspects[] = {0.75, 0.5625, 0.8, 0.625};

struct TPlayed {
  std::string File;              // the journal's file bytes
  std::vector<uint32_t> States;  // the state after each journaled frame
  bool Finished = false;
};

// The bot plays the game of seed: the window changes shape every 1,500 frames and loses the
// focus every 1,100 (the round pauses; the bot's pause key resumes it now and then).
int g_journals_ended = 0;

TPlayed PlayAndJournal(TGameScreenHarness& screen, uint32_t seed) {
  const BotGame game = GameOfSeed(seed);
  ResetFrameInput();
  AspectRatio = game.aspectRatio;
  Bot bot(seed);
  screen.field.NewGame(game.difficulty, seed);
  void (*const savedHook)() = OnJournalEnded;
  OnJournalEnded = [] { ++g_journals_ended; };
  const int endedBefore = g_journals_ended;
  TPlayed played;
  for (int frame = 0; frame < kMaxFrames && g_journals_ended == endedBefore; ++frame) {
    if (frame % 1500 == 750) AspectRatio = kAspects[(frame / 1500 + seed) % 4];
    if (frame % 1100 == 1000) screen.field.PauseForDeactivation();
    bot.Act(screen.field);
    screen.Frame(game.step);
    played.States.push_back(GameStateHash(screen.field));
  }
  if (g_journals_ended == endedBefore) JournalEndGame(screen.field, /*finished=*/false);
  OnJournalEnded = savedHook;
  played.Finished = LastJournalEnd().Finished;
  // The frame that ended the game is the journal's last; the bot's frames after it are not.
  played.States.resize(LastJournal().Frames());
  // A game the bot left by the pause menu's RESTART ends inside that frame, in the state it was
  // left in; the new game's update later in the frame is not its.
  if (JournalRecording() && !played.States.empty()) played.States.back() = LastJournalEnd().FinalHash;
  played.File = LastJournal().FileBytes(LastJournalEnd());
  return played;
}

// Replays a journal on the screen and gives the first frame whose state differs (-1: none).
int ReplayDiffers(TGameScreenHarness& screen, const TPlayed& played, uint32_t& differsAt) {
  TJournalFile file;
  EXPECT_EQ(ParseJournal(played.File, kGameRulesVersion, file), TJournalProblem::None);
  AspectRatio = 0.75;  // the real window's shape plays no part
  TReplayRun run(file, screen.field, screen.Scene());
  run.Start();
  for (size_t frame = 0; frame < played.States.size(); ++frame) {
    if (!run.Step()) return static_cast<int>(frame);
    if (GameStateHash(screen.field) != played.States[frame]) return static_cast<int>(frame);
  }
  EXPECT_TRUE(run.AtEnd());
  differsAt = run.DiffersAt();
  return run.Matches() ? -1 : static_cast<int>(run.DiffersAt());
}

TEST(ReplayJournal, EveryBotGameReplaysFrameByFrame) {
  int finished = 0;
  for (uint32_t seed = 1; seed <= 24; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed) + ", difficulty " +
                 std::to_string(GameOfSeed(seed).difficulty));
    TPlayed played;
    {
      TGameScreenHarness screen(seed);
      played = PlayAndJournal(screen, seed);
    }
    finished += played.Finished;
    ASSERT_GT(played.States.size(), 100u);
    uint32_t differsAt = 0;
    {
      TGameScreenHarness fresh(seed);
      EXPECT_EQ(ReplayDiffers(fresh, played, differsAt), -1) << "on a fresh screen";
      EXPECT_EQ(differsAt, 0u);
    }
    {
      TGameScreenHarness used(seed);
      (void)PlayAndJournal(used, seed + 1000);  // another game first, left or ended
      EXPECT_EQ(ReplayDiffers(used, played, differsAt), -1) << "after another game";
    }
  }
  EXPECT_GT(finished, 0);  // some games end by themselves, the rest are left part-way
}

// A journal whose game went another way than recorded says at which frame.
TEST(ReplayJournal, AReplayThatPartsFromItsGameNamesTheFrame) {
  TPlayed played;
  {
    TGameScreenHarness screen(5);
    played = PlayAndJournal(screen, 5);
  }
  TJournalFile file;
  ASSERT_EQ(ParseJournal(played.File, kGameRulesVersion, file), TJournalProblem::None);
  file.Header.Seed ^= 1;  // another game's balls
  TGameScreenHarness screen(5);
  TReplayRun run(file, screen.field, screen.Scene());
  run.Start();
  while (run.Step()) {
  }
  EXPECT_FALSE(run.Matches());
  EXPECT_GT(run.DiffersAt(), 0u);
  EXPECT_LE(run.DiffersAt(), kJournalCheckInterval);
}

// The journal names the build that played it: the project's version, as --version prints it.
TEST(ReplayJournal, AJournalCarriesTheGamesVersion) {
  TGameScreenHarness screen(2);
  ResetFrameInput();
  screen.field.NewGame(1, 2);
  for (int frame = 0; frame < 10; ++frame) screen.Frame(166);
  JournalEndGame(screen.field, /*finished=*/false);
  TJournalFile file;
  ASSERT_EQ(ParseJournal(LastJournal().FileBytes(LastJournalEnd()), kGameRulesVersion, file),
            TJournalProblem::None);
  EXPECT_FALSE(file.Header.GameVersion.empty());
  EXPECT_EQ(file.Header.GameVersion, kGameVersion);
}

}  // namespace
