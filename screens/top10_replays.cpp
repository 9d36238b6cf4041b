/*
 * Builds the high-score screen's ten replay-mark buttons and draws them. Each mark is a
 * compile-time menu item with a hit box at its row's height, and its action plays that row's kept
 * game through WatchReplay, returning to HighScoreScene. The constructor points each row's button
 * at its item. MarkRowsWithGames must run before the menu's passes so that only rows with a
 * journal are testable, and Draw skips every row that is not testable.
 */
#include "screens/top10_replays.h"

#include "game/replay_keep.h"
#include "game/replay_player.h"
#include "render/genDraw.h"
#include "screens/top10_scene.h"

namespace {

// Row r's text starts 4 units below row r - 1's, from y = 12 (the rows' labels in top10_scene);
// the mark stands right of the dots and the score.
constexpr float kMarkLeft = 32.0f, kMarkWidth = 2.4f, kMarkHeight = 2.6f;

// Row 0's top is 12 - 0 - 0.3 = 11.7 and row 9's is 12 - 36 - 0.3 = -24.3; the mark hangs
// kMarkHeight below that.
constexpr float RowTop(int row) {
  return 12.0f - 4.0f * static_cast<float>(row) - 0.3f;
}

void WatchRow(int row) {
  // A ShownDifficulty outside 0..2 falls back to table 0; an empty path means the row has no kept
  // game, so nothing plays.
  const std::string path = RowJournalPath(ShownDifficulty < 3 ? ShownDifficulty : 0, row);
  if (!path.empty()) WatchReplay(path, HighScoreScene);
}

// The row is a template argument so the lambda captures nothing and the item can be constexpr. The
// hit box pads the mark by 0.6 on each side: for row 0, x runs from 31.4 to 35 and y from 8.5 to
// 12.3.
template <int Row>
constexpr TMenuItem MarkItem() {
  return TMenuItem{"",
                   0,
                   0,
                   1.0f,
                   1.0f,
                   THitRect{kMarkLeft - 0.6f, kMarkLeft + kMarkWidth + 0.6f, RowTop(Row) - kMarkHeight - 0.6f,
                            RowTop(Row) + 0.6f},
                   [] { WatchRow(Row); }};
}

constexpr std::array<TMenuItem, 10> kMarks{MarkItem<0>(), MarkItem<1>(), MarkItem<2>(), MarkItem<3>(),
                                           MarkItem<4>(), MarkItem<5>(), MarkItem<6>(), MarkItem<7>(),
                                           MarkItem<8>(), MarkItem<9>()};

}  // namespace

TReplayMarks::TReplayMarks() {
  // Each button points into the static kMarks table, which lives for the whole program.
  for (size_t row = 0; row < Rows.size(); ++row) Rows[row].Item = &kMarks[row];
}

void TReplayMarks::MarkRowsWithGames(int difficultyIndex) {
  for (size_t row = 0; row < Rows.size(); ++row) {
    Rows[row].Testable = !RowJournalPath(difficultyIndex, static_cast<int>(row)).empty();
  }
}

void TReplayMarks::Draw(const TMenuLook& look) const {
  GfxBindTexture(0);
  for (size_t row = 0; row < Rows.size(); ++row) {
    if (!Rows[row].Testable) continue;
    GfxSetColor(LabelColour(Rows[row], look));
    // A triangle pointing right: a quad whose two right corners meet.
    const float top = RowTop(static_cast<int>(row)), bottom = top - kMarkHeight;
    const float middle = (top + bottom) / 2.0f, right = kMarkLeft + kMarkWidth;
    const TQuadCorner corners[4] = {
        {kMarkLeft, top, 0, 1}, {right, middle, 1, 1}, {right, middle, 1, 0}, {kMarkLeft, bottom, 0, 0}};
    GfxQuad(corners);
  }
  // Back to opaque white so that later drawing is not tinted by the last mark's colour.
  GfxSetColor(1.0f, 1.0f, 1.0f, 1.0f);
}
