/*
 * Builds and runs the high-score screen: three difficulty tabs, the ten rows of the shown table,
 * the replay marks and BACK, all driven by one TMenu. ShownDifficulty is shared with
 * top10_replays, which reads it to pick a row's game. A tab's action sets ShownDifficulty and
 * fires a spark trail, and each Update copies the chosen table into ShownTable.
 * BuildHighScoreScene resets the tab, the table and the latch, and hands the controller's particle
 * system to the file-scope pointer that the tab actions use.
 */
#include "screens/top10_scene.h"

#include <array>

#include "engine/genRandom.h"
#include "engine/genUtils.h"
#include "engine/input_record.h"
#include "game/game_scene.h"
#include "game/particles.h"
#include "screens/mainmenu_scene.h"
#include "screens/screen_common.h"
#include "screens/top10_replays.h"

TGEN2DScene* HighScoreScene = nullptr;
uint8_t ShownDifficulty = 0;
THighScoreTable ShownTable;

namespace {

// Kept across frames for the menu's mouse pass and reset on each build.
bool ButtonLatch = false;
// Set by BuildHighScoreScene and cleared by the controller's destructor, so SparkTrail does
// nothing once the particles are gone.
TParticleSystem* ScreenParticles = nullptr;

// A trail of sparks under a newly chosen tab, from startX to the tabs' right end.
void SparkTrail(float baseHeight, float startX) {
  if (!ScreenParticles) return;
  // Sparks are emitted only left of x = -35, each at a random height just above baseHeight.
  for (float x = startX; x < -35.0f; x += static_cast<float>(Random(5))) {
    ScreenParticles->EmitSpark(10, x, baseHeight + static_cast<float>(Random(5)));
  }
}

void BackToMenu() {
  if (MainMenuScene) MainMenuScene->MakeCurrent();
}

void ShowTab(uint8_t difficulty, float baseHeight, float startX) {
  ShownDifficulty = difficulty;
  SparkTrail(baseHeight, startX);
}

constexpr TMenuItem kBack{"<BACK", -45, -140, 0.8f, 1.2f, {-7, 7, -38, -34}, BackToMenu};
// Each tab's trail starts at the bottom of its own hit box: HARD at 0, NORMAL at 4.1 and EASY at
// 8.
constexpr TMenuItem kHard{"HARD", -325, 23, 0.7f, 1.0f, {-46, -37, 0, 4}, [] { ShowTab(2, 0.0f, -45.0f); }};
constexpr TMenuItem kEasy{"EASY", -325, 63, 0.7f, 1.0f, {-46, -37, 8, 12}, [] { ShowTab(0, 8.0f, -46.0f); }};
constexpr TMenuItem kNormal{
    "NORMAL", -343, 43, 0.7f, 1.0f, {-49, -33, 4.1f, 7.9f}, [] { ShowTab(1, 4.1f, -46.0f); }};

constexpr TColor kRowColour{1.0f, 1.0f, 1.0f, 0.8f};

class THighScoreCont : public TScreenController {
 public:
  THighScoreCont() : RowFont(FindFont("lucida")) {}
  ~THighScoreCont() override { ScreenParticles = nullptr; }

  void Draw() override {
    TGENBase2DSceneObject::Draw();
    DrawLabel(Font, "HIGH SCORES:", -85, 80, 1.0f, 1.4f, TitleColour);
    DrawMenuHints(Font);
    DrawRows();
    Marks.Draw(kScreenLook);
    // The selected tab in the title colour, the others in the button colour; each tab keeps
    // the alpha of its own pulse.
    const std::array<std::pair<const TMenuButton*, uint8_t>, 3> tabs{{{&Easy, 0}, {&Normal, 1}, {&Hard, 2}}};
    for (const auto& [tab, difficulty] : tabs) {
      TColor colour = difficulty == ShownDifficulty ? TitleColour : ButtonColour;
      colour.a = tab->Pulse;
      DrawLabel(Font, tab->Item->Text, tab->Item->TextX, tab->Item->TextY, tab->Item->ScaleX,
                tab->Item->ScaleY, colour);
    }
    DrawMenuButton(Font, Back, kScreenLook);
  }

  void Update(uint32_t elapsed) override {
    // An index outside 0..2 shows the EASY table rather than reading past the three tables.
    ShownTable = HighScoreTables[ShownDifficulty < 3 ? ShownDifficulty : 0];
    // Also here: the frame the screen comes up in draws before its first key or mouse pass.
    Marks.MarkRowsWithGames(ShownDifficulty);
    menu_.Update(elapsed);
    PaceEdgeSparks(SparkClock, elapsed, Particles);
  }

  void HandleMouse() override {
    // Run before each pass, so the tab already shown and rows without a game cannot be hit.
    MarkChoosableTabs();
    menu_.HandleMouse(ButtonLatch);
  }

  void HandleKeys() override {
    // A back press leaves at once; the menu does not see that frame's keys.
    if (!FrameInput().Pressed(kPressBack)) {
      MarkChoosableTabs();
      menu_.HandleKeys();
      return;
    }
    BackToMenu();
  }

  uint32_t SparkClock = 0;
  FontObj* RowFont = nullptr;
  TMenuButton Back{&kBack}, Hard{&kHard}, Easy{&kEasy}, Normal{&kNormal};
  TReplayMarks Marks;  // the rows' games (screens/top10_replays.h)

 private:
  void DrawRows() {
    if (!RowFont) return;
    // Wide spaces line the rows up like a printed table.
    const float savedSpace = RowFont->SpaceAdvance;
    // Restored below, so other users of this font keep their normal spacing.
    RowFont->SpaceAdvance = 13.3f;
    for (int row = 1; row <= 10; ++row) {
      // Row 10 starts 14.2 further left to make room for its extra digit. Its y, -150, continues
      // the 25-unit step: rows 1 to 9 run from 75 down to -125.
      const float x = row < 10 ? -280.0f : -294.2f;
      const float y = row < 10 ? 75.0f - 25.0f * static_cast<float>(row - 1) : -150.0f;
      DrawLabel(RowFont, HighScoreRowText(row, ShownTable[static_cast<size_t>(row - 1)]), x, y, 0.6f, 0.8f,
                kRowColour);
    }
    RowFont->SpaceAdvance = savedSpace;
  }

  // The tab already shown is never over: no sound, no pulse, no click, no focus.
  void MarkChoosableTabs() {
    Hard.Testable = ShownDifficulty != 2;
    Easy.Testable = ShownDifficulty != 0;
    Normal.Testable = ShownDifficulty != 1;
    Marks.MarkRowsWithGames(ShownDifficulty);
  }

  // order_ is the focus order. visual_ lists the buttons top to bottom as drawn: EASY, NORMAL and
  // HARD, then the rows, then BACK. Both hold addresses of this object's own buttons, so they are
  // declared after those buttons.
  std::array<TMenuButton*, 14> order_{&Back,          &Hard,          &Easy,          &Normal,
                                      &Marks.Rows[0], &Marks.Rows[1], &Marks.Rows[2], &Marks.Rows[3],
                                      &Marks.Rows[4], &Marks.Rows[5], &Marks.Rows[6], &Marks.Rows[7],
                                      &Marks.Rows[8], &Marks.Rows[9]};
  std::array<TMenuButton*, 14> visual_{&Easy,          &Normal,        &Hard,          &Marks.Rows[0],
                                       &Marks.Rows[1], &Marks.Rows[2], &Marks.Rows[3], &Marks.Rows[4],
                                       &Marks.Rows[5], &Marks.Rows[6], &Marks.Rows[7], &Marks.Rows[8],
                                       &Marks.Rows[9], &Back};
  // Declared last, so both arrays are filled by the time the menu is constructed from them.
  TMenu menu_{order_, visual_, kScreenLook, TClickPass::EndsAtClick};
};

}  // namespace

void BuildHighScoreScene() {
  ButtonLatch = false;
  ShownDifficulty = 0;
  ShownTable = HighScoreTables[0];
  TScreenParts& parts = BeginMenuScreen(HighScoreScene, /*withRotor=*/true);
  auto* controller = FinishMenuScreen(parts, std::make_unique<THighScoreCont>());
  // The tab actions run outside the controller, so they reach its particles through this pointer.
  ScreenParticles = controller->Particles;
}
