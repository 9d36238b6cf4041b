// What the field knows about its pieces (balls in a rectangle, revealed points, points on a
// line, areas) and the capture that follows every finished line. Field units throughout.
#include <cmath>

#include "engine/genUtils.h"
#include "game/field_geometry.h"
#include "game/field_store.h"
#include "game/game_scene.h"
#include "sound/genSounds.h"

namespace {

constexpr float kMargin = 0.5f;  // clicks this close to a region or a line count as on it

// 10 points for every whole second left.
int32_t TimeBonus() {
  return static_cast<int32_t>(GameState.TimeLeft / 10000) * 10;
}

}  // namespace

int TField::CountBallsIn(float left, float top, float right, float bottom) const {
  int count = 0;
  Balls.ForEach([&](const TBALL* ball) {
    if (left < ball->X && ball->X < right && bottom < ball->Y && ball->Y < top) ++count;
  });
  return count;
}

bool TField::InRevealedRegion(float x, float y) const {
  for (auto* node = Regions.First(); node; node = node->next) {
    const TFreePart* r = node->item;
    if (r->Left - kMargin <= x && x <= r->Right + kMargin && r->Bottom - kMargin <= y &&
        y <= r->Top + kMargin) {
      return true;
    }
  }
  return false;
}

bool TField::OnLine(float x, float y) const {
  for (auto* node = Lines.First(); node; node = node->next) {
    const TLINE* line = node->item;
    if (line->Vertical()) {
      if (line->Y2 <= y && y <= line->Y1 && std::fabs(x - line->X1) <= kMargin) return true;
    } else if (line->X1 <= x && x <= line->X2 && std::fabs(y - line->Y1) <= kMargin) {
      return true;
    }
  }
  return false;
}

int TField::CountLiveBalls() const {
  int count = 0;
  Balls.ForEach([&count](const TBALL* ball) {
    if (!ball->Exploding) ++count;
  });
  return count;
}

float TField::MeasureRegions() {
  float all = 0.0f;
  float complete = 0.0f;
  Regions.ForEach([&](const TFreePart* r) {
    const float area = (r->Right - r->Left) * (r->Top - r->Bottom);
    all += area;
    if (r->Complete) complete += area;
  });
  GameState.RegionArea = all;
  return complete;
}

void TField::AddRegion(float left, float top, float right, float bottom) {
  auto region = std::make_unique<TFreePart>(this, left, top, right, bottom);
  Regions.Append(region.get());
  FieldStore(*this).Regions.push_back(std::move(region));
  GameState.Score += RoundHalfEven((right - left) * (top - bottom) / 10.0);
}

void TField::ExplodeCapturedBalls() {
  Balls.ForEach([this](TBALL* ball) {
    // A ball already caught is not paid for twice.
    if (ball->Exploding || !InRevealedRegion(ball->X, ball->Y)) return;
    ball->Exploding = true;
    GameState.Score += RoundHalfEven(10.0 * ball->HalfWidth * ball->Speed);
    PlaySound("bexp");
  });
}

bool TField::CaptureRegions(float x1, float y1, float x2, float y2) {
  if (x1 == x2) {
    // The nearest vertical lines on either side that span the whole new line.
    float left = kFieldLeft;
    float right = kFieldRight;
    Lines.ForEach([&](const TLINE* k) {
      if (!k->Vertical() || !(k->Y1 >= y1 && k->Y2 <= y2)) return;
      if (k->X1 > left && k->X1 < x1) left = k->X1;
      if (k->X1 < right && k->X1 > x1) right = k->X1;
    });
    if (CountBallsIn(left, y1, x1, y2) < 2) AddRegion(left, y1, x1, y2);
    if (CountBallsIn(x1, y1, right, y2) < 2) AddRegion(x1, y1, right, y2);
  } else {
    // The nearest horizontal lines above and below that span the whole new line.
    float top = kFieldTop;
    float bottom = kFieldBottom;
    Lines.ForEach([&](const TLINE* k) {
      if (k->Vertical() || !(k->X1 <= x1 && k->X2 >= x2)) return;
      if (k->Y1 < top && k->Y1 > y1) top = k->Y1;
      if (k->Y1 > bottom && k->Y1 < y2) bottom = k->Y1;
    });
    if (CountBallsIn(x1, top, x2, y1) < 2) AddRegion(x1, top, x2, y1);
    if (CountBallsIn(x1, y1, x2, bottom) < 2) AddRegion(x1, y1, x2, bottom);
  }
  ExplodeCapturedBalls();

  if (CountLiveBalls() == 0) {
    // Every ball is caught: the whole picture, its 616 points and the time bonus.
    EmptyList(Regions);
    AddRegion(kFieldLeft, kFieldTop, kFieldRight, kFieldBottom);
    PlaySound("ma");
    EmptyList(Lines);
    GameState.Score += TimeBonus();
    return true;
  }
  MeasureRegions();
  const int32_t percent = PercentOfField(GameState.RegionArea);
  if (percent < GameState.WinPercent) return false;
  // Enough of the field is revealed: the balls left vanish without exploding or scoring.
  GameState.FrozenPercent = percent;
  EmptyList(Regions);
  EmptyList(Balls);
  AddRegion(kFieldLeft, kFieldTop, kFieldRight, kFieldBottom);
  PlaySound("ma");
  GameState.Score += TimeBonus();
  EmptyList(Lines);
  return true;
}
