// Test helpers for the menu screens: a fixture that records sounds and drawing, installs probe
// fonts under the names the screens look up, and drives frames of the current scene the way
// the main loop does (keyboard, mouse, update, draw); the texts a frame printed are read back
// with the shared probe font's reader.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/genInput.h"
#include "render/gen2DScene.h"
#include "render/genFonts.h"
#include "render/genRecordingBackend.h"
#include "support/printed_texts.h"
#include "support/sound_fixture.h"

class ScreensTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // One frame of the current scene as the main loop runs it; each pass looks the current scene
  // up again, so a switch in the mouse pass shows in the same frame's update and draw.
  void Frame(uint32_t elapsed = 100);
  void MoveTo(float x, float y);
  // Move, press for a frame, release for a frame: a click at (x, y).
  void ClickAt(float x, float y);
  void Type(uint8_t code);
  // The texts printed by the last frame's draw pass.
  std::vector<TPrintedText> DrawnTexts() const { return PrintedTexts(backend_); }
  int ObjectCount(const TGEN2DScene* scene) const;

  TSoundFixture sounds_;
  TRecordingBackend backend_;
};

// Builds every menu screen (not the game screen) the way the loading screen does.
void BuildMenuScreens();
