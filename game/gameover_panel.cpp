#include "game/gameover_panel.h"

#include <algorithm>

#include "engine/genRandom.h"
#include "engine/genUtils.h"
#include "engine/input_record.h"
#include "engine/key_codes.h"
#include "game/game_scene.h"
#include "game/particles.h"
#include "game/replay_run.h"
#include "game/result_entry.h"
#include "render/genTextures.h"
#include "sound/genSounds.h"
#include "ui/button_labels.h"

namespace {

constexpr TColor kIdle{1.0f, 0.7f, 0.3f, 1.0f};
constexpr TColor kHovered{1.0f, 1.0f, 0.7f, 1.0f};
constexpr TColor kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr size_t kMaxNameChars = 26;
constexpr size_t kMaxStoredName = 255;
constexpr float kRowSpaceAdvance = 13.3f;

// Rectangles of the panels take their edges as inside.
constexpr TMenuItem kBackToMenu{"BACK TO MENU", -165, -209,
                                0.6f,           0.8f, {-20.0f, 0.0f, -37.0f, -33.0f, TEdgeRule::Inclusive}};
constexpr TMenuItem kPlayAgain{"PLAY AGAIN", 232,  -209,
                               0.6f,         0.8f, {28.0f, 45.0f, -37.0f, -33.0f, TEdgeRule::Inclusive}};

THighScoreTable* TableOf(int difficulty) {
  const int index = difficulty - 1;
  if (index < 0 || index >= static_cast<int>(HighScoreTables.size())) return nullptr;
  return &HighScoreTables[index];
}

// Codes a name may hold: printable Latin-1 only. Below 32 and 127..159 are control codes,
// which the fonts cannot show and which could put a line break into the saved file; "|"
// separates the fields of a saved line.
bool NameCharAllowed(uint8_t code) {
  return code >= 32 && code != kKeyBar && (code < 127 || code > 159);
}

}  // namespace

TGameOverPanel::TGameOverPanel(TField& field)
    : BackToMenu{&kBackToMenu},
      PlayAgain{&kPlayAgain},
      TextFont(FindFont("tahoma")),
      TitleFont(FindFont("lucida")),
      GameOverImage(std::make_unique<TStaticImage>(FindTexture("gover"), 10.0f, 41.0f, 22.92f, 4.0f)),
      GameOverPanel(std::make_unique<TStaticImage>(FindTexture("gopbg"), 12.0f, -5.5f, 70.4f, 50.0f)),
      // The place frame keeps the aspect ratio of the moment it was made.
      PlaceImage(std::make_unique<TStaticImage>(FindTexture("place"), 11.0f, 27.0f,
                                                15.12f * static_cast<float>(AspectRatio), 7.0f)),
      field_(field),
      menu_(order_, TMenuLook{kIdle, kHovered}, TClickPass::HoverAllFirst) {
  MouseEnabled = true;
  KeysEnabled = true;
}

void TGameOverPanel::Begin() {
  GameOverFade = 0.0f;
  begunThisFrame_ = true;
  PlaceResult();
}

void TGameOverPanel::PlaceResult() {
  const THighScoreTable* table = TableOf(GameState.Difficulty);
  if (table) WorkTable = *table;
  Place = table ? FindPlace(WorkTable, GameState.Score) : -1;
  if (Place >= 0) InsertAtPlace(WorkTable, Place, HighScoreEntry{"", GameState.Score});
  GameState.NameEntry = Place >= 0;
  ShownPlace = Place;
  if (Place >= 0 && Place < 3) PlaySound("cheer");
  CursorAlpha = 1.0f;
  CursorFadingOut = true;
  NameText.clear();
  padMode_ = false;
}

void TGameOverPanel::Draw() {
  TGENBase2DSceneObject::Draw();
  // A replay ends with the game and shows its own end (the final score): the panel's fade,
  // stopped in its first frame, would linger behind it as a faint "GAME OVER".
  if (!GameState.GameOver || GameState.GetReady || ReplayRunActive()) return;
  if (GameOverImage) {
    GameOverImage->Color.a = GameOverFade;
    GameOverImage->Draw();
  }
  if (GameOverFade < 1.0f) return;

  const TColor& normal = GameState.TextColour;
  if (GameOverPanel) GameOverPanel->Draw();
  DrawLabel(TextFont, std::string("DIFFICULTY \"") + DifficultyName(GameState.Difficulty) + "\" TOP10", -205,
            120, 0.49f, 0.8f, normal);
  if (PlaceImage) PlaceImage->Draw();
  const TColor placeColour{1.0f, 0.7f, 0.1f, 1.0f};
  if (ShownPlace < 0 || ShownPlace >= 9) {
    DrawLabel(TextFont, ShownPlace < 0 ? "11" : "10", 40, 170, 1.0f, 1.0f, placeColour);
  } else {
    DrawLabel(TextFont, IntToText(ShownPlace + 1), 46, 170, 1.0f, 1.0f, placeColour);
  }
  if (GameState.NameEntry && padMode_) {
    DrawEntryHints();
  } else if (GameState.NameEntry) {
    DrawLabel(TextFont, "PLEASE, ENTER YOUR NAME AND PRESS <RETURN>", -180, -200, 0.6f, 0.8f, kWhite);
  } else {
    menu_.Draw(TextFont);
  }
  // Other texts of the game screen print in the font's colour as the panels leave it.
  if (TextFont) TextFont->Color = normal;
  DrawRows();
}

void TGameOverPanel::DrawRows() {
  // The rows use "lucida", which is shared: its space advance is put back afterwards.
  if (!TitleFont) return;
  FontObj& rows = *TitleFont;
  const float oldSpace = rows.SpaceAdvance;
  rows.SpaceAdvance = kRowSpaceAdvance;
  GfxPushMatrix();
  GfxScale(0.6f, 0.8f);
  for (int i = 0; i < static_cast<int>(WorkTable.size()); ++i) {
    const float y = 75.0f - 25.0f * static_cast<float>(i);
    rows.Color = kWhite;
    if (i == Place) {
      PrintText(&rows, NameText, -170, y);
      rows.Color = {1.0f, 1.0f, 1.0f, CursorAlpha};
      const size_t cursor = padMode_ ? padEntry_.Cursor() : NameText.size();
      if (cursor < NameText.size()) {
        // The pad's letter under the cursor stands out; the rows' font has even advances.
        rows.Color = {1.0f, 0.8f, 0.2f, 1.0f};
        PrintText(&rows, NameText.substr(cursor, 1), 14.2f * static_cast<float>(cursor) - 170.0f, y);
      } else {
        PrintText(&rows, "|", 14.2f * static_cast<float>(cursor) - 177.1f, y);
      }
    } else {
      PrintText(&rows, HighScoreRowText(i + 1, WorkTable[i]), i == 9 ? -184.2f : -170.0f, y);
    }
  }
  GfxPopMatrix();
  rows.SpaceAdvance = oldSpace;
}

void TGameOverPanel::HandleMouse() {
  if (!GameState.GameOver || GameState.GetReady) return;
  // Hover is followed from the start, so entering a button sounds even while it is hidden.
  Act(menu_.HandleMouse(field_.LeftButtonLatch, GameOverFade >= 1.0f && !GameState.NameEntry));
  field_.LeftButtonLatch = FrameInput().VerticalLine;
}

void TGameOverPanel::Act(const TMenuButton* clicked) {
  if (clicked == &BackToMenu) {
    field_.LeftButtonLatch = false;
    BackToMainMenu();
  } else if (clicked == &PlayAgain) {
    field_.NewGame(GameState.Difficulty);
    // Space and the pad's south button both choose and draw: the press that chose the new
    // game is not a line.
    field_.LeftButtonLatch = true;
  }
}

void TGameOverPanel::HandleKeys() {
  if (!TakesKeys()) return;
  if (!GameState.NameEntry) {
    if (FrameInput().Pressed(kPressBack)) {
      BackToMainMenu();
      return;
    }
    Act(menu_.HandleKeys());
    return;
  }
  FollowPadEntry();
  if (padMode_) return;
  // Every key of the frame in the order typed; the entry ends at Return or Escape.
  for (const char c : FrameInput().Typed) {
    if (!GameState.NameEntry) return;
    EnterNameKey(static_cast<uint8_t>(c));
  }
}

void TGameOverPanel::EnterNameKey(uint8_t key) {
  switch (key) {
    case kKeyBar:
      return;
    case kKeyReturn:
    case kKeyEscape:
      RememberEnteredName(NameText);
      FinishNameEntry();
      return;
    case kKeyBackspace:
    case kKeyPeriod:
      if (!NameText.empty()) NameText.pop_back();
      return;
    default:
      if (NameCharAllowed(key) && NameText.size() < kMaxNameChars) NameText.push_back(static_cast<char>(key));
      PlaySound("le");
      return;
  }
}

void TGameOverPanel::FollowPadEntry() {
  const TInputRecord& input = FrameInput();
  if (!input.Typed.empty()) padMode_ = false;  // the keyboard types as it always did
  if (!padMode_ && input.Device == TInputDevice::Pad && input.Typed.empty()) {
    padMode_ = true;
    padEntry_.Begin(NameText, LastEnteredName());
    return;
  }
  if (!padMode_) return;
  const size_t length = NameText.size();
  if (padEntry_.Follow(NameText, input)) {
    RememberEnteredName(NameText);
    FinishNameEntry();
    return;
  }
  if (NameText.size() != length || input.Pressed(kPressFocusUp | kPressFocusDown)) PlaySound("le");
}

void TGameOverPanel::DrawEntryHints() {
  // Two lines a player who never saw the entry can follow, in the pad's own names.
  const std::string first = "D-PAD UP/DOWN: CHANGE LETTER    LEFT/RIGHT: MOVE";
  const std::string second = std::string(ButtonLabel(TPadPlace::South)) + ": NEXT LETTER    " +
                             std::string(ButtonLabel(TPadPlace::West)) + ": DELETE    " +
                             std::string(ButtonLabel(TPadPlace::Start)) + ": DONE";
  DrawLabel(TextFont, first, -225, -225, 0.5f, 0.7f, kWhite);
  DrawLabel(TextFont, second, -225, -255, 0.5f, 0.7f, TColor{1.0f, 1.0f, 0.6f, 1.0f});
}

void TGameOverPanel::FinishNameEntry() {
  GameState.NameEntry = false;
  if (NameText.empty()) NameText = "Unknown";
  if (Place >= 0 && Place < static_cast<int>(WorkTable.size())) {
    WorkTable[Place] = HighScoreEntry{NameText.substr(0, kMaxStoredName), GameState.Score};
    if (THighScoreTable* table = TableOf(GameState.Difficulty)) {
      *table = WorkTable;
      if (OnResultEntered) OnResultEntered(GameState.Difficulty, Place);
    }
    if (GameParticles) {
      for (float v = -20.0f; v < 45.0f; v += Random()) {
        GameParticles->EmitSpark(9, v, 10.0f - 4.0f * static_cast<float>(Place) - Random());
      }
    }
  }
  NameText.clear();
  PlaySound("ladd");
  Place = -1;
}

void TGameOverPanel::Update(uint32_t elapsed) {
  // The game ended in this frame's field update: the fade starts with the next frame.
  if (begunThisFrame_) {
    begunThisFrame_ = false;
    return;
  }
  if (!GameState.GameOver || GameState.GetReady) return;
  if (GameOverFade < 1.0f) {
    GameOverFade = std::min(1.0f, GameOverFade + static_cast<float>(elapsed) / 10000.0f);
    return;
  }
  menu_.Update(elapsed);
  if (!GameState.NameEntry) return;
  const float step = static_cast<float>(elapsed) / 2000.0f;
  CursorAlpha += CursorFadingOut ? -step : step;
  if (CursorAlpha >= 1.0f) {
    CursorAlpha = 1.0f;
    CursorFadingOut = !CursorFadingOut;
  } else if (CursorAlpha <= 0.0f) {
    CursorAlpha = 0.0f;
    CursorFadingOut = !CursorFadingOut;
  }
}
