// Replays end to end: a game played into the table keeps its journal, which the next start
// plays again to the same score ("state matches"), from the command line and from the
// high-score screen; a kill right after the name is entered leaves the table and the journal;
// damaged journals are refused on screen and in the log, and the player lands where they were.
// A journal of another shape than the window is shown at its own between black bars, and a pad
// alone sets its speed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "e2e_screens_script.h"
#include "engine/journal.h"
#include "support/e2e_run.h"

namespace {

class Replays : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display: run under xvfb-run (./scripts/test.sh does)";
  }
};

constexpr float kNewGame[] = {0, 8}, kHighScores[] = {0, 3}, kExit[] = {0, -18}, kYes[] = {-7, 0};
constexpr float kDiffEasy[] = {0, 8};
constexpr float kGameOverBackToMenu[] = {-10, -35};
constexpr float kRowOneMark[] = {33.2f, 10.4f};

// The EASY game of the playthrough in steps of 0.1 s: one strip caught, the time runs out, the
// name "Tester" goes into the table in frame 1075.
TScreenScript GameIntoTheTable() {
  TScreenScript s(25);
  s.Click(kNewGame[0], kNewGame[1]).Click(kDiffEasy[0], kDiffEasy[1]);
  s.Move(-45, -45);
  s.PressAt(91, 40, 25, "right");
  s.At(1060).Type("Tester").Key("return", 10);
  return s;
}

// The score in the EASY table's first row.
int FirstEasyScore(const TE2ERun& run) {
  const std::vector<std::string> top10 = ReadTop10(run);
  return top10.size() == 6 ? std::atoi(top10[1].c_str()) : -1;
}

// The journal in bytes read as the build that wrote it reads it; false when it does not read.
bool ReadJournal(const std::string& bytes, TJournalFile& file) {
  if (bytes.size() < 16) return false;
  const uint32_t rules = static_cast<uint8_t>(bytes[12]) | static_cast<uint8_t>(bytes[13]) << 8 |
                         static_cast<uint8_t>(bytes[14]) << 16 |
                         static_cast<uint32_t>(static_cast<uint8_t>(bytes[15])) << 24;
  return ParseJournal(bytes, rules, file) == TJournalProblem::None;
}

bool JournalIsWhole(const std::string& bytes) {
  TJournalFile file;
  return ReadJournal(bytes, file);
}

// A scripted run in steps of 0.1 s that ends 100 frames after its script.
TE2EOptions ScriptedRun(const TScreenScript& s, std::vector<std::string> args = {},
                        int timeoutSeconds = 300) {
  TE2EOptions options;
  options.Args = std::move(args);
  options.Script = s.Text();
  options.FixedStep = 1000;
  options.Frames = s.Frame() + 100;
  options.TimeoutSeconds = timeoutSeconds;
  return options;
}

// Leaves the program from the main menu: EXIT, then YES.
void ExitFromTheMainMenu(TScreenScript& s) {
  s.Click(kExit[0], kExit[1]).Click(kYes[0], kYes[1]);
}

// The window of a run is width x height pixels, and the scene has its proportions.
void UseWindow(const TE2ERun& run, int width, int height) {
  run.SetSetting("genWindowWidth", std::to_string(width));
  run.SetSetting("genWindowHeight", std::to_string(height));
}

// Pixels of a shot in columns [x0, x1) that are not black.
int LitPixelsInColumns(const TE2EImage& image, int x0, int x1) {
  int lit = 0;
  for (int y = 0; y < image.Height; ++y) {
    for (int x = x0; x < x1; ++x) lit += image.Pixel(x, y) != 0;
  }
  return lit;
}

std::string RowFile(const TE2ERun& run) {
  for (const auto& entry : std::filesystem::directory_iterator(run.Path("data/user/replays"))) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("row-easy-", 0) == 0) return "data/user/replays/" + name;
  }
  return "";
}

TEST_F(Replays, AGameInTheTableIsWatchedAgainAfterARestart) {
  TE2ERun run;
  {
    TScreenScript s = GameIntoTheTable();
    s.Click(kGameOverBackToMenu[0], kGameOverBackToMenu[1]);
    ExitFromTheMainMenu(s);
    const TE2EResult result = run.Run(ScriptedRun(s));
    ASSERT_TRUE(result.Ok()) << result.Describe();
    EXPECT_NE(FindLogLine(result.LogLines, "Game start: EASY, seed 1"), -1) << result.Describe();
    EXPECT_NE(FindLogLine(result.LogLines, "Replay kept: row-easy-"), -1) << result.Describe();
  }
  const int score = FirstEasyScore(run);
  ASSERT_GT(score, 0);
  TJournalFile last;
  ASSERT_TRUE(ReadJournal(run.ReadFile("data/user/replays/last"), last));
  {
    // The journal names the build that played it, as --version does.
    TE2EOptions options;
    options.Args = {"--version"};
    const TE2EResult version = run.Run(options);
    ASSERT_TRUE(version.Ok()) << version.Describe();
    EXPECT_FALSE(last.Header.GameVersion.empty());
    EXPECT_EQ("bramblefold " + last.Header.GameVersion + "\n", version.Stdout);
  }
  const std::string rowFile = RowFile(run);
  ASSERT_FALSE(rowFile.empty());
  ASSERT_TRUE(JournalIsWhole(run.ReadFile(rowFile)));
  EXPECT_NE(run.ReadFile("data/user/replays/rows.txt").find(" Tester\n"), std::string::npos);
  const std::string finished = "Replay finished: score " + std::to_string(score) + ", round 1, state matches";

  // The last game from the command line, then the main menu.
  {
    TScreenScript s(300);
    s.Shot("replay_from_command_line", 0);
    s.At(1250).Shot("main_menu_after_replay", 0);
    ExitFromTheMainMenu(s);
    const TE2EResult result = run.Run(ScriptedRun(s, {"--replay", run.Path("data/user/replays/last")}));
    ASSERT_TRUE(result.Ok()) << result.Describe();
    CollectShots(run, s);
    EXPECT_TRUE(
        HasLogLinesInOrder(result.LogLines, {"Replay: " + run.Path("data/user/replays/last"), finished}))
        << result.Describe();
    EXPECT_EQ(FindLogLine(result.LogLines, "Game journal:"), -1) << "a replay journals nothing";
    // Watching changed nothing: the table and the row's journal are as they were.
    EXPECT_EQ(FirstEasyScore(run), score);
    EXPECT_EQ(RowFile(run), rowFile);
  }

  // The row's game from the high-score screen: its mark, 2x from frame 300, the final score,
  // then the table again.
  {
    TScreenScript s(25);
    s.Click(kHighScores[0], kHighScores[1]).Shot("high_scores_with_mark", 0);
    s.At(60).Click(kRowOneMark[0], kRowOneMark[1]);
    s.At(200).Shot("replay_from_the_table", 0);
    s.At(300).Command("down right", 2).Command("up right", 18).Shot("replay_at_2x", 0);
    s.At(700).Shot("replay_final_score", 0);
    s.At(780).Shot("high_scores_after_replay", 0);
    s.Key("escape", 10);
    ExitFromTheMainMenu(s);
    const TE2EResult result = run.Run(ScriptedRun(s));
    ASSERT_TRUE(result.Ok()) << result.Describe();
    CollectShots(run, s);
    EXPECT_TRUE(
        HasLogLinesInOrder(result.LogLines, {"Replay: " + run.Path(rowFile), "Replay speed: 2x", finished}))
        << result.Describe();
    EXPECT_EQ(FirstEasyScore(run), score);
    // The end shows the final score alone: nothing of the game-over panel (its red "GAME OVER"
    // where the field's top was) behind it.
    EXPECT_EQ(CountPixels(Shot(run, "replay_final_score"), 1, 19, 39, 43.5f,
                          [](int r, int, int b) { return r > b; }),
              0);
  }

  // The game recorded at 4:3 in a 16:10 window, with a pad alone: the game at its own shape
  // between black bars, the right shoulder for 2x and 4x, the same end.
  {
    UseWindow(run, 1280, 800);
    TScreenScript s(20);
    s.Command("pad connect", 0);  // the harness's default, an Xbox pad
    s.At(40).Command("pad down rightshoulder", 0).Command("pad up rightshoulder", 1);
    s.At(70).Shot("replay_4to3_in_16to10_at_2x", 0);
    s.At(80).Command("pad down rightshoulder", 0).Command("pad up rightshoulder", 1);
    s.At(700);
    const TE2EResult result = run.Run(ScriptedRun(s, {"--replay", run.Path("data/user/replays/last")}));
    ASSERT_TRUE(result.Ok()) << result.Describe();
    EXPECT_TRUE(HasLogLinesInOrder(result.LogLines, {"Replay: " + run.Path("data/user/replays/last"),
                                                     "Replay speed: 2x", "Replay speed: 4x", finished}))
        << result.Describe();
    const TE2EImage shot = Shot(run, "replay_4to3_in_16to10_at_2x");
    ASSERT_EQ(shot.Width, 1280);
    ASSERT_EQ(shot.Height, 800);
    // 800 rows at 4:3 are 1067 columns wide, from column 106: the rest is black.
    EXPECT_EQ(LitPixelsInColumns(shot, 0, 106), 0);
    EXPECT_EQ(LitPixelsInColumns(shot, 1173, 1280), 0);
    EXPECT_GT(LitPixelsInColumns(shot, 106, 116), 800) << "the game's picture begins at the bar";
    EXPECT_GT(LitPixelsInColumns(shot, 1163, 1173), 800) << "and reaches the other bar";
  }
}

TEST_F(Replays, AKillRightAfterTheNameLeavesTheTableAndTheJournal) {
  TE2ERun run;
  TScreenScript s = GameIntoTheTable();
  s.Wait(3000);
  TE2EOptions options = ScriptedRun(s);
  options.Frames.reset();  // killed long before its script ends
  TE2EProcess game = run.Start(options);
  // The table is written for the first time when the name is in; the journal before it.
  ASSERT_TRUE(game.WaitForFile("data/user/top10.dat", 240));
  game.Kill();
  game.Wait();
  const std::vector<std::string> top10 = ReadTop10(run);
  ASSERT_EQ(top10.size(), 6u);
  EXPECT_EQ(top10[0].substr(0, 7), "Tester|");
  const std::string rowFile = RowFile(run);
  ASSERT_FALSE(rowFile.empty());
  EXPECT_TRUE(JournalIsWhole(run.ReadFile(rowFile)));
  EXPECT_NE(run.ReadFile("data/user/replays/rows.txt").find(rowFile.substr(18) + " Tester"),
            std::string::npos);
}

TEST_F(Replays, ADamagedJournalIsRefusedAndThePlayerLandsInTheMainMenu) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  // A whole journal of an earlier build (the fuzz corpus keeps one), damaged two ways.
  std::ifstream corpus(std::string(BF_SOURCE_DIR) + "/tests/fuzz/corpus/fuzz_journal/frames-400.bfj",
                       std::ios::binary);
  const std::string whole{std::istreambuf_iterator<char>(corpus), std::istreambuf_iterator<char>()};
  ASSERT_GT(whole.size(), 100u);
  std::string future = whole;
  future[8] = 2;  // the format version
  std::string flipped = whole;
  flipped[whole.size() / 2] ^= 0x10;
  const Case cases[] = {
      {"truncated", std::string("BFJRNL\r\n\x01\x00", 10), "THE FILE IS CUT SHORT"},
      {"another magic", "GIF89a and some more bytes than a header needs, to be sure of it",
       "THIS FILE IS NOT A BRAMBLEFOLD REPLAY"},
      {"a future format", future, "IT WAS SAVED BY A NEWER VERSION OF THE GAME"},
      {"a flipped bit", flipped, "THE FILE IS DAMAGED: ITS CHECKSUM DOES NOT MATCH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TE2ERun run;
    run.WriteFile("friend.bfj", c.bytes);
    TScreenScript s(40);
    s.Shot("refused", 0);
    s.At(120).Shot("main_menu_after_refusal", 0);
    ExitFromTheMainMenu(s);
    const TE2EResult result = run.Run(ScriptedRun(s, {"--replay", run.Path("friend.bfj")}, 120));
    ASSERT_TRUE(result.Ok()) << result.Describe();
    CollectShots(run, s);
    EXPECT_NE(FindLogLine(result.LogLines, ErrorLine(19, "Replay " + run.Path("friend.bfj") +
                                                             " cannot be played: " + c.reason)),
              -1)
        << result.Describe();
    // Refused before anything is played: no game starts, the main menu is back.
    EXPECT_EQ(FindLogLine(result.LogLines, "Game start:"), -1);
  }
}

}  // namespace
