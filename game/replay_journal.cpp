#include "game/replay_journal.h"

#include "engine/game_version.h"
#include "engine/genUtils.h"
#include "engine/input_record.h"
#include "game/game_scene.h"
#include "game/replay_state.h"

void (*OnJournalEnded)() = nullptr;

namespace {

struct TRecording {
  TJournalWriter Writer;
  bool Active = false;
  bool FirstFrame = true;
  bool FocusLost = false;
  bool CheckDue = false;
  uint8_t PendingPasses = 0;  // the passes of the frame under way that reached the game so far
};
TRecording g_recording;
TJournalWriter g_last;
TJournalEnd g_last_end;
bool g_have_last = false;

constexpr uint8_t kLeftLatch = 1, kRightLatch = 2, kPauseLatch = 4;

}  // namespace

uint8_t GameLatches(const TField& field) {
  return static_cast<uint8_t>((field.LeftButtonLatch ? kLeftLatch : 0) |
                              (field.RightButtonLatch ? kRightLatch : 0) |
                              (GameState.PauseKeyLatch ? kPauseLatch : 0));
}

void SetGameLatches(TField& field, uint8_t latches) {
  field.LeftButtonLatch = (latches & kLeftLatch) != 0;
  field.RightButtonLatch = (latches & kRightLatch) != 0;
  GameState.PauseKeyLatch = (latches & kPauseLatch) != 0;
}

void JournalBeginGame(const TField& field) {
  if (g_recording.Active) JournalEndGame(field, /*finished=*/false);
  TJournalHeader header;
  header.RulesVersion = kGameRulesVersion;
  header.Seed = GameState.Seed;
  header.Difficulty = GameState.Difficulty;
  header.Aspect = static_cast<float>(AspectRatio);
  header.GameVersion = kGameVersion;
  g_recording.Writer.Begin(header);
  g_recording.Active = true;
  g_recording.FirstFrame = true;
  g_recording.FocusLost = false;
  g_recording.CheckDue = false;
  g_recording.PendingPasses = 0;
}

void JournalNoteFocusLoss() {
  if (g_recording.Active) g_recording.FocusLost = true;
}

bool JournalRecording() {
  return g_recording.Active;
}

void JournalEndGame(const TField& field, bool finished) {
  if (!g_recording.Active) return;
  g_recording.Active = false;
  TJournalWriter& writer = g_recording.Writer;
  const uint32_t finalHash = GameStateHash(field);
  // A game left during a key or mouse pass: that frame's passes so far are its last frame, with
  // no update, so a replay ends in the state the player left.
  if (g_recording.PendingPasses != 0 && !g_recording.FirstFrame) {
    TJournalFrame frame;
    frame.Input = FrameInput();
    frame.Passes = g_recording.PendingPasses;
    frame.FocusLost = g_recording.FocusLost;
    frame.Aspect = static_cast<float>(AspectRatio);
    g_recording.CheckDue = writer.AddFrame(frame);
  }
  g_recording.PendingPasses = 0;
  // A check due after the frame that ended the game holds the state at its end.
  if (g_recording.CheckDue) writer.AddCheck(finalHash);
  g_recording.CheckDue = false;
  g_last = writer;
  g_last_end = TJournalEnd{};
  g_last_end.Finished = finished;
  g_last_end.Round = GameState.Round;
  g_last_end.Score = GameState.Score;
  g_last_end.FinalHash = finalHash;
  g_have_last = true;
  LogLine("Game journal: " + IntToText(static_cast<int>(g_last.Frames())) + " frames, " +
          IntToText(static_cast<int>(g_last.DataBytes())) + " bytes, " + (finished ? "ended" : "left"));
  if (OnJournalEnded) OnJournalEnded();
}

const TJournalWriter& LastJournal() {
  return g_last;
}

const TJournalEnd& LastJournalEnd() {
  return g_last_end;
}

bool HaveLastJournal() {
  return g_have_last;
}

TJournalHead::TJournalHead(const TField& field) : field_(field) {
  KeysEnabled = true;
  MouseEnabled = true;
}

void TJournalHead::HandleKeys() {
  g_recording.PendingPasses |= kPassKeys;
}

void TJournalHead::HandleMouse() {
  g_recording.PendingPasses |= kPassMouse;
}

void TJournalHead::Update(uint32_t elapsed) {
  const uint8_t passes = static_cast<uint8_t>(g_recording.PendingPasses | kPassUpdate);
  g_recording.PendingPasses = 0;
  if (!g_recording.Active) return;
  TJournalFrame frame;
  frame.Input = FrameInput();
  frame.Ticks = elapsed;
  frame.Passes = passes;
  frame.FocusLost = g_recording.FocusLost;
  frame.Aspect = static_cast<float>(AspectRatio);
  if (g_recording.FirstFrame) {
    // The game began during a pass of another screen, or of this one: whatever of that frame
    // reached the game before its update left only the latches; a replay starts from them and
    // runs the first frame's update alone.
    g_recording.FirstFrame = false;
    TJournalHeader header = g_recording.Writer.Header();
    header.StartLatches = GameLatches(field_);
    header.Aspect = frame.Aspect;
    g_recording.Writer.Begin(header);
    frame.Passes = kPassUpdate;
  }
  g_recording.FocusLost = false;
  g_recording.CheckDue = g_recording.Writer.AddFrame(frame);
}

void TJournalTail::Update(uint32_t) {
  if (!g_recording.Active || !g_recording.CheckDue) return;
  g_recording.CheckDue = false;
  g_recording.Writer.AddCheck(GameStateHash(field_));
}
