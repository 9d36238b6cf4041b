// Test helper for everything that prints: a probe font whose every glyph carries its own
// character code in its left texture coordinate, and a reader that turns the recorded draw
// calls back into the texts that were printed, with position, caller scale and colour.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "render/genFonts.h"
#include "render/genRecordingBackend.h"

// The texture name the probe font's glyphs are drawn with.
constexpr uint32_t kProbeFontTexture = 7;

// Glyphs for codes 32..255, each 10 x 10 font units; U0 = code / 256.
inline FontObj MakeProbeFont() {
  FontObj font;
  font.FirstCode = 32;
  font.LastIndex = 255 - 32;
  font.SpaceAdvance = 5.0f;
  font.Texture = kProbeFontTexture;
  for (int code = 32; code <= 255; ++code) {
    const float u = static_cast<float>(code) / 256.0f;
    font.Glyphs.push_back(FontGlyph{u, 0.0f, u + 1.0f / 512.0f, 1.0f, 10.0f, 10.0f});
  }
  return font;
}

struct TPrintedText {
  std::string Text;
  float X = 0, Y = 0;            // the first glyph's top-left corner as handed to PrintText (font units)
  float SceneX = 0, SceneY = 0;  // the same corner times every scale in force (translations left out)
  float ScaleX = 1, ScaleY = 1;  // the caller's scale, without the font's own 0.2
  TColor Colour;
};

// Every run of consecutive probe-font glyph quads drawn under the font's 0.2 scale becomes one
// text.
inline std::vector<TPrintedText> PrintedTexts(const TRecordingBackend& backend) {
  struct Frame {
    float sx = 1, sy = 1;
    bool font = false;  // the font's own 0.2 scale was applied in this frame
  };
  std::vector<Frame> stack{Frame{}};
  std::vector<TPrintedText> texts;
  bool inRun = false;
  for (const TDrawCall& call : backend.Calls()) {
    if (call.kind != TDrawCall::Quad) inRun = false;
    switch (call.kind) {
      case TDrawCall::Push:
        stack.push_back(Frame{});
        break;
      case TDrawCall::Pop:
        if (stack.size() > 1) stack.pop_back();
        break;
      case TDrawCall::Scale:
        stack.back().sx *= call.x;
        stack.back().sy *= call.y;
        if (std::fabs(call.x - 0.2f) < 1e-6f && std::fabs(call.y - 0.2f) < 1e-6f) stack.back().font = true;
        break;
      case TDrawCall::Quad: {
        if (!stack.back().font || call.boundTexture != kProbeFontTexture) break;
        if (!inRun) {
          float sx = 1, sy = 1;
          for (const Frame& f : stack) {
            sx *= f.sx;
            sy *= f.sy;
          }
          const float x = call.corners[0].x, y = call.corners[0].y;
          texts.push_back(TPrintedText{"", x, y, x * sx, y * sy, sx / 0.2f, sy / 0.2f, call.color});
          inRun = true;
        }
        texts.back().Text.push_back(static_cast<char>(std::lround(call.corners[0].s * 256.0f)));
        break;
      }
      default:
        break;
    }
  }
  return texts;
}

// A pointer into texts: only while texts lives (within the full expression for a temporary).
inline const TPrintedText* FindText(const std::vector<TPrintedText>& texts, std::string_view text) {
  for (const TPrintedText& t : texts) {
    if (t.Text == text) return &t;
  }
  return nullptr;
}

// A copy, safe to keep after a temporary list is gone.
inline std::optional<TPrintedText> FindPrinted(const std::vector<TPrintedText>& texts, std::string_view text) {
  if (const TPrintedText* found = FindText(texts, text)) return *found;
  return std::nullopt;
}

// The printed text, or a failure and an empty record when it was not printed.
inline TPrintedText Printed(const std::vector<TPrintedText>& texts, std::string_view text) {
  if (const TPrintedText* found = FindText(texts, text)) return *found;
  ADD_FAILURE() << "\"" << text << "\" was not printed";
  return TPrintedText{};
}
