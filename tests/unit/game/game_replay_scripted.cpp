// A scripted game replayed twice with a fixed step, a pinned seed and the same mouse and key
// input must end in the same state: the whole game screen (info window, field, particles)
// runs through the scene passes exactly as the main loop drives it. Every frame the field must
// keep its invariants (balls inside, no ball through a line, regions apart and counted right).
#include <gtest/gtest.h>
#include "support/frame_input.h"

#include <bit>
#include <string>
#include <vector>

#include "game/ball.h"
#include "game/field_invariants.h"
#include "game/lines.h"
#include "game/regions.h"
#include "game/replay_state.h"
#include "game_screen_harness.h"

namespace {

constexpr uint32_t kStep = 166;  // ticks per frame, about 60 frames a second
constexpr int kFrames = 6000;

struct ScriptLine {
  int frame;
  enum Kind { Move, LeftDown, LeftUp, RightDown, RightUp, Key } kind;
  float x = 0, y = 0;
  uint8_t key = 0;
};

// Lines all over the field, some started less than a unit inside a wall, a pause and a
// resume, and clicks held over several frames.
std::vector<ScriptLine> Script() {
  std::vector<ScriptLine> s;
  int frame = 300;
  const float points[][2] = {{10, 0},     {25, 10},     {-5, -20},   {30, -30}, {0, 30},  {20, 25},
                             {-24.3f, 5}, {44.2f, -12}, {-15, 5},    {35, -5},  {5, -35}, {-20, 35},
                             {12, 43.4f}, {15, -15},    {3, -43.2f}, {40, 40}};
  bool vertical = true;
  for (int round = 0; round < 3; ++round) {
    for (const auto& p : points) {
      s.push_back({frame, ScriptLine::Move, p[0], p[1]});
      s.push_back({frame + 1, vertical ? ScriptLine::LeftDown : ScriptLine::RightDown});
      s.push_back({frame + 20, vertical ? ScriptLine::LeftUp : ScriptLine::RightUp});
      vertical = !vertical;
      frame += 130;
    }
  }
  s.push_back({1500, ScriptLine::Key, 0, 0, 27});
  s.push_back({1700, ScriptLine::Key, 0, 0, 'p'});
  return s;
}

class Hasher {
 public:
  void Add(uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      h_ ^= (v >> (8 * i)) & 0xFF;
      h_ *= 1099511628211ull;
    }
  }
  void Add(float f) { Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(f))); }
  uint64_t Value() const { return h_; }

 private:
  uint64_t h_ = 14695981039346656037ull;
};

struct Outcome {
  uint64_t hash = 0;
  int linesMade = 0;
  int32_t score = 0;
  std::string broken;  // the first invariant the field broke, if any
};

Outcome PlayScriptedGame(uint32_t seed) {
  Outcome outcome;
  TGameScreenHarness screen(seed);
  TField& field = screen.field;
  TFieldInvariants invariants;
  field.NewGame(2);
  const std::vector<ScriptLine> script = Script();
  size_t next = 0;
  for (int frame = 0; frame < kFrames; ++frame) {
    for (; next < script.size() && script[next].frame == frame; ++next) {
      const ScriptLine& line = script[next];
      switch (line.kind) {
        case ScriptLine::Move:
          SetPointer(line.x, line.y);
          break;
        case ScriptLine::LeftDown:
          HoldVerticalLine(true);
          break;
        case ScriptLine::LeftUp:
          HoldVerticalLine(false);
          break;
        case ScriptLine::RightDown:
          HoldHorizontalLine(true);
          break;
        case ScriptLine::RightUp:
          HoldHorizontalLine(false);
          break;
        case ScriptLine::Key:
          SetKey(line.key);
          break;
      }
    }
    const int lines = field.Lines.Count();
    screen.Frame(kStep);
    if (field.Lines.Count() == lines + 1) ++outcome.linesMade;
    if (outcome.broken.empty()) {
      outcome.broken = invariants.Check(field);
      if (!outcome.broken.empty())
        ADD_FAILURE() << "seed " << seed << ", frame " << frame << ": " << outcome.broken;
    }
  }

  // The game's own state (what a journal checks), and what it leaves out on purpose: the
  // revealed parts' fade, the particles and the sounds.
  Hasher h;
  h.Add(static_cast<uint64_t>(GameStateHash(field)));
  field.Regions.ForEach([&h](const TFreePart* r) {
    h.Add(r->Left);
    h.Add(r->Top);
    h.Add(r->Right);
    h.Add(r->Bottom);
    h.Add(r->Alpha);
  });
  h.Add(static_cast<uint64_t>(screen.particles.LiveParticles()));
  h.Add(static_cast<uint64_t>(screen.sounds.Played().size()));
  outcome.hash = h.Value();
  outcome.score = GameState.Score;
  return outcome;
}

TEST(Replay, AScriptedGamePlayedTwiceEndsInTheSameState) {
  const Outcome first = PlayScriptedGame(4242);
  const Outcome second = PlayScriptedGame(4242);
  EXPECT_EQ(first.hash, second.hash);
  EXPECT_EQ(first.score, second.score);
  // The script really played: lines were finished and the score moved.
  EXPECT_GE(first.linesMade, 3);
  EXPECT_NE(first.score, 0);
  // Another seed gives another game.
  EXPECT_NE(PlayScriptedGame(777).hash, first.hash);
}

}  // namespace
