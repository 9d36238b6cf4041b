#include "game/replay_run.h"

#include "engine/input_record.h"
#include "game/game_scene.h"
#include "game/replay_journal.h"
#include "game/replay_state.h"

namespace {
bool g_active = false;
bool g_applying = false;
std::optional<float> g_aspect;
std::optional<uint32_t> g_end_hash;
}  // namespace

bool ReplayRunActive() {
  return g_active;
}

bool ReplayApplyingFrame() {
  return g_applying;
}

std::optional<float> ReplayAspect() {
  return g_active ? g_aspect : std::nullopt;
}

void ReplayGameEnded(const TField& field) {
  if (g_applying) g_end_hash = GameStateHash(field);
}

TReplayRun::TReplayRun(const TJournalFile& file, TField& field, TGEN2DScene& gameScene)
    : file_(file), field_(field), scene_(gameScene), cursor_(file) {}

TReplayRun::~TReplayRun() {
  g_active = false;
  g_applying = false;
  g_aspect.reset();
}

void TReplayRun::Start() {
  g_active = true;
  g_aspect = file_.Header.Aspect;
  g_end_hash.reset();
  field_.NewGame(file_.Header.Difficulty, file_.Header.Seed);
  field_.SetAspect(file_.Header.Aspect);
  SetGameLatches(field_, file_.Header.StartLatches);
  atEnd_ = false;
  differsAt_ = 0;
  haveNext_ = Fetch();
  if (!haveNext_) atEnd_ = true;
}

bool TReplayRun::Fetch() {
  return cursor_.Next(next_, nextCheck_);
}

std::optional<uint32_t> TReplayRun::NextTicks() {
  if (!haveNext_) return std::nullopt;
  return next_.Ticks;
}

bool TReplayRun::Step() {
  if (!haveNext_) return false;
  g_applying = true;
  g_aspect = next_.Aspect;
  if (next_.FocusLost) field_.PauseForDeactivation();
  SetFrameInput(next_.Input);
  if (next_.Passes & kPassKeys) scene_.DispatchKeys();
  if (next_.Passes & kPassMouse) scene_.DispatchMouse();
  if (next_.Passes & kPassUpdate) scene_.UpdateObjects(next_.Ticks);
  g_applying = false;
  // The journal's record stays the frame's until the next frame starts, so the game screen is
  // drawn as the player saw it (the pointer the keys drive, the hints of the device in use).
  const uint32_t frame = cursor_.Index();
  const std::optional<uint32_t> check = nextCheck_;
  haveNext_ = Fetch();
  // The state the journal's checks and end were taken at: after the frame, or at the game's
  // end when it ended in this frame.
  lastHash_ = g_end_hash && !haveNext_ ? *g_end_hash : GameStateHash(field_);
  if (check && *check != lastHash_ && differsAt_ == 0) differsAt_ = frame;
  if (!haveNext_) {
    atEnd_ = true;
    if (lastHash_ != file_.End.FinalHash && differsAt_ == 0) differsAt_ = frame;
  }
  return true;
}
