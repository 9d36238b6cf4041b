// The journal of the game being played (engine/journal.h), recorded from its first frame, and
// the journal of the last game that ended or was left.
//
// Two objects of the game scene do the recording: TJournalHead, first in the scene, notes which
// passes of a frame reached the game screen and writes the frame (its input record, its ticks,
// the field's aspect) before anything of the game updates; TJournalTail, after the panels, adds a
// hash of the game's state when a check is due, once the whole frame has run.
#pragma once

#include <cstdint>

#include "engine/journal.h"
#include "render/gen2DScene.h"

class TField;

// The game's rules. Raise it with any change that makes the same seed and input play another
// game (a ball's speed, a round's time, the order of a frame's passes): journals of other rules
// are refused, never replayed wrongly.
inline constexpr uint32_t kGameRulesVersion = 1;

// NewGame: a journal starts (a game still recorded is ended as left). Not during a replay.
void JournalBeginGame(const TField& field);
// The window lost the focus (the round pauses): kept for the next frame.
void JournalNoteFocusLoss();
// The game is over (finished) or left: the journal gets its end and becomes the last game's;
// OnJournalEnded is told. Nothing when no journal is being recorded.
void JournalEndGame(const TField& field, bool finished);
bool JournalRecording();

// The last game that ended or was left (empty before the first), and its end.
const TJournalWriter& LastJournal();
const TJournalEnd& LastJournalEnd();
bool HaveLastJournal();

// Set by the app: a game's journal has ended (the app keeps it as "last").
extern void (*OnJournalEnded)();

class TJournalHead : public TGENBase2DSceneObject {
 public:
  explicit TJournalHead(const TField& field);
  void Draw() override {}
  void HandleKeys() override;
  void HandleMouse() override;
  void Update(uint32_t elapsed) override;

 private:
  const TField& field_;
};

class TJournalTail : public TGENBase2DSceneObject {
 public:
  explicit TJournalTail(const TField& field) : field_(field) {}
  void Draw() override {}
  void Update(uint32_t elapsed) override;

 private:
  const TField& field_;
};

// The button and key latches as one byte (the journal's StartLatches), and back.
uint8_t GameLatches(const TField& field);
void SetGameLatches(TField& field, uint8_t latches);
