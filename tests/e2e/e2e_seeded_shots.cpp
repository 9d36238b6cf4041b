// What the player sees must not move when the code around it is reorganised: one seeded,
// fixed-step script walks through the menus with the cursor on their buttons, a round with its
// pause menu and both questions, and the game-over screen with a name typed, and every shot's
// pixels are compared with the hashes recorded in seeded_shots.txt beside this file.
//
// The hashes belong to one renderer (the software rasteriser's name and version are recorded
// with them); on another the test is skipped. A change that is meant to show is recorded anew:
//   BF_RECORD_SEEDED_SHOTS=1 ctest -R SeededShots
// and the review folder <build>/e2e-shots/SeededShots.* holds the new pictures to look at.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "e2e_screens_script.h"
#include "support/e2e_run.h"

namespace {

const std::string kReferencePath = std::string(BF_SOURCE_DIR) + "/tests/e2e/seeded_shots.txt";

constexpr float kNewGame[] = {0, 8}, kHighScores[] = {0, 3}, kOptions[] = {0, -3}, kTutorial[] = {0, -8},
                kCredits[] = {0, -13}, kExit[] = {0, -18}, kYes[] = {-7, 0};
constexpr float kDiffEasy[] = {0, 8}, kDiffNormal[] = {0, 3};
constexpr float kLowBack[] = {0, -36};
constexpr float kNextPage[] = {40, -35};
constexpr float kPauseBackToMenu[] = {9, -0.6f}, kPauseExitGame[] = {9, -3.4f}, kPauseNo[] = {10.7f, 2.2f};
constexpr float kGameOverBackToMenu[] = {-10, -35};

// FNV-1a over the RGB rows: equal pictures give equal hashes, and a single changed level shows.
std::string PixelHash(const TE2EImage& image) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (uint8_t byte : image.Rgb) {
    hash ^= byte;
    hash *= 0x100000001b3ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// The log line after a heading of the render info block ("--RENDERER NAME---...").
std::string LineAfter(const std::vector<std::string>& lines, std::string_view heading) {
  const int at = FindLogLine(lines, heading);
  return at >= 0 && at + 1 < static_cast<int>(lines.size()) ? lines[at + 1] : std::string();
}

struct TReference {
  std::string Renderer;
  std::string Version;
  std::map<std::string, std::string> Hashes;
};

TReference ReadReference() {
  TReference reference;
  std::ifstream file(kReferencePath);
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    const size_t space = line.find(' ');
    if (space == std::string::npos) continue;
    const std::string key = line.substr(0, space), value = line.substr(space + 1);
    if (key == "renderer") {
      reference.Renderer = value;
    } else if (key == "version") {
      reference.Version = value;
    } else {
      reference.Hashes[key] = value;
    }
  }
  return reference;
}

void WriteReference(const TReference& reference, const std::vector<std::string>& order) {
  std::ofstream file(kReferencePath, std::ios::trunc);
  file << "# Pixel hashes of the shots of e2e_seeded_shots.cpp; recorded with BF_RECORD_SEEDED_SHOTS=1.\n"
       << "renderer " << reference.Renderer << "\nversion " << reference.Version << "\n";
  for (const std::string& name : order) file << name << " " << reference.Hashes.at(name) << "\n";
}

TEST(SeededShots, TheSeededScriptShowsTheRecordedPictures) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display: run under xvfb-run (./scripts/test.sh does)";

  // Steps of 0.1 s: the main menu is up by frame 25.
  TScreenScript s(25);
  s.Shot("main_menu", 5);
  s.Move(kNewGame[0], kNewGame[1]).Shot("main_menu_hover_new_game", 12);
  s.Move(kExit[0], kExit[1]).Shot("main_menu_hover_exit", 4);

  s.Click(kHighScores[0], kHighScores[1]).Shot("high_scores", 10);
  s.Move(kLowBack[0], kLowBack[1]).Shot("high_scores_hover_back", 6);
  s.Click(kLowBack[0], kLowBack[1]);
  s.Click(kOptions[0], kOptions[1]).Shot("options", 10);
  s.Key("escape");
  s.Click(kTutorial[0], kTutorial[1]).Shot("tutorial_page_1", 10);
  s.Click(kNextPage[0], kNextPage[1]).Shot("tutorial_page_2", 30);
  s.Click(kLowBack[0], kLowBack[1]);
  s.Click(kCredits[0], kCredits[1]).Shot("credits", 10);
  s.Key("escape");
  s.Click(kExit[0], kExit[1]).Shot("main_menu_exit_question", 5);
  s.Command("char 110", 2).Shot("main_menu_after_no", 5);  // 'n'

  // An EASY round: count-down, a line, the pause menu with the cursor on its buttons and both
  // questions answered NO.
  s.Click(kNewGame[0], kNewGame[1]).Move(kDiffNormal[0], kDiffNormal[1]).Shot("difficulty_hover_normal", 6);
  s.Click(kDiffEasy[0], kDiffEasy[1]);
  s.Move(-45, -45).Shot("countdown", 6);
  const int roundStart = s.Frame() + 34;
  s.PressAt(roundStart + 12, 40, 25, "right");
  s.At(roundStart + 36).Shot("strip_captured", 0);
  s.Key("escape").Shot("paused", 5);
  s.Move(kPauseBackToMenu[0], kPauseBackToMenu[1]).Shot("paused_hover_back_to_menu", 6);
  s.Click(kPauseBackToMenu[0], kPauseBackToMenu[1]).Shot("back_to_menu_question", 5);
  s.Click(kPauseNo[0], kPauseNo[1]);
  s.Click(kPauseExitGame[0], kPauseExitGame[1]).Shot("exit_game_question", 5);
  s.Click(kPauseNo[0], kPauseNo[1]).Shot("paused_after_no", 5);
  s.Move(-45, -45).Key("escape").Shot("resumed", 10);

  // The round time runs out (96 s on EASY): the game-over screen takes a name.
  s.Wait(1000).Shot("game_over_name_entry", 0);
  s.Move(kGameOverBackToMenu[0], kGameOverBackToMenu[1]).Shot("game_over_hover_back", 6);
  s.Type("Seeded").Shot("game_over_name_typed", 3);
  s.Key("return").Shot("game_over_name_stored", 8);
  s.Click(kGameOverBackToMenu[0], kGameOverBackToMenu[1]).Shot("main_menu_after_game", 5);
  s.Click(kHighScores[0], kHighScores[1]).Shot("high_scores_with_name", 10);
  s.Click(kLowBack[0], kLowBack[1]);
  s.Click(kExit[0], kExit[1]).Click(kYes[0], kYes[1]);

  TE2ERun run;
  const TE2EResult result = RunInTenthSeconds(run, s);
  ASSERT_TRUE(result.Ok()) << result.Describe();
  CollectShots(run, s);

  TReference now;
  now.Renderer = LineAfter(result.LogLines, "--RENDERER NAME");
  now.Version = LineAfter(result.LogLines, "--VERSION");
  for (const std::string& name : s.Shots()) now.Hashes[name] = PixelHash(Shot(run, name));

  if (std::getenv("BF_RECORD_SEEDED_SHOTS")) {
    WriteReference(now, s.Shots());
    std::printf("recorded %zu shot hashes in %s\n", s.Shots().size(), kReferencePath.c_str());
    return;
  }
  const TReference recorded = ReadReference();
  ASSERT_FALSE(recorded.Hashes.empty()) << "no recorded hashes in " << kReferencePath;
  if (recorded.Renderer != now.Renderer || recorded.Version != now.Version) {
    GTEST_SKIP() << "the hashes were recorded with " << recorded.Renderer << " / " << recorded.Version
                 << ", this run draws with " << now.Renderer << " / " << now.Version;
  }
  for (const std::string& name : s.Shots()) {
    const auto it = recorded.Hashes.find(name);
    if (it == recorded.Hashes.end()) {
      ADD_FAILURE() << name << ": no recorded hash";
    } else {
      EXPECT_EQ(now.Hashes[name], it->second)
          << name << " differs from the recorded picture; see " << ReviewShotDir().string();
    }
  }
}

}  // namespace
