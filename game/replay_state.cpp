/*
 * Reduces the game's state to one 32-bit number for the journal's checks. GameStateHash feeds
 * GameState, the field's counters and latches, every ball, line, growing line and region, and the
 * info window's figures into a THasher, then folds the result to 32 bits. The order of the Add
 * calls, and the order each ForEach visits its pieces, is part of the value. Reordering, adding or
 * dropping a field therefore changes every hash, and journals' stored checks stop matching.
 */
#include "game/replay_state.h"

#include <bit>
#include <cstring>

#include "game/ball.h"
#include "game/game_scene.h"
#include "game/infowin.h"
#include "game/lines.h"
#include "game/regions.h"

namespace {

// FNV-1a over the values' bytes; floats by their bits, so -0 and 0 or two NaNs differ as they
// would in the next frame's arithmetic.
class THasher {
 public:
  // FNV-1a on 64 bits: each value is taken as eight bytes, lowest first, each xored in and then
  // multiplied by the FNV prime, so every type costs the same eight steps.
  void Add(uint64_t value) {
    for (int i = 0; i < 8; ++i) {
      hash_ ^= (value >> (8 * i)) & 0xFFu;
      hash_ *= 1099511628211ull;
    }
  }
  void Add(float value) { Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(value))); }
  void Add(int64_t value) { Add(static_cast<uint64_t>(value)); }
  // Goes through uint32 first, so -1 becomes 0x00000000FFFFFFFF rather than sign-extending, and an
  // int32 and a uint32 with the same bits hash alike.
  void Add(int32_t value) { Add(static_cast<uint64_t>(static_cast<uint32_t>(value))); }
  void Add(uint32_t value) { Add(static_cast<uint64_t>(value)); }
  void Add(uint8_t value) { Add(static_cast<uint64_t>(value)); }
  void Add(bool value) { Add(static_cast<uint64_t>(value ? 1 : 0)); }
  // Folds the 64 bits to 32 by xoring the high half onto the low one.
  uint32_t Value() const { return static_cast<uint32_t>(hash_ ^ (hash_ >> 32)); }

 private:
  // The FNV-1a 64-bit offset basis.
  uint64_t hash_ = 1469598103934665603ull;
};

void AddGameState(THasher& h) {
  const TGameState& s = GameState;
  h.Add(s.Difficulty);
  h.Add(s.Round);
  h.Add(s.LineSpeed);
  h.Add(s.BallBaseSpeed);
  h.Add(s.NextPictureRequested);
  h.Add(s.LineGrowing);
  h.Add(s.Playing);
  h.Add(s.Lives);
  h.Add(s.WinPercent);
  h.Add(s.Score);
  h.Add(s.PauseKeyLatch);
  h.Add(s.RevealedArea);
  h.Add(s.RegionArea);
  h.Add(s.TimeLeft);
  h.Add(s.FrozenPercent);
  h.Add(s.GameOver);
  h.Add(s.NameEntry);
  h.Add(s.PictureIndex);
  h.Add(s.GetReady);
  h.Add(s.Seed);
}

}  // namespace

uint32_t GameStateHash(const TField& field) {
  THasher h;
  AddGameState(h);
  h.Add(field.GetReadyTicks);
  h.Add(field.BallAngleStep);
  h.Add(field.RoundTitleAlpha);
  h.Add(field.RoundTitleFadingOut);
  h.Add(field.LeftButtonLatch);
  h.Add(field.RightButtonLatch);
  h.Add(field.Aspect());
  field.Balls.ForEach([&h](const TBALL* b) {
    h.Add(b->X);
    h.Add(b->Y);
    h.Add(b->Width);
    h.Add(b->Direction.x);
    h.Add(b->Direction.y);
    h.Add(b->Speed);
    h.Add(b->TargetSpeed);
    h.Add(b->Deceleration);
    h.Add(b->Exploding);
  });
  field.Lines.ForEach([&h](const TLINE* l) {
    h.Add(l->X1);
    h.Add(l->Y1);
    h.Add(l->X2);
    h.Add(l->Y2);
  });
  field.GrowingLines.ForEach([&h](const TDET* d) {
    h.Add(d->ExtendRight);
    h.Add(d->ExtendUp);
    h.Add(d->ExtendLeft);
    h.Add(d->ExtendDown);
    h.Add(d->StopBottomRight);
    h.Add(d->StopTopLeft);
    h.Add(d->FirstEndDone);
    h.Add(d->SecondEndDone);
    h.Add(d->StartX);
    h.Add(d->StartY);
    h.Add(d->Horizontal);
    h.Add(d->Hit);
  });
  field.Regions.ForEach([&h](const TFreePart* r) {
    h.Add(r->Left);
    h.Add(r->Top);
    h.Add(r->Right);
    h.Add(r->Bottom);
    h.Add(r->Alpha);
    h.Add(r->FadingOut);
    h.Add(r->Complete);
  });
  // Without an info window its figures are skipped, with nothing added in their place.
  if (const TInfoWin* info = field.InfoWindow) {
    h.Add(info->DisplayedScore);
    h.Add(info->ShownPercent);
    h.Add(info->TargetPercent);
    h.Add(info->LivesAlpha);
    h.Add(info->LivesFadingOut);
    h.Add(info->TimeBlink);
    h.Add(info->BlinkTicks);
  }
  return h.Value();
}
