/*
 * Checks the field against its rules once per frame and describes the first one broken. Check runs
 * the ball, line, region and shown-share checks in that order, and a later check runs only while
 * the earlier ones found nothing. Remember then records every ball's place, every line's ends, the
 * round, the time left, whether a round ran and the percent the info window must show. The next
 * call compares the field against that record.
 */
#include "game/field_invariants.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "game/ball.h"
#include "game/field_geometry.h"
#include "game/game_scene.h"
#include "game/infowin.h"
#include "game/lines.h"
#include "game/regions.h"

namespace {

// Float sums of a few dozen areas, and edges shared by neighbouring regions.
constexpr float kAreaSlack = 0.01f;
// Neighbouring regions share an edge, so their overlap width or height is about zero; only an
// overlap wider than this both ways counts.
constexpr float kEdgeSlack = 0.001f;

std::array<float, 4> Ends(const TLINE* line) {
  return {line->X1, line->Y1, line->X2, line->Y2};
}

// The ball's centre went from one side of the line to the other, across the line's length.
bool Crosses(const std::array<float, 4>& line, float fromX, float fromY, float toX, float toY) {
  // Vertical lines have X1 == X2. For them the crossing is measured in x and the span in y; for
  // other lines it is the other way round.
  const bool vertical = line[0] == line[2];
  const float across = vertical ? line[0] : line[1];
  const float from = (vertical ? fromX : fromY) - across;
  const float to = (vertical ? toX : toY) - across;
  // A product of zero or more means both ends lie on the same side, or one end lies on the line,
  // so touching a line is not a crossing.
  if (from * to >= 0.0f) return false;
  // Example: vertical line (0, 10)-(0, -10), ball from (-1, 2) to (3, 6): from = -1, to = 3, t =
  // 0.25, along = 3, inside -10..10, so it crosses.
  const float t = from / (from - to);
  const float along = vertical ? fromY + t * (toY - fromY) : fromX + t * (toX - fromX);
  // Relies on the order CheckLines demands: vertical lines run from Y1 down to Y2, horizontal
  // lines from X1 to X2.
  const float low = vertical ? line[3] : line[0];
  const float high = vertical ? line[1] : line[2];
  return along >= low && along <= high;
}

bool RoundRunning() {
  return GameState.Playing && !GameState.GetReady && !GameState.GameOver;
}

template <class... Parts>
std::string Text(const Parts&... parts) {
  std::ostringstream out;
  (out << ... << parts);
  return out.str();
}

}  // namespace

// Remember runs even when a rule is broken, so the next call compares against this frame.
std::string TFieldInvariants::Check(const TField& field) {
  std::string broken = CheckBalls(field);
  if (broken.empty()) broken = CheckLines(field);
  if (broken.empty()) broken = CheckRegions(field);
  if (broken.empty()) broken = CheckShownShare(field);
  Remember(field);
  return broken;
}

std::string TFieldInvariants::CheckBalls(const TField& field) const {
  std::string broken;
  int index = 0;
  field.Balls.ForEach([&](const TBALL* ball) {
    if (!broken.empty()) return;
    // The field is symmetric about the origin, so comparing with the right and top walls covers
    // all four walls; a ball exactly on a wall passes.
    if (std::fabs(ball->X) > kFieldRight || std::fabs(ball->Y) > kFieldTop) {
      broken = Text("ball ", index, " at (", ball->X, ", ", ball->Y, ") is outside the walls");
    }
    // Balls are matched to their last places by pointer; a ball without a recorded place has no
    // path to test.
    const auto before =
        std::find_if(balls_.begin(), balls_.end(), [ball](const BallPlace& p) { return p.ball == ball; });
    if (broken.empty() && before != balls_.end()) {
      // Only lines that were already there: a new line may be made anywhere.
      field.Lines.ForEach([&](const TLINE* line) {
        const auto ends = Ends(line);
        // Only lines whose ends exactly match a line recorded last call are tested.
        if (!broken.empty() || std::find(lines_.begin(), lines_.end(), ends) == lines_.end()) return;
        if (Crosses(ends, before->x, before->y, ball->X, ball->Y)) {
          broken = Text("ball ", index, " crossed the line (", ends[0], ", ", ends[1], ")-(", ends[2], ", ",
                        ends[3], ") going from (", before->x, ", ", before->y, ") to (", ball->X, ", ",
                        ball->Y, ")");
        }
      });
    }
    ++index;
  });
  return broken;
}

std::string TFieldInvariants::CheckLines(const TField& field) const {
  std::string broken;
  field.Lines.ForEach([&](const TLINE* line) {
    // A line with no length fails the order test, and a line that is neither vertical nor flat
    // fails the flat test.
    const bool ordered = line->Vertical() ? line->Y1 > line->Y2 : line->X1 < line->X2;
    const bool flat = line->Vertical() || line->Y1 == line->Y2;
    if (broken.empty() && !(ordered && flat)) {
      broken = Text("the line (", line->X1, ", ", line->Y1, ")-(", line->X2, ", ", line->Y2,
                    ") has no length or is not along an axis");
    }
  });
  return broken;
}

std::string TFieldInvariants::CheckRegions(const TField& field) const {
  std::vector<const TFreePart*> regions;
  field.Regions.ForEach([&regions](const TFreePart* r) { regions.push_back(r); });
  float area = 0.0f;
  for (size_t i = 0; i < regions.size(); ++i) {
    const TFreePart* a = regions[i];
    if (!(a->Left < a->Right && a->Bottom < a->Top)) {
      return Text("region ", i, " (", a->Left, ", ", a->Top, ", ", a->Right, ", ", a->Bottom,
                  ") has no area");
    }
    area += (a->Right - a->Left) * (a->Top - a->Bottom);
    // Each pair of regions is compared once, the later against every earlier one.
    for (size_t j = 0; j < i; ++j) {
      const TFreePart* b = regions[j];
      // Example: x spans 0..10 and 10..20 give width 0, so the pair does not overlap.
      const float width = std::min(a->Right, b->Right) - std::max(a->Left, b->Left);
      const float height = std::min(a->Top, b->Top) - std::max(a->Bottom, b->Bottom);
      if (width > kEdgeSlack && height > kEdgeSlack) {
        return Text("regions ", j, " (", b->Left, ", ", b->Top, ", ", b->Right, ", ", b->Bottom, ") and ", i,
                    " (", a->Left, ", ", a->Top, ", ", a->Right, ", ", a->Bottom, ") overlap");
      }
    }
  }
  if (area > static_cast<float>(kFieldArea) + kAreaSlack)
    return Text("the regions add up to ", area, " units²");
  // The field measures its regions every running frame; a round that has just started has
  // emptied them after this frame's measure.
  const bool sameRound = wasRunning_ && GameState.Round == round_ && GameState.TimeLeft <= timeLeft_;
  if (RoundRunning() && sameRound && std::fabs(area - GameState.RegionArea) > kAreaSlack) {
    return Text("the regions add up to ", area, " units² but the field counts ", GameState.RegionArea);
  }
  return {};
}

std::string TFieldInvariants::CheckShownShare(const TField& field) const {
  // The info window updates before the field, so it shows what the last frame left.
  if (!field.InfoWindow || GameState.GetReady || expectedPercent_ < 0) return {};
  if (field.InfoWindow->TargetPercent != expectedPercent_) {
    return Text("the info window shows ", field.InfoWindow->TargetPercent,
                " % of the field, the regions make ", expectedPercent_, " %");
  }
  return {};
}

void TFieldInvariants::Remember(const TField& field) {
  balls_.clear();
  field.Balls.ForEach([this](const TBALL* ball) { balls_.push_back({ball, ball->X, ball->Y}); });
  lines_.clear();
  field.Lines.ForEach([this](const TLINE* line) { lines_.push_back(Ends(line)); });
  round_ = GameState.Round;
  timeLeft_ = GameState.TimeLeft;
  wasRunning_ = RoundRunning();
  // A frozen percent, when it is set (zero or more), takes the place of the share the regions
  // make.
  expectedPercent_ =
      GameState.FrozenPercent >= 0 ? GameState.FrozenPercent : PercentOfField(GameState.RegionArea);
}
