#include "game/pause_menu.h"

#include "engine/input_record.h"
#include "game/game_scene.h"
#include "game/replay_run.h"
#include "render/genTextures.h"
#include "sound/genSounds.h"
#include "ui/button_labels.h"

namespace {

constexpr TColor kIdle{1.0f, 0.7f, 0.3f, 0.8f};
constexpr TColor kHovered{1.0f, 1.0f, 0.7f, 1.0f};
constexpr TColor kCaption{1.0f, 1.0f, 1.0f, 0.8f};
constexpr TMenuLook kLook{kIdle, kHovered};

// Rectangles of the panels take their edges as inside.
constexpr THitRect Rect(float left, float right, float bottom, float top) {
  return {left, right, bottom, top, TEdgeRule::Inclusive};
}

// In the order the clicks are tested; the first click found acts.
constexpr TMenuItem kResume{"RESUME GAME", 35, 70, 0.4f, 0.6f, Rect(2.4f, 15.4f, 5.5f, 7.85f)};
constexpr TMenuItem kExit{"EXIT GAME", 50, -20, 0.4f, 0.6f, Rect(2.4f, 15.4f, -4.6f, -2.25f)};
constexpr TMenuItem kBackToMenu{"BACK TO MENU", 32, 5, 0.4f, 0.6f, Rect(2.4f, 15.4f, -1.8f, 0.55f)};
constexpr TMenuItem kRestart{"RESTART", 60, 30, 0.4f, 0.6f, Rect(2.4f, 15.4f, 1.0f, 3.35f)};
// Both questions answer with the same pair.
constexpr TMenuItem kYes{"YES", 60, 30, 0.4f, 0.6f, Rect(4.5f, 8.2f, 1.0f, 3.35f)};
constexpr TMenuItem kNo{"NO", 120, 30, 0.4f, 0.6f, Rect(9.5f, 12.0f, 1.0f, 3.35f)};

void PrintCaption(FontObj* font, std::string_view text, float x, float y, float sx, float sy) {
  DrawLabel(font, text, x, y, sx, sy, kCaption);
}

}  // namespace

TPauseMenu::TPauseMenu(TField& field)
    : Resume{&kResume},
      Exit{&kExit},
      BackToMenu{&kBackToMenu},
      Restart{&kRestart},
      Yes{&kYes},
      No{&kNo},
      TextFont(FindFont("tahoma")),
      PauseImage(std::make_unique<TStaticImage>(FindTexture("pbg"), 10.0f, 0.0f, 45.0f, 30.0f)),
      field_(field),
      main_(mainOrder_, mainVisual_, kLook, TClickPass::HoverAllFirst),
      question_(questionOrder_, kLook, TClickPass::HoverAllFirst) {
  MouseEnabled = true;
  KeysEnabled = true;
  // A slip of the finger must not end the game: the questions start on NO.
  question_.StartFocusAt(1);
}

bool TPauseMenu::Shown() {
  return !GameState.GetReady && !GameState.GameOver && !GameState.Playing;
}

const TMenu& TPauseMenu::ShownMenu() const {
  return QuestionUp() ? question_ : main_;
}

TMenu& TPauseMenu::ShownMenu() {
  return QuestionUp() ? question_ : main_;
}

void TPauseMenu::Draw() {
  TGENBase2DSceneObject::Draw();
  if (!Shown()) return;
  if (PauseImage) PauseImage->Draw();
  PrintCaption(TextFont, "PAUSE", 38, 87, 0.6f, 0.8f);
  if (MenuConfirm) PrintCaption(TextFont, "BACK TO MAIN MENU?", -5, 65, 0.4f, 0.6f);
  if (ExitConfirm && !MenuConfirm) PrintCaption(TextFont, "EXIT GAME?", 43, 65, 0.4f, 0.6f);
  ShownMenu().Draw(TextFont);
  // While the keys or a pad drive the menu: what moves, chooses and goes back.
  // The panel is narrow: the moves go without saying there.
  const std::string hints = MenuHints(QuestionUp() ? "NO" : "RESUME", /*withMove=*/false);
  if (!hints.empty()) {
    PrintCaption(TextFont, hints, 143.0f - 7.0f * static_cast<float>(hints.size()), -50, 0.35f, 0.6f);
  }
  // Other texts of the game screen print in the font's colour as the panels leave it.
  if (TextFont) TextFont->Color = GameState.TextColour;
}

void TPauseMenu::Update(uint32_t elapsed) {
  if (Shown()) ShownMenu().Update(elapsed);
}

void TPauseMenu::HandleMouse() {
  // A hidden button keeps its state, so one still under the pointer when a question closes is
  // not greeted with "bon" a second time.
  if (!Shown()) return;
  Act(ShownMenu().HandleMouse(field_.LeftButtonLatch));
}

void TPauseMenu::HandleKeys() {
  if (!Shown()) return;
  const TInputRecord& input = FrameInput();
  // Escape is the pause key as well, which the field handles; the pad's east button is Back
  // alone.
  if (input.Pressed(kPressBack) && !input.Pressed(kPressPause)) {
    if (QuestionUp()) {
      CloseQuestions();
    } else {
      Act(&Resume);
    }
    PlaySound("le");
    return;
  }
  Act(ShownMenu().HandleKeys());
}

void TPauseMenu::Act(const TMenuButton* clicked) {
  if (!clicked) return;
  if (clicked == &Resume) {
    GameState.Playing = true;
    // Space and the pad's south button both choose and draw: the press that resumed is not a
    // line.
    field_.LeftButtonLatch = true;
  } else if (clicked == &Restart) {
    // A replayed game that was left this way ends its replay in the state it was left in.
    if (ReplayRunActive()) return;
    // A new game at the same difficulty, through the one reset: a new seed and journal, and
    // the game left behind is journaled as any game left before its end.
    field_.NewGame(GameState.Difficulty);
    // The release that chose RESTART must not count as a press in the new game.
    field_.LeftButtonLatch = true;
  } else if (clicked == &BackToMenu) {
    MenuConfirm = true;
  } else if (clicked == &Exit) {
    ExitConfirm = true;
  } else if (clicked == &Yes && MenuConfirm) {
    field_.LeftButtonLatch = false;
    BackToMainMenu();
  } else if (clicked == &Yes) {
    ExitProgram();
  } else if (clicked == &No && MenuConfirm) {
    MenuConfirm = false;
  } else if (clicked == &No) {
    ExitConfirm = false;
  }
}
