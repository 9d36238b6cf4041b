// Test helpers for the menu screens: a fixture that records sounds and drawing, installs probe
// fonts under the names the screens look up, and drives frames of the current scene the way
// the main loop does (keyboard, mouse, update, draw); and a reader that turns the recorded
// glyph quads back into the printed texts with their position, scale and colour.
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
#include "support/sound_fixture.h"

// Glyphs for codes 32..255, 10 x 10 font units each; a glyph's left texture coordinate is its
// code / 256, so the drawn quads spell the text again.
inline std::unique_ptr<FontObj> MakeProbeFont() {
  auto font = std::make_unique<FontObj>();
  font->FirstCode = 32;
  font->LastIndex = 255 - 32;
  font->SpaceAdvance = 5.0f;
  font->Texture = 7;
  for (int code = 32; code <= 255; ++code) {
    const float u = static_cast<float>(code) / 256.0f;
    font->Glyphs.push_back(FontGlyph{u, 0.0f, u + 1.0f / 512.0f, 1.0f, 10.0f, 10.0f});
  }
  return font;
}

struct TPrintedText {
  std::string Text;
  float X = 0, Y = 0;            // scene units of the first glyph's top-left corner
  float ScaleX = 1, ScaleY = 1;  // the caller's scale, without the font's own 0.2
  TColor Colour;
};

// Every run of glyph quads drawn under a font's 0.2 scale becomes one text.
inline std::vector<TPrintedText> PrintedTexts(const TRecordingBackend& backend) {
  std::vector<std::pair<float, float>> stack{{1.0f, 1.0f}};
  std::vector<TPrintedText> texts;
  bool inRun = false;
  for (const TDrawCall& call : backend.Calls()) {
    if (call.kind != TDrawCall::Quad) inRun = false;
    if (call.kind == TDrawCall::Push) stack.push_back({1.0f, 1.0f});
    if (call.kind == TDrawCall::Pop && stack.size() > 1) stack.pop_back();
    if (call.kind == TDrawCall::Scale) {
      stack.back().first *= call.x;
      stack.back().second *= call.y;
    }
    if (call.kind != TDrawCall::Quad || call.boundTexture != 7) continue;
    if (!inRun) {
      float sx = 1, sy = 1;
      for (const auto& [x, y] : stack) {
        sx *= x;
        sy *= y;
      }
      texts.push_back(
          TPrintedText{"", call.corners[0].x * sx, call.corners[0].y * sy, sx / 0.2f, sy / 0.2f, call.color});
      inRun = true;
    }
    texts.back().Text.push_back(static_cast<char>(std::lround(call.corners[0].s * 256.0f)));
  }
  return texts;
}

inline const TPrintedText* FindText(const std::vector<TPrintedText>& texts, std::string_view text) {
  for (const TPrintedText& t : texts) {
    if (t.Text == text) return &t;
  }
  return nullptr;
}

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
