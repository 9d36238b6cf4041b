// Helpers for the scripted end-to-end runs of the screens and the whole game: a script builder
// that speaks scene units (the 1024 x 768 window of data/default.cfg shows -50..50 both ways,
// y upwards) and frame numbers, the folder where every screenshot is kept for review, and small
// image probes (pixels of a colour inside a scene rectangle).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/e2e_run.h"

// Builds a harness script. Commands are placed at an explicit frame or a number of frames
// after the previous one; the script text comes out sorted by frame.
class TScreenScript {
 public:
  explicit TScreenScript(int firstFrame) : frame_(firstFrame) {}

  // Client pixels of a scene point in the 1024 x 768 window.
  static int PixelX(float sceneX) { return static_cast<int>(std::lround((sceneX + 50.0f) * 10.24f)); }
  static int PixelY(float sceneY) { return static_cast<int>(std::lround((50.0f - sceneY) * 7.68f)); }

  int Frame() const { return frame_; }
  // Continue at an absolute frame.
  TScreenScript& At(int frame) {
    frame_ = frame;
    return *this;
  }
  TScreenScript& Wait(int frames) {
    frame_ += frames;
    return *this;
  }
  TScreenScript& Command(const std::string& text, int after = 1) {
    frame_ += after;
    lines_.push_back({frame_, text});
    return *this;
  }
  TScreenScript& Move(float x, float y, int after = 1) {
    return Command("move " + std::to_string(PixelX(x)) + " " + std::to_string(PixelY(y)), after);
  }
  // Move there, press, release: the release (the click on a menu button) comes 4 frames later.
  TScreenScript& Click(float x, float y, const std::string& button = "left") {
    Move(x, y, 3);
    Command("down " + button, 2);
    return Command("up " + button, 2);
  }
  // A press that must land in exactly this frame (lines on the field): the cursor moves in the
  // frame before, the button goes down in frame, up two frames later.
  TScreenScript& PressAt(int frame, float x, float y, const std::string& button) {
    frame_ = frame - 1;
    Move(x, y, 0);
    Command("down " + button, 1);
    return Command("up " + button, 2);
  }
  TScreenScript& Key(const std::string& key, int after = 2) { return Command("key " + key, after); }
  TScreenScript& Type(const std::string& text) {
    for (unsigned char c : text) Command("char " + std::to_string(c), 2);
    return *this;
  }
  // A screenshot of the frame after its draw pass, kept as shots/<name>.png in the run.
  TScreenScript& Shot(const std::string& name, int after = 20) {
    shots_.push_back(name);
    return Command("shot shots/" + name + ".png", after);
  }

  const std::vector<std::string>& Shots() const { return shots_; }
  std::string Text() const;

 private:
  struct Line {
    int frame;
    std::string text;
  };
  int frame_;
  std::vector<Line> lines_;
  std::vector<std::string> shots_;
};

// Runs the script in steps of 0.1 s (the main menu is up by frame 25), ending the run 100
// frames after its last command should the script not.
TE2EResult RunInTenthSeconds(TE2ERun& run, const TScreenScript& script);
// The sound volume dragged to 40 on the options screen, back to the menu, then the shot "ready"
// that tells a test the game is there; nothing in the script ends the run (the survival tests
// end it from outside).
TE2EOptions VolumeThenWait();

// The folder that keeps the screenshots of one test for review: <build>/e2e-shots/<test name>.
std::filesystem::path ReviewShotDir();
// Reads every shot of the script from the run, copies it to the review folder and checks that
// it has the window's size. Fails the test for a missing or unreadable shot.
void CollectShots(const TE2ERun& run, const TScreenScript& script);
// One shot of the run, read back (fails the test when unreadable).
TE2EImage Shot(const TE2ERun& run, const std::string& name);

// Pixels of the shot inside the scene rectangle whose colour satisfies the test.
int CountPixels(const TE2EImage& image, float left, float right, float bottom, float top,
                const std::function<bool(int r, int g, int b)>& test);
// Colour classes the checks use.
inline bool IsReddish(int r, int g, int b) {
  return r > 180 && g < 80 && b < 80;
}
inline bool IsGreenish(int r, int g, int b) {
  return g > 180 && r < 90 && b < 90;
}
inline bool IsTitleBlue(int r, int g, int b) {
  return r < 80 && g > 130 && b > 200;
}
inline bool IsButtonAmber(int r, int g, int b) {
  return r > 200 && g > 120 && g < 220 && b < 80;
}
inline bool IsBright(int r, int g, int b) {
  return r + g + b > 200;
}

// The lines of data/user/top10.dat with the scramble undone.
std::vector<std::string> ReadTop10(const TE2ERun& run);
// The same for the text of a top10.dat found elsewhere (an installed game's).
std::vector<std::string> Top10Lines(const std::string& fileText);
// The value text of a key's line in data/default.cfg (key compared without letter case);
// empty when absent.
std::string SettingValue(const TE2ERun& run, const std::string& key);
std::string SettingValueIn(const std::string& fileText, const std::string& key);
