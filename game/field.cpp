// TField: construction, the frame dispatch (count-down, running round, pause, game over), the
// drawing of the field and the pause on losing activation. Rounds are in field_rounds.cpp,
// input in field_input.cpp, the queries and the capture in field_capture.cpp.
#include <cmath>

#include "engine/genUtils.h"
#include "game/field_geometry.h"
#include "game/field_store.h"
#include "game/game_scene.h"
#include "game/infowin.h"
#include "game/key_pointer.h"
#include "game/pictures.h"
#include "game/replay_journal.h"
#include "game/replay_player.h"
#include "game/replay_run.h"
#include "render/genTextures.h"
#include "sound/genSounds.h"

namespace {

// The percentage the info window shows; the field computes it the same way when it has no
// info window (tests that drive a bare field).
int32_t TargetPercent(const TField& field) {
  if (field.InfoWindow) return field.InfoWindow->TargetPercent;
  if (GameState.FrozenPercent >= 0) return GameState.FrozenPercent;
  return PercentOfField(GameState.RegionArea);
}

// Count-down frame: "bon" as seconds 1, 2 and 3 begin; the round starts in the first frame
// whose total is past 40,000 ticks.
void CountDown(TField& field, uint32_t elapsed) {
  const uint64_t before = field.GetReadyTicks;
  const uint64_t after = before + elapsed;
  const uint64_t second = before / 10000;
  if (second < after / 10000 && second != 3) PlaySound("bon");
  field.GetReadyTicks = static_cast<uint32_t>(std::min<uint64_t>(after, UINT32_MAX));
  if (field.GetReadyTicks > 40000) {
    GameState.GetReady = false;
    field.StartRound();
  }
  GameState.Score = 0;
  GameState.Round = 1;
}

// The round title fades in and slowly out again; it fades faster after round 1.
void FadeRoundTitle(TField& field, float elapsed) {
  float& alpha = field.RoundTitleAlpha;
  const bool first = GameState.Round == 1;
  if (!field.RoundTitleFadingOut) {
    alpha += elapsed / (first ? 10000.0f : 5000.0f);
    if (alpha >= 1.0f) field.RoundTitleFadingOut = true;
  } else {
    alpha -= elapsed / (first ? 30000.0f : 10000.0f);
    if (alpha < 0.0f) alpha = 0.0f;
  }
}

// A running round, in this fixed order: the clock, the title, balls before the growing line
// (so a ball can still touch a line in the frame that would complete it), lines, the check
// for a finished win reveal, the regions, and the picture for the next round.
void PlayFrame(TField& field, uint32_t elapsed) {
  TFieldStore& store = FieldStore(field);
  // The clock stops once a won round's percentage is on display: the bonus is paid already.
  if (TargetPercent(field) < GameState.WinPercent) {
    GameState.TimeLeft -= elapsed;
    if (GameState.TimeLeft < 0) {
      field.EndGame();
      return;
    }
  }
  FadeRoundTitle(field, static_cast<float>(elapsed));
  UpdateList(field.Balls, elapsed, store.BallWalk);
  UpdateList(field.GrowingLines, elapsed, store.GrowingLineWalk);
  UpdateList(field.Lines, elapsed, store.LineWalk);
  GameState.RevealedArea = field.MeasureRegions();
  // A win leaves one whole-field region; the round advances once its reveal has completed.
  if (GameState.RevealedArea / kFieldArea * 100.0 > 99.0 && field.Balls.Empty()) field.NextRound();
  UpdateList(field.Regions, elapsed, store.RegionWalk);
  if (GameState.FrozenPercent > 0 && static_cast<float>(GameState.FrozenPercent) > GameState.RegionArea) {
    GameState.FrozenPercent = -1;
  }
  if (GameState.NextPictureRequested) {
    AdvancePicture(*field.Pictures);
    GameState.NextPictureRequested = false;
  }
}

void DrawPlayingField(TField& field) {
  if (field.TitleFont) {
    field.TitleFont->Color = TColor{1.0f, 1.0f, 1.0f, field.RoundTitleAlpha};
    if (GameState.Round == 1) {
      GfxPushMatrix();
      GfxScale(0.6f, 0.9f);
      PrintText(field.TitleFont, std::string("GAME DIFFICULTY: ") + DifficultyName(GameState.Difficulty),
                -50.0f, 150.0f);
      GfxPopMatrix();
    }
    PrintText(field.TitleFont, "ROUND " + IntToText(GameState.Round), 20.0f, 100.0f);
  }
  GfxPushMatrix();
  GfxTranslate(kFieldShift, 0.0f);
  field.Lines.ForEach([](TLINE* line) { line->Draw(); });
  field.Regions.ForEach([](TFreePart* region) { region->Draw(); });
  field.Balls.ForEach([](TBALL* ball) { ball->Draw(); });
  GfxPopMatrix();
  // The growing line lives in scene units.
  field.GrowingLines.ForEach([](TDET* line) { line->Draw(); });
}

}  // namespace

// ---- the store of pieces -------------------------------------------------------------------

TFieldStore& FieldStore(const TField& field) {
  return *field.Store;
}

TBALL* SpawnBall(TField& field) {
  auto ball = std::make_unique<TBALL>(&field);
  TBALL* raw = ball.get();
  FieldStore(field).Balls.push_back(std::move(ball));
  field.Balls.Append(raw);
  return raw;
}

TLINE* AddLine(TField& field, float x1, float y1, float x2, float y2, bool atFront) {
  auto line = std::make_unique<TLINE>(x1, y1, x2, y2, field.Aspect());
  TLINE* raw = line.get();
  FieldStore(field).Lines.push_back(std::move(line));
  if (atFront) {
    field.Lines.PushFront(raw);
  } else {
    field.Lines.Append(raw);
  }
  return raw;
}

// ---- the field -----------------------------------------------------------------------------

TField::TField() : Store(std::make_unique<TFieldStore>()) {
  SetWidth(71.0f);
  SetHeight(89.0f);
  TitleFont = FindFont("lucida");
  TextFont = FindFont("tahoma");
  PauseImage = std::make_unique<TStaticImage>(FindTexture("pbg"), 10.0f, 0.0f, 45.0f, 30.0f);
  MouseEnabled = true;
  KeysEnabled = true;
}

// Out of line: the store's type is complete only here. The lists are unlinked before the store
// releases the pieces they referred to.
TField::~TField() {
  Balls.Clear();
  Lines.Clear();
  GrowingLines.Clear();
  Regions.Clear();
}

void TField::Draw() {
  TGENBase2DSceneObject::Draw();
  // The pause menu and the game-over screen draw themselves.
  if (GameState.GetReady) {
    DrawCountdownPanel();
  } else if (!GameState.GameOver && GameState.Playing) {
    DrawPlayingField(*this);
    DrawKeyPointer();
  }
}

void TField::Update(uint32_t elapsed) {
  if (GameState.GetReady) {
    CountDown(*this, elapsed);
  } else if (GameState.GameOver) {
    // The game-over screen runs on its own.
  } else if (GameState.Playing) {
    PlayFrame(*this, elapsed);
  } else {
    // Paused: balls, lines and time stand still, and so does the growing line's sound.
    if (GameState.LineGrowing) StopSound("dgo");
  }
  // Nothing walks the field's lists any more in this frame: free what was taken off them.
  TFieldStore& store = FieldStore(*this);
  ReleaseDead(store.Balls, Balls);
  ReleaseDead(store.Lines, Lines);
  ReleaseDead(store.GrowingLines, GrowingLines);
  ReleaseDead(store.Regions, Regions);
}

void TField::PauseForDeactivation() {
  // A replay's game pauses only where its journal says; the real window's focus pauses the replay.
  if (ReplayRunActive() && !ReplayApplyingFrame()) {
    PauseReplay();
    return;
  }
  JournalNoteFocusLoss();
  if (!GameState.Playing || GameState.GetReady || GameState.GameOver) return;
  GameState.Playing = false;
  if (GameState.LineGrowing) StopSound("dgo");
}
