// Test helper for the panels and the info window: a font whose every glyph carries its own
// character code in its left texture coordinate, and a reader that turns the recorded draw
// calls back into the texts that were printed, with position, colour and caller scale.
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "render/genFonts.h"
#include "render/genRecordingBackend.h"

// Glyphs for codes 32..255, each 10 x 10 font units; U0 = code / 256.
inline FontObj MakeProbeFont() {
  FontObj font;
  font.FirstCode = 32;
  font.LastIndex = 255 - 32;
  font.SpaceAdvance = 5.0f;
  font.Texture = 7;
  for (int code = 32; code <= 255; ++code) {
    const float u = static_cast<float>(code) / 256.0f;
    font.Glyphs.push_back(FontGlyph{u, 0.0f, u + 1.0f / 512.0f, 1.0f, 10.0f, 10.0f});
  }
  return font;
}

struct TPrintedText {
  std::string Text;
  float X = 0, Y = 0;            // the text position handed to PrintText (font units)
  float ScaleX = 1, ScaleY = 1;  // the caller's scale, without the font's own 0.2
  TColor Colour;
};

// Every run of consecutive glyph quads drawn under a font's 0.2 scale becomes one text.
inline std::vector<TPrintedText> PrintedTexts(const TRecordingBackend& backend) {
  struct Frame {
    float sx = 1, sy = 1;
    bool font = false;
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
        if (!stack.back().font) break;
        const char c = static_cast<char>(std::lround(call.corners[0].s * 256.0f));
        if (!inRun) {
          float sx = 1, sy = 1;
          for (const Frame& f : stack) {
            sx *= f.sx;
            sy *= f.sy;
          }
          texts.push_back(
              TPrintedText{"", call.corners[0].x, call.corners[0].y, sx / 0.2f, sy / 0.2f, call.color});
          inRun = true;
        }
        texts.back().Text.push_back(c);
        break;
      }
      default:
        break;
    }
  }
  return texts;
}

inline std::optional<TPrintedText> FindPrinted(const std::vector<TPrintedText>& texts,
                                               std::string_view text) {
  for (const auto& t : texts) {
    if (t.Text == text) return t;
  }
  return std::nullopt;
}

// The printed text, or a failure and an empty record when it was not printed.
inline TPrintedText Printed(const std::vector<TPrintedText>& texts, std::string_view text) {
  if (auto found = FindPrinted(texts, text)) return *found;
  ADD_FAILURE() << "\"" << text << "\" was not printed";
  return TPrintedText{};
}

// Draws through a recording backend for the lifetime of the object.
class TRecordingScope {
 public:
  TRecordingScope() { SetDrawBackend(&backend_); }
  ~TRecordingScope() { SetDrawBackend(nullptr); }
  TRecordingScope(const TRecordingScope&) = delete;
  TRecordingScope& operator=(const TRecordingScope&) = delete;
  TRecordingBackend& Backend() { return backend_; }
  std::vector<TPrintedText> Texts() const { return PrintedTexts(backend_); }

 private:
  TRecordingBackend backend_;
};
