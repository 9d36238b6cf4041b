// High scores, tutorial, options and credits: their own controls and effects.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/gameValues.h"
#include "engine/genRandom.h"
#include "game/game_scene.h"
#include "game/highscores.h"
#include "render/genTextures.h"
#include "screens/credits_scene.h"
#include "screens/instr_scene.h"
#include "screens/mainmenu_scene.h"
#include "screens/options_scene.h"
#include "screens/screen_common.h"
#include "screens/top10_scene.h"
#include "screens_fixture.h"
#include "support/frame_input.h"

namespace {

class PagesTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    ResetHighScores();
    RandomSeed(7);
    BuildMenuScreens();
  }
  void Show(TGEN2DScene* scene) {
    scene->MakeCurrent();
    MoveTo(-100, -100);
    Frame();
    sounds_.Clear();
  }
};

// ---- high scores ----------------------------------------------------------------------------

TEST(HighScoreRowTest, DotsFillNameAndScoreToThirtyFiveCharacters) {
  struct Case {
    int row;
    std::string name;
    int32_t score;
    std::string expected;
  };
  const std::string name30(30, 'N');
  const Case cases[] = {
      {1, "empty", 0, "1. empty" + std::string(29, '.') + "0"},
      {10, "Anna", 0, "10. Anna" + std::string(30, '.') + "0"},
      {3, name30, 12345, "3. " + name30 + "12345"},
      {4, name30 + "X", 12345, "4. " + name30 + "12345"},  // past 35: the drawn name is cut
      {7, std::string(255, 'W'), INT32_MIN, "7. " + std::string(24, 'W') + "-2147483648"},
      {8, std::string(40, 'W'), 0, "8. " + std::string(34, 'W') + "0"},
      {5, "neg", -250, "5. neg" + std::string(28, '.') + "-250"},
      {6, "", 7, "6. " + std::string(34, '.') + "7"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HighScoreRowText(c.row, {c.name, c.score}), c.expected) << c.name;
  }
}

TEST_F(PagesTest, HighScoreRowsAreDrawnWithWideSpacesThatArePutBack) {
  HighScoreTables[1][0] = {"Ada", 900};
  Show(HighScoreScene);
  FontObj* rows = FindFont("lucida");
  ASSERT_NE(rows, nullptr);
  const float before = rows->SpaceAdvance;
  Frame();
  EXPECT_FLOAT_EQ(rows->SpaceAdvance, before);
  const auto texts = DrawnTexts();
  const TPrintedText* first = FindText(texts, "1. empty" + std::string(29, '.') + "0");
  ASSERT_NE(first, nullptr);
  // Row 1 at font (-280, 75), row 10 at (-294.2, -150), scale (0.6, 0.8).
  EXPECT_NEAR(first->SceneX, 0.2f * 0.6f * -280.0f, 1e-3f);
  EXPECT_NEAR(first->SceneY, 0.2f * 0.8f * 75.0f, 1e-3f);
  const TPrintedText* tenth = FindText(texts, "10. empty" + std::string(29, '.') + "0");
  ASSERT_NE(tenth, nullptr);
  EXPECT_NEAR(tenth->SceneX, 0.2f * 0.6f * -294.2f, 1e-3f);
  EXPECT_NEAR(tenth->SceneY, 0.2f * 0.8f * -150.0f, 1e-3f);
  EXPECT_EQ(FindText(texts, "1. Ada" + std::string(29, '.') + "900"), nullptr);
}

TEST_F(PagesTest, HighScoreTabsSwitchTablesAndTheShownTabIsInert) {
  HighScoreTables[2][0] = {"Ada", 900};
  Show(HighScoreScene);
  ASSERT_EQ(ShownDifficulty, 0);
  const int objectsBefore = ObjectCount(HighScoreScene);
  ClickAt(-40, 2);  // HARD
  EXPECT_EQ(ShownDifficulty, 2);
  EXPECT_EQ(sounds_.PlayCount("le"), 1);
  EXPECT_GT(ObjectCount(HighScoreScene), objectsBefore);  // the spark trail
  EXPECT_EQ(ShownTable[0].Name, "Ada");
  EXPECT_NE(FindText(DrawnTexts(), "1. Ada" + std::string(29, '.') + "900"), nullptr);
  // The selected tab is drawn in the title colour, the others in the button colour; from the
  // next frame on the selected tab is no longer over, so it stops pulsing.
  Frame();
  const auto texts = DrawnTexts();
  ASSERT_NE(FindText(texts, "HARD"), nullptr);
  EXPECT_EQ(FindText(texts, "HARD")->Colour, TitleColour);
  EXPECT_EQ(FindText(texts, "EASY")->Colour, ButtonColour);
  // Clicking the tab already shown: no entry sound, no click.
  sounds_.Clear();
  MoveTo(0, 0);
  Frame();
  ClickAt(-40, 2);
  EXPECT_TRUE(sounds_.Played().empty());
  // NORMAL's rectangle reaches further than the others.
  ClickAt(-48.9f, 4.2f);
  EXPECT_EQ(ShownDifficulty, 1);
  ClickAt(-40, 10);
  EXPECT_EQ(ShownDifficulty, 0);
  // The tab survives a visit elsewhere.
  ClickAt(-40, 2);
  ClickAt(0, -36);  // <BACK
  EXPECT_EQ(CurrentScene, MainMenuScene);
  Show(HighScoreScene);
  EXPECT_EQ(ShownDifficulty, 2);
}

// ---- tutorial -------------------------------------------------------------------------------

TEST_F(PagesTest, TutorialPagesTurnWithinOneToFive) {
  TutorialPage = 1;
  Show(TutorialScene);
  EXPECT_NE(FindText(DrawnTexts(), "Page 1 of 5"), nullptr);
  EXPECT_EQ(FindText(DrawnTexts(), "<PREV PAGE"), nullptr);
  ClickAt(-40, -35);  // where "<PREV PAGE" would be: nothing on page 1
  EXPECT_EQ(TutorialPage, 1);
  EXPECT_TRUE(sounds_.Played().empty());
  const char* headings[] = {"",
                            "Welcome! This tutorial will teach you how",
                            "CONTROLS",
                            "THE SPLITTING OF THE GAME FIELD",
                            "LIVES AND THE GAME TIME",
                            "HELPFUL HINTS"};
  for (int page = 2; page <= 5; ++page) {
    const int objectsBefore = ObjectCount(TutorialScene);
    ClickAt(40, -35);
    ASSERT_EQ(TutorialPage, page);
    EXPECT_GT(ObjectCount(TutorialScene), objectsBefore);  // the page burst
    const auto texts = DrawnTexts();
    EXPECT_NE(FindText(texts, "Page " + std::to_string(page) + " of 5"), nullptr);
    ASSERT_NE(FindText(texts, headings[page]), nullptr);
    EXPECT_EQ(FindText(texts, headings[page])->Colour, TitleColour);
  }
  EXPECT_EQ(FindText(DrawnTexts(), "NEXT PAGE>"), nullptr);
  ClickAt(40, -35);  // no "NEXT PAGE>" on the last page
  EXPECT_EQ(TutorialPage, 5);
  ClickAt(-40, -35);
  EXPECT_EQ(TutorialPage, 4);
  // Escape keeps the page; only the main menu's "TUTORIAL" resets it.
  Type(27);
  EXPECT_EQ(CurrentScene, MainMenuScene);
  EXPECT_EQ(TutorialPage, 4);
}

TEST_F(PagesTest, TutorialSparksOnlyOnPageTwo) {
  TutorialPage = 1;
  Show(TutorialScene);
  int before = ObjectCount(TutorialScene);
  Frame(10);
  EXPECT_EQ(ObjectCount(TutorialScene), before);
  TutorialPage = 2;
  Frame(10);
  Frame(10);
  EXPECT_EQ(ObjectCount(TutorialScene), before + 2);
  EXPECT_NE(FindText(DrawnTexts(), "MOUSE CURSOR"), nullptr);
}

// ---- options --------------------------------------------------------------------------------

TEST(VolumeFromCursorTest, RoundsHalvesToEvenAndClamps) {
  struct Case {
    float x;
    int volume;
  };
  const Case cases[] = {
      {-2.0f, 0},   {16.0f, 100}, {7.0f, 50}, {-4.9f, 0}, {17.9f, 100}, {0.25f, 12},  // 12.5 -> 12
      {4.75f, 38},                                                                    // 37.5 -> 38
      {9.25f, 62},                                                                    // 62.5 -> 62
      {13.75f, 88},                                                                   // 87.5 -> 88
      {-1.9f, 1},   {15.9f, 99},
  };
  for (const Case& c : cases) EXPECT_EQ(VolumeFromCursor(c.x), c.volume) << c.x;
}

TEST_F(PagesTest, VolumeBarsFollowTheHeldButtonFromTheSecondFrame) {
  Show(OptionsScene);
  SoundVolume = 100;
  MoveTo(7, 5);
  HoldVerticalLine(true);
  Frame();  // the press: the latch was still clear
  EXPECT_EQ(SoundVolume, 100);
  Frame();
  EXPECT_EQ(SoundVolume, 50);
  MoveTo(-2, 5);
  Frame();
  EXPECT_EQ(SoundVolume, 0);
  // Leaving the rectangle stops the change; coming back resumes it.
  MoveTo(-6, 5);
  Frame();
  MoveTo(16, 5);
  Frame();
  EXPECT_EQ(SoundVolume, 100);
  EXPECT_EQ(sounds_.PlayCount("dstart"), 0);
  // The release over the bar takes one last value and plays "dstart" once at it.
  MoveTo(11.5f, 5);  // 75
  HoldVerticalLine(false);
  Frame();
  EXPECT_EQ(SoundVolume, 75);
  EXPECT_EQ(sounds_.PlayCount("dstart"), 1);
  Frame();
  EXPECT_EQ(sounds_.PlayCount("dstart"), 1);
}

TEST_F(PagesTest, MusicBarChangesTheMusicVolumeSilently) {
  Show(OptionsScene);
  MusicVolume = 100;
  MoveTo(0.25f, -2);
  HoldVerticalLine(true);
  Frame();
  Frame();
  HoldVerticalLine(false);
  Frame();
  EXPECT_EQ(MusicVolume, 12);
  EXPECT_EQ(sounds_.PlayCount("dstart"), 0);
  EXPECT_EQ(SoundVolume, 100);
}

TEST_F(PagesTest, VolumeBarsAreDrawnToTheirLength) {
  SoundVolume = 50;
  MusicVolume = 0;
  Show(OptionsScene);
  Frame();
  // The two bars are the quads that start at x = -2.
  std::vector<TDrawCall> bars;
  for (const TDrawCall& quad : backend_.Quads()) {
    if (quad.corners[0].x == -2.0f) bars.push_back(quad);
  }
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_FLOAT_EQ(bars[0].corners[1].x, 7.0f);
  EXPECT_EQ(bars[0].color, (TColor{0.5f, 0.5f, 0.0f, 1.0f}));
  EXPECT_FLOAT_EQ(bars[1].corners[1].x, -2.0f);
  EXPECT_EQ(bars[1].color, (TColor{0.0f, 1.0f, 0.0f, 1.0f}));
}

TEST_F(PagesTest, HoveredVolumeFramesBlinkDownTo06AndTheBackButtonTo03) {
  // The frames look their picture up when the screen is built: build it again with one.
  TextureNames = {"vbord", "stex"};
  TextureIds = {41, 42};
  BuildOptionsScene();
  SoundVolume = MusicVolume = 50;
  Show(OptionsScene);
  // The frames' opacity as the last frame drew them: the sound frame first, then the music one.
  auto frameAlphas = [&] {
    std::vector<float> alphas;
    for (const TDrawCall& quad : backend_.Quads()) {
      if (quad.boundTexture == 41) alphas.push_back(quad.color.a);
    }
    return alphas;
  };
  struct Step {
    uint32_t elapsed;
    float sound, music;
  };
  // Over the sound bar without a press: its frame fades by elapsed / 5000 and starts over once
  // below 0.6 (where a button's pulse would go on down to 0.3); the music frame stays opaque.
  MoveTo(7, 5);
  for (const Step s : {Step{100, 0.98f, 1}, Step{1500, 0.68f, 1}, Step{500, 1, 1}, Step{1000, 0.8f, 1}}) {
    Frame(s.elapsed);
    const auto alphas = frameAlphas();
    ASSERT_EQ(alphas.size(), 2u);
    EXPECT_NEAR(alphas[0], s.sound, 1e-4f) << s.elapsed;
    EXPECT_NEAR(alphas[1], s.music, 1e-4f) << s.elapsed;
  }
  MoveTo(7, -1.5f);
  Frame(600);
  EXPECT_NEAR(frameAlphas()[0], 1.0f, 1e-6f);
  EXPECT_NEAR(frameAlphas()[1], 0.88f, 1e-4f);
  // "<BACK" fades further: 2,100 ticks leave it at 0.58.
  MoveTo(0, -13);
  Frame(2100);
  ASSERT_NE(FindText(DrawnTexts(), "<BACK"), nullptr);
  EXPECT_NEAR(FindText(DrawnTexts(), "<BACK")->Colour.a, 0.58f, 1e-4f);
  EXPECT_NEAR(frameAlphas()[1], 1.0f, 1e-6f);
  EXPECT_EQ(sounds_.PlayCount("dstart"), 0);
  EXPECT_EQ(SoundVolume, 50);
}

// ---- credits --------------------------------------------------------------------------------

TEST(ScrambledNameTest, StepsBackOneCodePerUpdateAsUnsignedBytes) {
  TScrambledName name{"Ab", "Ab"};
  name.Shown = {static_cast<char>(0xF0), '\x01'};
  int updates = 0;
  while (!name.Whole()) {
    StepBackName(name);
    ++updates;
    ASSERT_LE(updates, 255);
  }
  EXPECT_EQ(updates, 0xF0 - 'A');
}

TEST(ScrambledNameTest, OnlyAWholeNameIsGarbled) {
  RandomSeed(3);
  TScrambledName name{"Bramblefold team", "Bramblefold team"};
  GarbleName(name);
  ASSERT_FALSE(name.Whole());
  EXPECT_EQ(name.Shown.size(), name.Target.size());
  const std::string garbled = name.Shown;
  GarbleName(name);
  EXPECT_EQ(name.Shown, garbled);
}

TEST_F(PagesTest, CreditsNamesGarbleEverySevenSecondsAndStepBack) {
  Show(CreditsScene);
  // The colour of a name line, found by its height in the left column (a garbled name may
  // print as several runs around codes that have no glyph).
  auto colourOf = [&](int pair) {
    const float heights[3] = {45, 25, -48};
    const float y = 0.2f * 0.6f * heights[pair];
    for (const TPrintedText& text : DrawnTexts()) {
      if (std::fabs(text.SceneY - y) < 1e-3f && text.SceneX < 10.0f) return text.Colour;
    }
    ADD_FAILURE() << "no line for pair " << pair;
    return TColor{};
  };
  EXPECT_EQ(colourOf(0), (TColor{1, 1, 1, 1}));
  // 70,000 ticks on the screen pass before the first garbling.
  Frame(35000);
  Frame(35001);
  for (const auto& name : NameScramble) EXPECT_TRUE(name.Whole());
  const int before = ObjectCount(CreditsScene);
  Frame(1);
  EXPECT_FALSE(NameScramble[0].Whole() && NameScramble[1].Whole() && NameScramble[2].Whole());
  // The splash row: 15 bursts of 5 particles at height 2.5.
  EXPECT_GE(ObjectCount(CreditsScene), before + 75);
  for (int pair = 0; pair < 2; ++pair) {
    if (!NameScramble[static_cast<size_t>(pair)].Whole()) {
      EXPECT_EQ(colourOf(pair), (TColor{0, 1, 0, 1}));
    }
  }
  EXPECT_EQ(colourOf(2), (TColor{1, 1, 1, 1}));
  int updates = 0;
  while (!(NameScramble[0].Whole() && NameScramble[1].Whole() && NameScramble[2].Whole())) {
    Frame(1);
    ASSERT_LE(++updates, 255);
  }
  EXPECT_EQ(colourOf(0), (TColor{1, 1, 1, 1}));
  EXPECT_EQ(colourOf(1), (TColor{1, 1, 1, 1}));
}

TEST_F(PagesTest, CreditsSplashesComeEvenWhenNothingIsGarbled) {
  Show(CreditsScene);
  Frame(70001);
  NameScramble[0].Shown[0] = static_cast<char>(NameScramble[0].Shown[0] + 100);
  NameScramble[1].Shown[0] = static_cast<char>(NameScramble[1].Shown[0] + 100);
  NameScramble[2].Shown[0] = static_cast<char>(NameScramble[2].Shown[0] + 100);
  const std::string shown = NameScramble[0].Shown;
  const int before = ObjectCount(CreditsScene);
  Frame(0);
  // Stepping back only: one code closer, no new garbling.
  EXPECT_EQ(NameScramble[0].Shown[0], static_cast<char>(shown[0] - 1));
  EXPECT_EQ(NameScramble[0].Shown.substr(1), shown.substr(1));
  EXPECT_GE(ObjectCount(CreditsScene), before + 75);
}

}  // namespace
