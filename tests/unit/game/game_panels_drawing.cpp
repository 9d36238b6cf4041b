// What the count-down, pause and game-over panels print: texts, positions, scales, colours, and
// the fonts' state put back afterwards.
#include "game_panels_fixture.h"
#include "support/frame_input.h"

namespace {

constexpr TColor kWhite{1, 1, 1, 1};

// Positions must match exactly, but the scales are compared within 1e-5 because the reader gets
// them by dividing the product of the matrix scales by the font's own 0.2.
void ExpectAt(const TPrintedText& t, float x, float y, float sx, float sy) {
  EXPECT_FLOAT_EQ(t.X, x) << t.Text;
  EXPECT_FLOAT_EQ(t.Y, y) << t.Text;
  EXPECT_NEAR(t.ScaleX, sx, 1e-5f) << t.Text;
  EXPECT_NEAR(t.ScaleY, sy, 1e-5f) << t.Text;
}

}  // namespace

class PanelDrawing : public PanelTest {
 protected:
  template <class F>
  std::vector<TPrintedText> Drawn(F draw) {
    // The recording backend is in place only while this scope lives, so the texts are read out
    // before it ends; the depth check fails if a panel leaves a push without its pop.
    TRecordingScope scope;
    draw();
    EXPECT_EQ(tahoma_.Color, GameState.TextColour) << "tahoma's colour must be put back";
    EXPECT_EQ(scope.Backend().MatrixDepth(), 0);
    return scope.Texts();
  }
};

// The cases straddle the steps: 9999 ticks still shows 3 and 10000 shows 2, 25000 shows 1 and
// 30000 shows GO!, so the figure changes at multiples of 10,000 ticks.
TEST_F(PanelDrawing, CountDownShowsSecondsDifficultyAndBestResult) {
  GameState.GetReady = true;
  GameState.Difficulty = 3;
  struct Case {
    uint32_t ticks;
    const char* text;
  } cases[] = {{0, "GET READY...3"},     {9999, "GET READY...3"},    {10000, "GET READY...2"},
               {25000, "GET READY...1"}, {30000, "GET READY...GO!"}, {40000, "GET READY...GO!"}};
  for (const auto& c : cases) {
    field_->GetReadyTicks = c.ticks;
    auto texts = Drawn([&] { field_->DrawCountdownPanel(); });
    auto ready = Printed(texts, c.text);
    ExpectAt(ready, -37, 35, 0.9f, 1.1f);
    EXPECT_EQ(ready.Colour, (TColor{1, 1, 1, 0.8f}));
  }

  auto texts = Drawn([&] { field_->DrawCountdownPanel(); });
  auto difficulty = Printed(texts, "GAME DIFFICULTY: HARD");
  ExpectAt(difficulty, -65, 0, 0.5f, 0.7f);
  EXPECT_EQ(difficulty.Colour, (TColor{1, 0.794f, 0, 0.8f}));
  // Only the ready line and the difficulty line are printed here.
  EXPECT_EQ(texts.size(), 2u) << "no best result while the table's top score is 0";

  // Difficulty 3 reads table index 2; the 999 in index 1 must not be the one shown.
  HighScoreTables[2][0] = {"someone", 4321};
  HighScoreTables[1][0] = {"other", 999};
  texts = Drawn([&] { field_->DrawCountdownPanel(); });
  auto best = Printed(texts, "BEST RESULT            : 4321");
  ExpectAt(best, -65, -25, 0.5f, 0.7f);
  EXPECT_EQ(best.Colour, (TColor{0, 1, 0.2f, 0.8f}));
}

TEST_F(PanelDrawing, PauseMenuShowsTheShownSetOnly) {
  Pause();
  // Update(1000) after the hover moves EXIT GAME's pulse, which is why it prints in its own colour
  // below.
  SetPointer(8, -3.5f);  // over EXIT GAME
  pause_->HandleMouse();
  pause_->Update(1000);
  auto texts = Drawn([&] { pause_->Draw(); });
  auto pause = Printed(texts, "PAUSE");
  ExpectAt(pause, 38, 87, 0.6f, 0.8f);
  EXPECT_EQ(pause.Colour, (TColor{1, 1, 1, 0.8f}));
  ExpectAt(Printed(texts, "RESUME GAME"), 35, 70, 0.4f, 0.6f);
  ExpectAt(Printed(texts, "RESTART"), 60, 30, 0.4f, 0.6f);
  ExpectAt(Printed(texts, "BACK TO MENU"), 32, 5, 0.4f, 0.6f);
  ExpectAt(Printed(texts, "EXIT GAME"), 50, -20, 0.4f, 0.6f);
  EXPECT_EQ(Printed(texts, "RESUME GAME").Colour, (TColor{1, 0.7f, 0.3f, 0.8f}));
  EXPECT_EQ(Printed(texts, "EXIT GAME").Colour, (TColor{1, 1, 0.7f, 0.8f}));  // hovered, blinking
  EXPECT_FALSE(FindPrinted(texts, "YES"));

  // With a question up, its three texts replace the main set rather than adding to it.
  pause_->ExitConfirm = true;
  texts = Drawn([&] { pause_->Draw(); });
  ExpectAt(Printed(texts, "EXIT GAME?"), 43, 65, 0.4f, 0.6f);
  ExpectAt(Printed(texts, "YES"), 60, 30, 0.4f, 0.6f);
  ExpectAt(Printed(texts, "NO"), 120, 30, 0.4f, 0.6f);
  EXPECT_FALSE(FindPrinted(texts, "RESUME GAME"));

  pause_->ExitConfirm = false;
  pause_->MenuConfirm = true;
  texts = Drawn([&] { pause_->Draw(); });
  ExpectAt(Printed(texts, "BACK TO MAIN MENU?"), -5, 65, 0.4f, 0.6f);
  EXPECT_FALSE(FindPrinted(texts, "EXIT GAME?"));
}

// At a fade of 0.6 no rows or buttons are printed; the title image's alpha follows the fade value
// exactly.
TEST_F(PanelDrawing, GameOverShowsOnlyItsFadingTitleImage) {
  GameOverWithButtons();
  over_->GameOverFade = 0.6f;
  auto texts = Drawn([&] { over_->Draw(); });
  EXPECT_TRUE(texts.empty());
  ASSERT_TRUE(over_->GameOverImage);
  EXPECT_FLOAT_EQ(over_->GameOverImage->Color.a, 0.6f);
}

TEST_F(PanelDrawing, GameOverPlaceFigure) {
  GameOverWithButtons();
  GameState.Difficulty = 1;
  struct Case {
    int shown;
    const char* text;
    float x;
  } cases[] = {{-1, "11", 40}, {9, "10", 40}, {0, "1", 46}, {2, "3", 46}, {8, "9", 46}};
  for (const auto& c : cases) {
    over_->ShownPlace = c.shown;
    auto texts = Drawn([&] { over_->Draw(); });
    auto place = Printed(texts, c.text);
    ExpectAt(place, c.x, 170, 1, 1);
    EXPECT_EQ(place.Colour, (TColor{1, 0.7f, 0.1f, 1}));
    auto title = Printed(texts, "DIFFICULTY \"EASY\" TOP10");
    ExpectAt(title, -205, 120, 0.49f, 0.8f);
    EXPECT_EQ(title.Colour, GameState.TextColour);
  }
}

// After the "N. " prefix, name, dots and score fill 35 characters in every row: "Ann" plus 27 dots
// plus "12345", or 32 W plus "512" once the name is cut.
TEST_F(PanelDrawing, GameOverRowsWithDotsAndTheButtons) {
  GameOverWithButtons();
  GameState.Difficulty = 2;
  HighScoreTables[1][0] = {"Ann", 12345};
  HighScoreTables[1][1] = {std::string(30, 'L'), 99999};
  HighScoreTables[1][2] = {"neg", -40};
  HighScoreTables[1][3] = {std::string(200, 'W'), 512};  // from an edited file
  GameState.Score = 0;
  over_->PlaceResult();  // no place: the table as it is, and the buttons
  // The test sets SpaceAdvance to 5 before drawing and checks it afterwards, so the dot padding
  // must not leave the shared font changed.
  lucida_.SpaceAdvance = 5.0f;

  auto texts = Drawn([&] { over_->Draw(); });
  auto first = Printed(texts, "1. Ann" + std::string(27, '.') + "12345");
  ExpectAt(first, -170, 75, 0.6f, 0.8f);
  EXPECT_EQ(first.Colour, kWhite);
  Printed(texts, "2. " + std::string(30, 'L') + "99999");  // no room for dots
  Printed(texts, "3. neg" + std::string(29, '.') + "-40");
  Printed(texts, "4. " + std::string(32, 'W') + "512");  // cut to the row; the table keeps it
  EXPECT_EQ(HighScoreTables[1][3].Name, std::string(200, 'W'));
  // Rows are 25 units apart, from 75 for row 1 down to -150 for row 10. Row 10 starts 14.2 units
  // further left so that its extra digit keeps the rest of the row aligned.
  ExpectAt(Printed(texts, "5. empty" + std::string(29, '.') + "0"), -170, -25, 0.6f, 0.8f);
  ExpectAt(Printed(texts, "10. empty" + std::string(29, '.') + "0"), -184.2f, -150, 0.6f, 0.8f);
  EXPECT_FLOAT_EQ(lucida_.SpaceAdvance, 5.0f);  // shared with the high-score screen

  ExpectAt(Printed(texts, "BACK TO MENU"), -165, -209, 0.6f, 0.8f);
  ExpectAt(Printed(texts, "PLAY AGAIN"), 232, -209, 0.6f, 0.8f);
  EXPECT_EQ(Printed(texts, "PLAY AGAIN").Colour, (TColor{1, 0.7f, 0.3f, 1}));
  EXPECT_FALSE(FindPrinted(texts, "PLEASE, ENTER YOUR NAME AND PRESS <RETURN>"));
}

TEST_F(PanelDrawing, NameEntryRowShowsTheTypedNameAndCursor) {
  GameOverWithButtons();
  GameState.Score = 50;
  // A score of 50 on empty tables takes place 0. The typed name is drawn on the first row, and the
  // old rows move down one, so row 2 reads "empty".
  over_->PlaceResult();
  ASSERT_EQ(over_->Place, 0);
  Type("Bo");
  over_->CursorAlpha = 0.4f;

  auto texts = Drawn([&] { over_->Draw(); });
  auto prompt = Printed(texts, "PLEASE, ENTER YOUR NAME AND PRESS <RETURN>");
  ExpectAt(prompt, -180, -200, 0.6f, 0.8f);
  EXPECT_EQ(prompt.Colour, kWhite);
  auto name = Printed(texts, "Bo");
  ExpectAt(name, -170, 75, 0.6f, 0.8f);
  auto cursor = Printed(texts, "|");
  // The cursor sits two glyph advances of 14.2 past -177.1, one for each typed character, and its
  // alpha is CursorAlpha.
  ExpectAt(cursor, 14.2f * 2 - 177.1f, 75, 0.6f, 0.8f);
  EXPECT_EQ(cursor.Colour, (TColor{1, 1, 1, 0.4f}));
  EXPECT_FALSE(FindPrinted(texts, "PLAY AGAIN"));
  Printed(texts, "2. empty" + std::string(29, '.') + "0");
}

// The round title's fade is the field's own: whatever else printed with "lucida" (the game-over
// rows, the high-score screen) and left its colour behind, the title shows its own alpha.
TEST_F(PanelDrawing, TheRoundTitleFadesWithTheFieldsOwnAlpha) {
  // StartRound with GetReady off begins the round's title fade at once.
  GameState.GetReady = false;
  GameState.Difficulty = 2;
  GameState.Round = 1;
  field_->StartRound();
  // 2000 of the 10,000 fade-in ticks give an alpha of 0.2.
  field_->Update(2000);  // round 1 fades in over 10,000 ticks
  // This leftover colour on lucida must not reach the title, which is drawn with the field's white
  // and its own alpha.
  lucida_.Color = {0.3f, 0.4f, 0.5f, 0.9f};
  auto texts = Drawn([&] { field_->Draw(); });
  EXPECT_EQ(Printed(texts, "ROUND 1").Colour, (TColor{1, 1, 1, 0.2f}));
  EXPECT_EQ(Printed(texts, "GAME DIFFICULTY: NORMAL").Colour, (TColor{1, 1, 1, 0.2f}));
}
