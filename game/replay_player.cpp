/*
 * Shows a journal being replayed on the game screen and paces it. WatchReplay makes the replay
 * scene current, and TReplayView::Begin reads the journal and builds a TReplayRun over the game's
 * field and scene. Each Update turns the elapsed ticks times the speed into a budget, then steps
 * the run while the next frame's recorded ticks fit in it. Draw paints the game scene with a title
 * and a speed overlay on top. The view moves between Playing, Ended and Refused; Leave drops the
 * run and returns to backTo or the main menu, and g_outcome keeps what tests read through
 * LastReplayOutcome.
 */
#include "game/replay_player.h"

#include <memory>

#include "engine/error_codes.h"
#include "engine/genUtils.h"
#include "engine/input_record.h"
#include "game/game_scene.h"
#include "game/replay_journal.h"
#include "game/replay_run.h"
#include "platform/platform.h"
#include "render/genFonts.h"
#include "render/genGLRender.h"
#include "render/genGeneralObjects.h"
#include "render/genTextures.h"
#include "sound/genSounds.h"

// Set by BuildReplayScene and cleared by FreeReplayScene; it points into g_screen's scene, so it
// is only valid while g_screen lives.
TGEN2DScene* ReplayScene = nullptr;

namespace {

constexpr uint32_t kEndTicks = 40000;      // the final score stays up for four seconds
constexpr uint32_t kRefusalTicks = 60000;  // a refusal for six
constexpr int kMaxFramesPerUpdate = 64;    // frames a slow update may catch up, at 1x
constexpr TColor kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr TColor kGold{1.0f, 0.729f, 0.0f, 1.0f};

// Reset at every Begin. A refusal sets Refused and Finish fills the rest, so a replay left with
// Escape before its end keeps Finished false.
TReplayOutcome g_outcome;

// Where a text stands against its x: its left edge, its middle or its right edge.
constexpr float kLeft = 0.0f, kCentre = 0.5f, kRight = 1.0f;

// Text at a point of the scene, scaled: PrintText takes font units, a fifth of a scene unit.
void Print(FontObj* font, const std::string& text, float x, float y, float sx, float sy, const TColor& colour,
           float align = kLeft) {
  if (!font) return;
  font->Color = colour;
  GfxPushMatrix();
  GfxScale(sx, sy);
  // The position is given in scene units but drawn under the scale, so it is turned into font
  // units and divided by the scale: x 10 at sx 0.5 gives 100, which the 0.5 scale brings back to
  // 50 font units, that is 10 scene units.
  float fontX = x * 5.0f / sx;
  // Shifting by the advance times align puts x at the text's left edge (0), middle (0.5) or right
  // edge (1); the advance is in unscaled font units, like fontX.
  fontX -= TextAdvance(font, text) * align;
  PrintText(font, text, fontX, y * 5.0f / sy);
  GfxPopMatrix();
}

class TReplayView : public TGENBase2DSceneObject {
 public:
  // FindFont may give null, and Print then draws nothing, so a missing font only loses the text.
  TReplayView() : font_(FindFont("tahoma")), titleFont_(FindFont("lucida")) {
    KeysEnabled = true;
    MouseEnabled = true;
    background_ = std::make_unique<TBackGround>(FindTexture("gamebg"), 9, 11);
  }

  // Resets all per-replay state, so one view serves every replay in turn. run_ is dropped before
  // the journal is read, which ends the previous run's global flags. A journal that fails its
  // check, or a game screen not yet built, leaves the view Refused with the reason to show;
  // otherwise a new run starts, and a journal with no frames is finished at once.
  void Begin(const std::string& path, TGEN2DScene* backTo) {
    backTo_ = backTo;
    path_ = path;
    speed_ = 1;
    paused_ = false;
    budget_ = 0;
    shownTicks_ = 0;
    // Seeded with the current state, so a button already held when the replay opens does not
    // change the speed.
    rightLatch_ = FrameInput().HorizontalLine;
    run_.reset();
    g_outcome = TReplayOutcome{};
    LogLine("Replay: " + path);
    const TJournalProblem problem = ReadJournalFile(path, kGameRulesVersion, file_);
    if (problem != TJournalProblem::None || !GameField || !GameScene) {
      const std::string reason = problem != TJournalProblem::None
                                     ? JournalProblemText(problem)
                                     : std::string("THE GAME SCREEN IS NOT READY");
      LogError(TErrorCode::ReplayFile, "Replay " + path + " cannot be played: " + reason);
      refusal_ = reason;
      mode_ = TMode::Refused;
      g_outcome.Refused = true;
      return;
    }
    refusal_.clear();
    mode_ = TMode::Playing;
    run_ = std::make_unique<TReplayRun>(file_, *GameField, *GameScene);
    run_->Start();
    if (run_->AtEnd()) Finish();
  }

  void HandleKeys() override {
    const TInputRecord& input = FrameInput();
    // On the end or refusal screen, back, confirm or Space leaves.
    if (mode_ != TMode::Playing) {
      if (input.Pressed(kPressBack | kPressConfirm) || input.Typed.find(' ') != std::string::npos) Leave();
      return;
    }
    if (input.Pressed(kPressBack)) {
      LogLine("Replay stopped at frame " + IntToText(static_cast<int>(run_->FramesPlayed())) + " of " +
              IntToText(static_cast<int>(file_.Frames)));
      Leave();
      return;
    }
    // Space, P or a pad's Start (Escape, which also pauses a game, goes back instead).
    const bool pause = input.Typed.find(' ') != std::string::npos ||
                       (input.Pressed(kPressPause) && !input.Pressed(kPressBack));
    if (pause) paused_ = !paused_;
    if (input.Pressed(kPressFocusRight | kPressShoulderRight)) NextSpeed();
  }

  // Both flags act on edges. The speed changes once each time HorizontalLine goes from clear to
  // set, and the end screens leave only when VerticalLine is released after being seen set.
  void HandleMouse() override {
    const bool right = FrameInput().HorizontalLine;
    if (right && !rightLatch_ && mode_ == TMode::Playing) NextSpeed();
    rightLatch_ = right;
    if (mode_ != TMode::Playing && FrameInput().VerticalLine) leftDown_ = true;
    if (mode_ != TMode::Playing && !FrameInput().VerticalLine && leftDown_) Leave();
  }

  // At 2x an update of 100 ticks adds 200 to the budget. With recorded frames of 100 ticks each,
  // two frames play and the budget falls back to 0; a frame of 250 would instead wait for the next
  // update, with the 200 kept.
  void Update(uint32_t elapsed) override {
    if (mode_ != TMode::Playing) {
      shownTicks_ += elapsed;
      // The end screen closes itself after kEndTicks, a refusal after kRefusalTicks.
      if (shownTicks_ > (mode_ == TMode::Refused ? kRefusalTicks : kEndTicks)) Leave();
      return;
    }
    if (paused_) return;
    budget_ += static_cast<uint64_t>(elapsed) * static_cast<uint64_t>(speed_);
    int played = 0;
    while (played < kMaxFramesPerUpdate * speed_) {
      const std::optional<uint32_t> ticks = run_->NextTicks();
      if (!ticks || *ticks > budget_) break;
      budget_ -= *ticks;
      run_->Step();
      ++played;
    }
    // A slow machine drops time rather than falling ever further behind.
    if (played >= kMaxFramesPerUpdate * speed_) budget_ = 0;
    if (run_->AtEnd()) Finish();
  }

  void Draw() override {
    TGENBase2DSceneObject::Draw();
    // The game at the proportions it was recorded in, whatever the window's shape, between
    // black bars; a refusal fills the window as any screen does.
    if (TGEN2DRender* render = MainRender()) {
      // ReplayAspect is nullopt once no run is active, and the window then uses its full shape.
      const std::optional<float> aspect = mode_ == TMode::Refused ? std::nullopt : ReplayAspect();
      render->ShowAtAspect(aspect ? std::optional<double>(*aspect) : std::nullopt);
    }
    if (mode_ == TMode::Refused) {
      background_->Draw();
      Print(titleFont_, "THIS REPLAY CANNOT BE PLAYED", 0, 8, 0.7f, 1.0f, kGold, kCentre);
      Print(font_, refusal_, 0, -2, 0.5f, 0.7f, kWhite, kCentre);
      Print(font_, "PRESS ESCAPE TO GO BACK", 0, -10, 0.4f, 0.6f, kWhite, kCentre);
      return;
    }
    if (GameScene) GameScene->DrawObjects();
    std::string title = "REPLAY";
    if (!file_.End.PlayerName.empty()) title += "  " + file_.End.PlayerName;
    Print(font_, title, -24, 46.4f, 0.5f, 0.6f, kWhite);
    std::string state = IntToText(speed_) + "X";
    if (paused_) state = "PAUSED  " + state;
    Print(font_, state, 45, 46.4f, 0.5f, 0.6f, kWhite, kRight);
    if (mode_ == TMode::Ended) {
      Print(titleFont_, "FINAL SCORE: " + IntToText(file_.End.Score), 10, 0, 0.8f, 1.2f, kGold, kCentre);
    }
  }

  // Called on focus loss; the ended and refused screens have nothing to pause.
  void Pause() {
    if (mode_ == TMode::Playing) paused_ = true;
  }

 private:
  enum class TMode : uint8_t { Playing, Ended, Refused };

  void NextSpeed() {
    // Cycles 1, 2, 4, 8 and back to 1.
    speed_ = speed_ >= 8 ? 1 : speed_ * 2;
    LogLine("Replay speed: " + IntToText(speed_) + "x");
  }

  // Records the outcome while run_ still exists, since Leave drops it. leftDown_ takes the current
  // VerticalLine state, so a button held when the game ends leaves the screen on its release.
  void Finish() {
    mode_ = TMode::Ended;
    shownTicks_ = 0;
    leftDown_ = FrameInput().VerticalLine;
    g_outcome.Finished = true;
    g_outcome.Frames = run_->FramesPlayed();
    g_outcome.Matches = run_->Matches();
    g_outcome.DiffersAt = run_->DiffersAt();
    std::string how = run_->Matches()
                          ? "state matches"
                          : "state differs at frame " + IntToText(static_cast<int>(run_->DiffersAt()));
    LogLine("Replay finished: score " + IntToText(GameState.Score) + ", round " + IntToText(GameState.Round) +
            ", " + how);
    // The same two sounds are stopped here and again in Leave, since a replay can end either way.
    StopSound("dgo");
    StopSound("ma");
  }

  // The run is dropped first, which clears the replay's global flags before the aspect is reset
  // and control goes back. mode_ becomes Ended so Update plays no more frames, and the system
  // cursor is shown again if it was hidden.
  void Leave() {
    run_.reset();
    if (TGEN2DRender* render = MainRender()) render->ShowAtAspect(std::nullopt);
    mode_ = TMode::Ended;
    StopSound("dgo");
    StopSound("ma");
    if (!GameState.SystemCursorShown) {
      PlatformShowSystemCursor(true);
      GameState.SystemCursorShown = true;
    }
    if (backTo_) {
      backTo_->MakeCurrent();
    } else {
      BackToMainMenu();
    }
  }

  FontObj* font_;
  FontObj* titleFont_;
  std::unique_ptr<TBackGround> background_;
  TJournalFile file_;
  std::unique_ptr<TReplayRun> run_;
  std::string path_;
  std::string refusal_;
  TGEN2DScene* backTo_ = nullptr;
  TMode mode_ = TMode::Ended;
  int speed_ = 1;
  bool paused_ = false;
  bool rightLatch_ = false;
  bool leftDown_ = false;
  // Ticks owed to the recorded frames, counted as elapsed ticks times speed; elapsed is widened to
  // 64 bits before it is added.
  uint64_t budget_ = 0;
  // How long the end or refusal screen has been shown.
  uint32_t shownTicks_ = 0;
};

// The view is owned here while the scene holds only its raw pointer, so both are created and
// destroyed together through g_screen.
struct TReplayScreen {
  std::unique_ptr<TGEN2DScene> Scene;
  std::unique_ptr<TReplayView> View;
};
std::unique_ptr<TReplayScreen> g_screen;

}  // namespace

void BuildReplayScene() {
  auto screen = std::make_unique<TReplayScreen>();
  screen->Scene = std::make_unique<TGEN2DScene>();
  screen->View = std::make_unique<TReplayView>();
  screen->Scene->AddObject(screen->View.get());
  // The game screen's background, or the refusal's, covers the whole screen.
  screen->Scene->NoClear = true;
  g_screen = std::move(screen);
  ReplayScene = g_screen->Scene.get();
}

void FreeReplayScene() {
  // CurrentScene is cleared first so nothing keeps pointing at the scene about to be destroyed.
  if (CurrentScene == ReplayScene) CurrentScene = nullptr;
  ReplayScene = nullptr;
  g_screen.reset();
}

void WatchReplay(const std::string& path, TGEN2DScene* backTo) {
  // Does nothing before BuildReplayScene or after FreeReplayScene.
  if (!g_screen) return;
  g_screen->Scene->MakeCurrent();
  g_screen->View->Begin(path, backTo);
}

bool ReplayRunning() {
  // True from a run's Start until that run is destroyed.
  return ReplayRunActive();
}

void PauseReplay() {
  if (g_screen) g_screen->View->Pause();
}

const TReplayOutcome& LastReplayOutcome() {
  return g_outcome;
}
