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
#include "game_screen_harness.h"

namespace {

constexpr int kSuiteGames = 150;
constexpr int kMaxFrames = 30000;     // a game that lasts longer is cut here
constexpr int kGameOverFrames = 150;  // frames played on the game-over screen

struct BotResult {
  std::string broken;  // the first invariant broken, empty when none
  int frame = 0;       // the frame that broke it, or the frames played
  int lines = 0;
  int rounds = 1;
};

// The game a seed stands for: its difficulty, frame length and window shape follow from the
// seed, so the seed alone replays it.
struct BotGame {
  uint32_t seed;
  uint8_t difficulty;
  uint32_t step;       // ticks per frame, 1 to 7 hundredths of a second
  double aspectRatio;  // window height / width
};

BotGame GameOfSeed(uint32_t seed) {
  constexpr double kAspects[] = {0.5625, 0.625, 0.75, 0.8};
  return {seed, static_cast<uint8_t>(1 + seed % 3), 100 + (seed / 3) % 601, kAspects[(seed / 7) % 4]};
}

class Bot {
 public:
  explicit Bot(uint32_t seed) : rng_(seed ^ 0x9E3779B9u) {}

  // This frame's input: mouse position and buttons, and a pause key now and then.
  void Act(const TField& field) {
    if (pauseFrames_ > 0) {
      if (--pauseFrames_ == 0) SetKey('p');
      return;
    }
    if (GameState.Playing && Chance(1.0 / 900)) {
      SetKey(27);
      HoldVerticalLine(false);
      HoldHorizontalLine(false);
      pauseFrames_ = Uniform(2, 40);
      return;
    }
    if (holdFrames_ > 0) {
      if (--holdFrames_ == 0) {
        HoldVerticalLine(false);
        HoldHorizontalLine(false);
      }
      return;
    }
    if (waitFrames_ > 0) {
      --waitFrames_;
      return;
    }
    Aim(field);
    if (Chance(0.5)) {
      HoldVerticalLine(true);
    } else {
      HoldHorizontalLine(true);
    }
    holdFrames_ = Uniform(1, 8);
    waitFrames_ = Uniform(0, 40);
  }

 private:
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  float Between(float low, float high) { return std::uniform_real_distribution<float>(low, high)(rng_); }

  // Anywhere over and around the field, or within a little more than a unit of a line or of
  // a revealed region's edge. Scene units (field x + 10).
  void Aim(const TField& field) {
    const double pick = Between(0, 1);
    float x = Between(-27, 47);
    float y = Between(-46, 46);
    if (pick < 0.45) {
      std::vector<const TLINE*> lines;
      field.Lines.ForEach([&lines](const TLINE* l) { lines.push_back(l); });
      if (!lines.empty()) {
        const TLINE* l = lines[Uniform(0, static_cast<int>(lines.size()) - 1)];
        const float off = Between(-1.2f, 1.2f);
        if (l->Vertical()) {
          x = l->X1 + off + 10;
          y = Between(l->Y2, l->Y1);
        } else {
          x = Between(l->X1, l->X2) + 10;
          y = l->Y1 + off;
        }
      }
    } else if (pick < 0.6) {
      std::vector<const TFreePart*> regions;
      field.Regions.ForEach([&regions](const TFreePart* r) { regions.push_back(r); });
      if (!regions.empty()) {
        const TFreePart* r = regions[Uniform(0, static_cast<int>(regions.size()) - 1)];
        const float off = Between(0.0f, 1.2f);
        switch (Uniform(0, 3)) {
          case 0:
            x = r->Left - off + 10, y = Between(r->Bottom, r->Top);
            break;
          case 1:
            x = r->Right + off + 10, y = Between(r->Bottom, r->Top);
            break;
          case 2:
            y = r->Top + off, x = Between(r->Left, r->Right) + 10;
            break;
          default:
            y = r->Bottom - off, x = Between(r->Left, r->Right) + 10;
            break;
        }
      }
    }
    SetPointer(x, y);
  }

  std::mt19937 rng_;
  int pauseFrames_ = 0;
  int holdFrames_ = 0;
  int waitFrames_ = 0;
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
