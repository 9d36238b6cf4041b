// Where every screen puts its fixed texts (font position, scale, colour), where its buttons
// answer the cursor (the hit rectangles, edges excluded), and which clicks consume the typed
// character.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "game/game_scene.h"
#include "game/highscores.h"
#include "screens/credits_scene.h"
#include "screens/gdiff_scene.h"
#include "screens/instr_pages.h"
#include "screens/instr_scene.h"
#include "screens/mainmenu_scene.h"
#include "screens/options_scene.h"
#include "screens/screen_common.h"
#include "screens/top10_scene.h"
#include "screens_fixture.h"
#include "support/frame_input.h"

namespace {

// The state a screen is shown in before a case is checked.
struct TScreenState {
  // Copied into MenuExitConfirm; when true the main menu draws the exit question and hides all six
  // of its buttons.
  bool exitQuestion = false;
  // Tutorial page to show, counted from 1, so page 2 draws the caption "Page 2 of 5".
  uint8_t tutorialPage = 1;
  // Copied into ShownDifficulty; with the default 0 the high-score screen draws its EASY tab in
  // the title colour, as the first test's cases expect.
  uint8_t shownDifficulty = 0;
};

// Every case starts from a reset high-score table and freshly built menu screens.
class LayoutTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // Reset first, so every case sees the same high-score table whichever test ran before.
    ResetHighScores();
    BuildMenuScreens();
  }
  // Shows the screen in the given state with the cursor far from every button.
  void ShowIn(TGEN2DScene* scene, const TScreenState& state) {
    // The globals are set before MakeCurrent and the first frame, so that frame already draws the
    // requested state.
    MenuExitConfirm = state.exitQuestion;
    TutorialPage = state.tutorialPage;
    ShownDifficulty = state.shownDifficulty;
    scene->MakeCurrent();
    // (-100, -100) lies outside every rectangle tested below (the widest reaches x = -49, the
    // lowest y = -38), so no button starts under the cursor.
    MoveTo(-100, -100);
    Frame();
    // Drops whatever the first frame played, so later counts see only the sounds of a case's own
    // frames.
    sounds_.Clear();
  }
};

// Full red at full alpha; the exit question's title is drawn in it.
constexpr TColor kRed{1, 0, 0, 1};
// Opaque white; the tutorial draws its MOUSE CURSOR label in it.
constexpr TColor kWhite{1, 1, 1, 1};

TEST_F(LayoutTest, FixedTextsSitAtTheirFontPositionScaleAndColour) {
  struct Case {
    TGEN2DScene** scene;
    TScreenState state;
    const char* text;
    float x, y;    // font units
    float sx, sy;  // the text's own scale
    TColor colour;
  };
  // The menu state also serves screens that ignore all three fields.
  const TScreenState menu{}, asking{.exitQuestion = true}, page2{.tutorialPage = 2};
  const Case cases[] = {
      {&MainMenuScene, menu, "MAIN MENU:", -65, 80, 1, 1.4f, TitleColour},
      {&MainMenuScene, menu, "NEW GAME", -60, 46, 0.8f, 1.2f, ButtonColour},
      {&MainMenuScene, menu, "HIGH SCORES", -77, 22, 0.8f, 1.2f, ButtonColour},
      {&MainMenuScene, menu, "OPTIONS", -50, 0, 0.8f, 1.2f, ButtonColour},
      {&MainMenuScene, menu, "TUTORIAL", -56, -22, 0.8f, 1.2f, ButtonColour},
      {&MainMenuScene, menu, "CREDITS", -50, -44, 0.8f, 1.2f, ButtonColour},
      {&MainMenuScene, menu, "EXIT", -27, -66, 0.8f, 1.2f, ButtonColour},
      {&MainMenuScene, asking, "EXIT GAME?", -67, 60, 0.8f, 0.9f, kRed},
      {&MainMenuScene, asking, "YES", -60, 15, 0.8f, 1.2f, ButtonColour},
      {&MainMenuScene, asking, "NO", 20, 15, 0.8f, 1.2f, ButtonColour},
      {&DifficultyScene, menu, "GAME DIFFICULTY", -100, 80, 1, 1.4f, TitleColour},
      {&DifficultyScene, menu, "<BACK", -45, -40, 0.8f, 1.2f, ButtonColour},
      {&DifficultyScene, menu, "EASY", -30, 46, 0.8f, 1.2f, ButtonColour},
      {&DifficultyScene, menu, "NORMAL", -47, 22, 0.8f, 1.2f, ButtonColour},
      {&DifficultyScene, menu, "HARD", -30, 0, 0.8f, 1.2f, ButtonColour},
      {&HighScoreScene, menu, "HIGH SCORES:", -85, 80, 1, 1.4f, TitleColour},
      {&HighScoreScene, menu, "EASY", -325, 63, 0.7f, 1, TitleColour},  // the tab shown
      {&HighScoreScene, menu, "NORMAL", -343, 43, 0.7f, 1, ButtonColour},
      {&HighScoreScene, menu, "HARD", -325, 23, 0.7f, 1, ButtonColour},
      {&HighScoreScene, menu, "<BACK", -45, -140, 0.8f, 1.2f, ButtonColour},
      {&OptionsScene, menu, "OPTIONS:", -53, 80, 1, 1.4f, TitleColour},
      {&OptionsScene, menu, "SOUND VOLUME", -250, 50, 0.4f, 0.6f, TitleColour},
      {&OptionsScene, menu, "MUSIC VOLUME", -250, 0, 0.4f, 0.6f, TitleColour},
      {&OptionsScene, menu, "<BACK", -45, -40, 0.8f, 1.2f, ButtonColour},
      {&TutorialScene, page2, "TUTORIAL:", -53, 100, 1, 1.4f, TitleColour},
      {&TutorialScene, page2, "Page 2 of 5", -60, 135, 0.6f, 0.8f, TitleColour},
      {&TutorialScene, page2, "<MAIN MENU", -75, -140, 0.8f, 1.2f, ButtonColour},
      {&TutorialScene, page2, "NEXT PAGE>", 250, -170, 0.6f, 1, ButtonColour},
      {&TutorialScene, page2, "<PREV PAGE", -370, -170, 0.6f, 1, ButtonColour},
      {&TutorialScene, page2, "MOUSE CURSOR", -150, 40, 0.6f, 0.8f, kWhite},
      {&TutorialScene, page2, "CONTROLS", -50, 135, 0.4f, 0.6f, TitleColour},
      {&TutorialScene, page2, "      which looks like a an electric", 60, -30, 0.4f, 0.6f, ButtonColour},
      {&CreditsScene, menu, "CREDITS:", -53, 80, 1, 1.4f, TitleColour},
      {&CreditsScene, menu, "<BACK", -45, -140, 0.8f, 1.2f, ButtonColour},
      {&CreditsScene, menu, "Programming:", -40, 70, 0.4f, 0.6f, ButtonColour},
      {&CreditsScene, menu, "Sounds and Music:", -40, -25, 0.4f, 0.6f, ButtonColour},
      {&CreditsScene, menu, "Art:", 220, 70, 0.4f, 0.6f, ButtonColour},
      {&CreditsScene, menu, "Management:", 220, -25, 0.4f, 0.6f, ButtonColour},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case shows its screen again, because the previous case may have shown another scene or
    // state.
    ShowIn(*c.scene, c.state);
    const auto texts = DrawnTexts();
    const TPrintedText* text = FindText(texts, c.text);
    // ASSERT inside the loop returns from the whole test, so one missing text skips every later
    // case.
    ASSERT_NE(text, nullptr);
    // The scene position is the font position times the text's own scale times 0.2. NEW GAME at
    // (-60, 46) with scale (0.8, 1.2) lands at (-9.6, 11.04).
    EXPECT_NEAR(text->SceneX, 0.2f * c.sx * c.x, 1e-3f);
    EXPECT_NEAR(text->SceneY, 0.2f * c.sy * c.y, 1e-3f);
    EXPECT_NEAR(text->ScaleX, c.sx, 1e-5f);
    EXPECT_NEAR(text->ScaleY, c.sy, 1e-5f);
    EXPECT_EQ(text->Colour, c.colour);
  }
}

TEST_F(LayoutTest, MainMenuButtonsAreHiddenWhileTheExitQuestionIsUp) {
  ShowIn(MainMenuScene, {.exitQuestion = true});
  const auto texts = DrawnTexts();
  // These are the six button texts the menu state draws; "EXIT GAME?", YES and NO are the only
  // main-menu texts left.
  for (const char* hidden : {"NEW GAME", "HIGH SCORES", "OPTIONS", "TUTORIAL", "CREDITS", "EXIT"}) {
    EXPECT_EQ(FindText(texts, hidden), nullptr) << hidden;
  }
}

TEST_F(LayoutTest, TutorialPagesKeepTheirLinesAndIndents) {
  // Every line of a page is drawn once at its font position under the page scale (0.4, 0.6),
  // headings in the title colour and body lines in the opaque button colour. A body line
  // either opens a numbered point or continues one indented by exactly six spaces.
  const size_t lineCounts[] = {0, 7, 14, 13, 11, 16};
  for (uint8_t page = 1; page <= TutorialPageCount; ++page) {
    SCOPED_TRACE(page);
    ShowIn(TutorialScene, {.tutorialPage = page});
    const auto texts = DrawnTexts();
    // The expected text, font position and heading flag come from TutorialPageLines; each is
    // looked up among the texts the frame actually drew.
    const auto lines = TutorialPageLines(page);
    EXPECT_EQ(lines.size(), lineCounts[page]);
    for (const TPageLine& line : lines) {
      SCOPED_TRACE(std::string(line.Text));
      const TPrintedText* text = FindText(texts, line.Text);
      ASSERT_NE(text, nullptr);
      // Same 0.2 rule with the fixed page scale: a line at X = 60 lands at 0.2 * 0.4 * 60 = 4.8.
      EXPECT_NEAR(text->SceneX, 0.2f * 0.4f * line.X, 1e-3f);
      EXPECT_NEAR(text->SceneY, 0.2f * 0.6f * line.Y, 1e-3f);
      EXPECT_EQ(text->Colour, line.Heading ? TitleColour : ButtonColour);
      if (line.Heading) continue;
      const std::string_view t = line.Text;
      // A single digit, then ". ", then at least one more character; a point numbered 10 or higher
      // would fail.
      const bool numbered =
          t.size() > 3 && std::isdigit(static_cast<unsigned char>(t[0])) && t.substr(1, 2) == ". ";
      // Exactly six leading spaces: the seventh character must not be a space, so a line indented
      // by seven spaces fails.
      const bool continued = t.starts_with("      ") && t.size() > 6 && t[6] != ' ';
      EXPECT_TRUE(numbered || continued);
    }
  }
}

TEST_F(LayoutTest, ButtonsAnswerOnlyStrictlyInsideTheirRectangles) {
  struct Case {
    const char* name;
    TGEN2DScene** scene;
    TScreenState state;
    THitRect rect;
  };
  const TScreenState menu{}, asking{.exitQuestion = true}, page3{.tutorialPage = 3};
  const Case cases[] = {
      {"NEW GAME", &MainMenuScene, menu, {-10, 10, 6, 10}},
      {"HIGH SCORES", &MainMenuScene, menu, {-12, 12, 1, 5}},
      {"OPTIONS", &MainMenuScene, menu, {-9, 9, -5, -1}},
      {"TUTORIAL", &MainMenuScene, menu, {-13, 14, -10, -6}},
      {"CREDITS", &MainMenuScene, menu, {-10, 10, -15, -11}},
      {"EXIT", &MainMenuScene, menu, {-7, 7, -20, -16}},
      {"YES", &MainMenuScene, asking, {-10, -4, -1, 2}},
      {"NO", &MainMenuScene, asking, {3, 8, -1, 2}},
      {"difficulty <BACK", &DifficultyScene, menu, {-7, 7, -15, -11}},
      {"difficulty EASY", &DifficultyScene, menu, {-5, 5, 6, 10}},
      {"difficulty NORMAL", &DifficultyScene, menu, {-8, 8, 1, 5}},
      {"difficulty HARD", &DifficultyScene, menu, {-5, 5, -5, -1}},
      {"high scores <BACK", &HighScoreScene, menu, {-7, 7, -38, -34}},
      {"HARD tab", &HighScoreScene, {.shownDifficulty = 0}, {-46, -37, 0, 4}},
      {"EASY tab", &HighScoreScene, {.shownDifficulty = 2}, {-46, -37, 8, 12}},
      {"NORMAL tab", &HighScoreScene, {.shownDifficulty = 0}, {-49, -33, 4.1f, 7.9f}},
      {"options <BACK", &OptionsScene, menu, {-7, 7, -15, -11}},
      {"sound bar", &OptionsScene, menu, {-5, 18, 3, 7}},
      {"music bar", &OptionsScene, menu, {-5, 18, -4, 1}},
      {"<MAIN MENU", &TutorialScene, page3, {-11, 13, -38, -34}},
      {"NEXT PAGE>", &TutorialScene, page3, {29, 47, -38, -33}},
      {"<PREV PAGE", &TutorialScene, page3, {-45, -29, -38, -33}},
      {"credits <BACK", &CreditsScene, menu, {-7, 7, -38, -34}},
  };
  // Small enough to stay inside the thinnest rectangle (YES is 3 units tall), large enough to be a
  // clear step in from each edge.
  constexpr float kIn = 0.01f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowIn(*c.scene, c.state);
    const THitRect& r = c.rect;
    // Each edge probe sits at the middle of the other axis, so only one coordinate is near an edge
    // at a time.
    const float midX = (r.Left + r.Right) / 2, midY = (r.Bottom + r.Top) / 2;
    struct Probe {
      float x, y;
      bool over;
    };
    // Eight probes: each of the four edges, which must stay silent, and a point kIn inside it,
    // which must play once. For NEW GAME, x = -10 and x = 10 stay silent while -9.99 and 9.99
    // play.
    const Probe probes[] = {
        {r.Left, midY, false},       {r.Left + kIn, midY, true}, {r.Right, midY, false},
        {r.Right - kIn, midY, true}, {midX, r.Bottom, false},    {midX, r.Bottom + kIn, true},
        {midX, r.Top, false},        {midX, r.Top - kIn, true},
    };
    for (const Probe& p : probes) {
      // Leaving every button and clearing the sounds before each probe means "bon" counts only the
      // entry to the probed point, not a hover carried over from the previous probe.
      MoveTo(-100, -100);
      Frame();
      sounds_.Clear();
      MoveTo(p.x, p.y);
      Frame();
      // Exactly one "bon" inside, none on an edge: the edges themselves are outside the button.
      EXPECT_EQ(sounds_.PlayCount("bon"), p.over ? 1 : 0) << p.x << "," << p.y;
    }
  }
}

// A key typed in the frame of a click neither acts nor reaches the screen the click opens:
// keys belong to the frame they were typed in.
TEST_F(LayoutTest, AKeyTypedWithAClickDoesNotOutliveItsFrame) {
  struct Case {
    const char* name;
    TGEN2DScene** scene;
    TScreenState state;
    float x, y;
  };
  // Each point lies inside the named button's rectangle, with the screen shown in the state that
  // draws that button.
  const Case cases[] = {
      {"NEW GAME", &MainMenuScene, {}, 0, 8},
      {"EXIT", &MainMenuScene, {}, 0, -18},
      {"NO", &MainMenuScene, {.exitQuestion = true}, 5, 0},
      {"difficulty <BACK", &DifficultyScene, {}, 0, -13},
      {"HARD tab", &HighScoreScene, {}, -40, 2},
      {"high scores <BACK", &HighScoreScene, {}, 0, -36},
      {"options <BACK", &OptionsScene, {}, 0, -13},
      {"NEXT PAGE>", &TutorialScene, {.tutorialPage = 1}, 40, -35},
      {"<PREV PAGE", &TutorialScene, {.tutorialPage = 3}, -40, -35},
      {"<MAIN MENU", &TutorialScene, {.tutorialPage = 3}, 0, -36},
      {"credits <BACK", &CreditsScene, {}, 0, -36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Shown again each time, because the previous click switched to another screen.
    ShowIn(*c.scene, c.state);
    // 'x' is no key of any of these screens.
    SetKey('x');
    // The key and the click arrive in the same frame.
    ClickAt(c.x, c.y);
    // A single "le" shows that the click acted and the key did not add a second action.
    EXPECT_EQ(sounds_.PlayCount("le"), 1);
    // After the frame, nothing typed is left over for the screen the click opened.
    EXPECT_EQ(FrameInput().Typed, "");
  }
}

}  // namespace
