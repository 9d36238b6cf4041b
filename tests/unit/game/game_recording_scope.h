// Test helper for the panels and the info window: drawing recorded for the lifetime of a scope,
// read back with the shared probe font's text reader.
#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "render/genRecordingBackend.h"
#include "support/printed_texts.h"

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
