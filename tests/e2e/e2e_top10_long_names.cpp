// Names from an edited or damaged top10.dat can be far longer than the name entry allows. The
// high-score screen cuts what it draws to the row's width; the file keeps the whole name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "e2e_screens_script.h"
#include "engine/genUtils.h"
#include "support/e2e_run.h"

namespace {

constexpr float kHighScores[] = {0, 3}, kExit[] = {0, -18}, kYes[] = {-7, 0};

// Ten fields joined by "|".
std::string Fields(const std::vector<std::string>& fields) {
  std::string line;
  for (const std::string& field : fields) line += (line.empty() ? "" : "|") + field;
  return line;
}

// A top10.dat whose EASY table holds long names (the other tables fresh).
std::string Top10WithLongNames(const std::string& wide, const std::string& plain) {
  const std::vector<std::string> names = {wide,    plain,   "Short", "empty", "empty",
                                          "empty", "empty", "empty", "empty", plain};
  const std::vector<std::string> scores = {"987654321", "45000", "300", "0", "0",
                                           "0",         "0",     "0",   "0", "-2147483648"};
  const std::string freshNames = Fields(std::vector<std::string>(10, "empty"));
  const std::string freshScores = Fields(std::vector<std::string>(10, "0"));
  std::string file;
  for (const std::string& line :
       {Fields(names), Fields(scores), freshNames, freshScores, freshNames, freshScores})
    file += ScrambleText(line) + "\r\n";
  return file;
}

}  // namespace

TEST(Top10LongNames, RowsStayInsideTheScreenAndTheFileKeepsTheNames) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display: run under xvfb-run (./scripts/test.sh does)";
  const std::string wide(80, 'W');
  const std::string plain = "A name typed into the file by hand, far longer than any row can show";
  TScreenScript s(25);
  s.Click(kHighScores[0], kHighScores[1]).Shot("high_scores_long_names", 10);
  s.Key("escape");
  s.Click(kExit[0], kExit[1]).Click(kYes[0], kYes[1]);

  TE2ERun run;
  run.WriteFile("data/user/top10.dat", Top10WithLongNames(wide, plain));
  const TE2EResult result = RunInTenthSeconds(run, s);
  ASSERT_TRUE(result.Ok()) << result.Describe();
  CollectShots(run, s);

  // The rows' white letters end where a full row ends (x = 31), long names or not; the scores
  // at their ends are still drawn.
  const TE2EImage shot = Shot(run, "high_scores_long_names");
  const auto white = [](int r, int g, int b) { return r > 170 && g > 170 && b > 170; };
  EXPECT_EQ(CountPixels(shot, 33, 50, -28, 12, white), 0);
  EXPECT_GT(CountPixels(shot, 20, 31, -28, 12, white), 100);
  const std::vector<std::string> top10 = ReadTop10(run);
  ASSERT_EQ(top10.size(), 6u);
  EXPECT_EQ(top10[0],
            Fields({wide, plain, "Short", "empty", "empty", "empty", "empty", "empty", "empty", plain}));
}
