// The random player of the bot tests: clicks anywhere over and around the field with either
// button, often within a unit of a wall, a line or a revealed region, and pauses now and then.
// Its moves follow from its own seed only, so a seed replays its game.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "game/game_scene.h"
#include "game/lines.h"
#include "game/regions.h"
#include "support/frame_input.h"

namespace bftest {

// The game a seed stands for: its difficulty, frame length and window shape follow from the
// seed, so the seed alone replays it.
struct BotGame {
  uint32_t seed;
  uint8_t difficulty;
  uint32_t step;       // ticks per frame, 1 to 7 hundredths of a second
  double aspectRatio;  // window height / width
};

inline BotGame GameOfSeed(uint32_t seed) {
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

}  // namespace bftest
