/*
 * Turns a TScreenScript into the harness's script text, runs it with a fixed step, and gives tests
 * ways to read the run back. Screenshots are copied to a per-test review folder and probed by
 * colour inside scene rectangles. Other helpers read the top-10 table with its scramble undone and
 * setting values from data/default.cfg. The probes and the script's cursor moves share the
 * PixelX/PixelY mapping, so one scene rectangle means the same pixels in both.
 */
#include "e2e_screens_script.h"

#include <algorithm>
#include <sstream>

#include "engine/genUtils.h"

std::string TScreenScript::Text() const {
  // Sorting a copy keeps the method const. The stable sort keeps commands of one frame in the
  // order they were added.
  std::vector<Line> sorted = lines_;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Line& a, const Line& b) { return a.frame < b.frame; });
  std::string text = "# made by the screens' end-to-end tests\n";
  for (const Line& line : sorted) text += std::to_string(line.frame) + " " + line.text + "\n";
  return text;
}

std::filesystem::path ReviewShotDir() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "unknown";
  return std::filesystem::path(BF_RUNTIME_DIR) / "e2e-shots" / name;
}

void CollectShots(const TE2ERun& run, const TScreenScript& script) {
  const std::filesystem::path dir = ReviewShotDir();
  std::error_code error;
  // Clearing first drops shots from an earlier run of this test; failures land in error and are
  // ignored, so a missing folder does not throw.
  std::filesystem::remove_all(dir, error);
  std::filesystem::create_directories(dir, error);
  for (const std::string& name : script.Shots()) {
    const std::string path = run.Path("shots/" + name + ".png");
    TE2EImage image;
    if (!ReadPNG(path, image)) {
      ADD_FAILURE() << "no readable shot " << name;
      continue;
    }
    // The size must match the window the PixelX/PixelY scales assume, or CountPixels would probe
    // the wrong places.
    EXPECT_EQ(image.Width, 1024) << name;
    EXPECT_EQ(image.Height, 768) << name;
    std::filesystem::copy_file(path, dir / (name + ".png"), std::filesystem::copy_options::overwrite_existing,
                               error);
  }
}

TE2EImage Shot(const TE2ERun& run, const std::string& name) {
  TE2EImage image;
  EXPECT_TRUE(ReadPNG(run.Path("shots/" + name + ".png"), image)) << name;
  return image;
}

int CountPixels(const TE2EImage& image, float left, float right, float bottom, float top,
                const std::function<bool(int r, int g, int b)>& test) {
  if (image.Width == 0 || image.Height == 0) return 0;
  // PixelY grows downwards, so top gives the first row: top 50 gives row 0, and bottom -50 gives
  // 768, clamped to 767.
  const int x0 = std::clamp(TScreenScript::PixelX(left), 0, image.Width - 1);
  const int x1 = std::clamp(TScreenScript::PixelX(right), 0, image.Width - 1);
  const int y0 = std::clamp(TScreenScript::PixelY(top), 0, image.Height - 1);
  const int y1 = std::clamp(TScreenScript::PixelY(bottom), 0, image.Height - 1);
  int count = 0;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      // The shifts take red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7.
      const uint32_t p = image.Pixel(x, y);
      if (test(static_cast<int>(p >> 16) & 0xFF, static_cast<int>(p >> 8) & 0xFF,
               static_cast<int>(p & 0xFF))) {
        ++count;
      }
    }
  }
  return count;
}

std::vector<std::string> ReadTop10(const TE2ERun& run) {
  return Top10Lines(run.ReadFile("data/user/top10.dat"));
}

std::vector<std::string> Top10Lines(const std::string& fileText) {
  std::vector<std::string> lines;
  std::istringstream in(fileText);
  std::string line;
  while (std::getline(in, line)) {
    // Dropping a trailing carriage return makes CRLF files give the same lines.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(ScrambleText(line));
  }
  return lines;
}

std::string SettingValue(const TE2ERun& run, const std::string& key) {
  return SettingValueIn(run.ReadFile("data/default.cfg"), key);
}

std::string SettingValueIn(const std::string& fileText, const std::string& key) {
  std::istringstream in(fileText);
  std::string line;
  while (std::getline(in, line)) {
    // The key is the first word; the rest of the line is the value. For example, "GENSoundsVolume
    // 40" gives "40". The first matching line wins, and lines with no blank are skipped.
    const std::string clean = TrimBlank(NormalizeBlank(line));
    const size_t blank = clean.find(' ');
    if (blank == std::string::npos) continue;
    if (SameName(clean.substr(0, blank), key)) return clean.substr(blank + 1);
  }
  return {};
}

TE2EResult RunInTenthSeconds(TE2ERun& run, const TScreenScript& script) {
  TE2EOptions options;
  options.Script = script.Text();
  options.FixedStep = 1000;
  // Ends the run 100 frames after the last command in case the script does not end it.
  options.Frames = script.Frame() + 100;
  // A long script (the seeded shots play some 1,500 frames) takes over 100 s on a machine
  // busy with other builds; the limit only catches a run that hangs.
  options.TimeoutSeconds = 400;
  return run.Run(options);
}

TE2EOptions VolumeThenWait() {
  TScreenScript s(25);
  s.Click(0, -3);
  s.Move(10, 5, 3).Command("down left", 2).Move(5.2f, 5, 2).Command("up left", 2);
  s.Key("escape");
  s.Shot("ready");
  TE2EOptions options;
  options.Script = s.Text();
  options.FixedStep = 1000;
  // No frame count is set, so only something outside the game ends this run; the "ready" shot
  // tells the test it may act.
  options.Frames.reset();
  options.TimeoutSeconds = 120;
  return options;
}
