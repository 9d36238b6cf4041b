// What recording a game's journal costs per frame, against the frame itself. A frame records
// its input record, ticks, passes and aspect (TJournalWriter::AddFrame) and every 64th frame a
// hash of the game's state (GameStateHash); the goal is under 1 % of a frame. Run by hand:
//   ./bench_journal --benchmark_counters_tabular=true
// BM_GameFrameWithoutDrawing is the game screen's keys, mouse and update passes alone (no GL):
// a real frame also draws, so the share against a whole frame is smaller still.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/journal.h"
#include "game/replay_journal.h"
#include "game/replay_state.h"
#include "unit/game/game_random_bot.h"
#include "unit/game/game_screen_harness.h"

namespace {

constexpr uint32_t kSeed = 7;
constexpr int kLeadFrames = 1500;  // into the first round: balls, lines and regions on the field

// A game the bot plays for a while, as its journal saw it: the frames of a real game.
std::vector<TJournalFrame> BotFrames() {
  TGameScreenHarness screen(kSeed);
  bftest::Bot bot(kSeed);
  screen.field.NewGame(2, kSeed);
  for (int i = 0; i < kLeadFrames && JournalRecording(); ++i) {
    bot.Act(screen.field);
    screen.Frame(166 + static_cast<uint32_t>(i % 3));
  }
  JournalEndGame(screen.field, false);
  TJournalFile file;
  ParseJournal(LastJournal().FileBytes(LastJournalEnd()), kGameRulesVersion, file);
  std::vector<TJournalFrame> frames;
  TJournalCursor cursor(file);
  TJournalFrame frame;
  std::optional<uint32_t> check;
  while (cursor.Next(frame, check)) frames.push_back(frame);
  return frames;
}

void BM_JournalAddFrame(benchmark::State& state) {
  const std::vector<TJournalFrame> frames = BotFrames();
  TJournalWriter writer;
  size_t at = 0;
  for (auto _ : state) {
    if (at == 0) writer.Begin(TJournalHeader{});
    benchmark::DoNotOptimize(writer.AddFrame(frames[at]));
    at = (at + 1) % frames.size();
  }
  state.counters["bytes_per_frame"] =
      static_cast<double>(writer.DataBytes()) / static_cast<double>(writer.Frames());
}
BENCHMARK(BM_JournalAddFrame);

void BM_GameStateHash(benchmark::State& state) {
  TGameScreenHarness screen(kSeed);
  bftest::Bot bot(kSeed);
  screen.field.NewGame(2, kSeed);
  for (int i = 0; i < kLeadFrames; ++i) {
    bot.Act(screen.field);
    screen.Frame(166);
  }
  for (auto _ : state) benchmark::DoNotOptimize(GameStateHash(screen.field));
  state.counters["balls"] = screen.field.Balls.Count();
  state.counters["lines"] = screen.field.Lines.Count();
}
BENCHMARK(BM_GameStateHash);

void BM_GameFrameWithoutDrawing(benchmark::State& state) {
  TGameScreenHarness screen(kSeed);
  bftest::Bot bot(kSeed);
  screen.field.NewGame(2, kSeed);
  int frame = 0;
  for (auto _ : state) {
    bot.Act(screen.field);
    screen.Scene().DispatchKeys();
    screen.Scene().DispatchMouse();
    screen.Scene().UpdateObjects(166);
    ClearFrameKeys();
    if (++frame == 20000 || !JournalRecording()) {
      state.PauseTiming();
      screen.field.NewGame(2, kSeed);
      frame = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_GameFrameWithoutDrawing);

}  // namespace
