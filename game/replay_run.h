// The core of a replay: a checked journal played frame by frame on a game screen's scene, with
// every stored check compared against the replayed state. The player (replay_player.h) shows it
// and paces it; tests drive it directly.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/journal.h"
#include "render/gen2DScene.h"

class TField;

class TReplayRun {
 public:
  // file must outlive the run.
  TReplayRun(const TJournalFile& file, TField& field, TGEN2DScene& gameScene);
  ~TReplayRun();
  TReplayRun(const TReplayRun&) = delete;
  TReplayRun& operator=(const TReplayRun&) = delete;

  // A new game of the journal's difficulty and seed, at the latches its first frame began with.
  void Start();
  // The ticks of the next frame (nullopt at the end), so a player can pace the frames.
  std::optional<uint32_t> NextTicks();
  // Plays the next frame; false at the end (nothing played).
  bool Step();
  bool AtEnd() const { return atEnd_; }
  // The state hash after the last frame played (the end's, when the game ended in it).
  uint32_t StateHash() const { return lastHash_; }
  uint32_t FramesPlayed() const { return cursor_.Index(); }
  // The first frame whose check (or, at the end, the final hash) differed; 0 when none did.
  uint32_t DiffersAt() const { return differsAt_; }
  bool Matches() const { return atEnd_ && differsAt_ == 0; }

 private:
  bool Fetch();

  const TJournalFile& file_;
  TField& field_;
  TGEN2DScene& scene_;
  TJournalCursor cursor_;
  TJournalFrame next_;
  std::optional<uint32_t> nextCheck_;
  bool haveNext_ = false;
  bool atEnd_ = false;
  uint32_t lastHash_ = 0;
  uint32_t differsAt_ = 0;
};

// While a replay runs: set by the run, read by the game screen's pieces.
bool ReplayRunActive();
bool ReplayApplyingFrame();
std::optional<float> ReplayAspect();
// EndGame during a replay frame: the run takes the state at the end.
void ReplayGameEnded(const TField& field);
