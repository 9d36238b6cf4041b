// The game-over screen: the fade-in, the top-10 table of the difficulty with the place of the
// finished game, the name entry and the PLAY AGAIN / BACK TO MENU buttons.
#include <algorithm>
#include <string>

#include "engine/genInput.h"
#include "engine/genRandom.h"
#include "engine/genUtils.h"
#include "game/game_scene.h"
#include "game/highscores.h"
#include "game/panel_button.h"
#include "game/particles.h"
#include "sound/genSounds.h"

namespace {

constexpr float kButtonScaleX = 0.6f;
constexpr float kButtonScaleY = 0.8f;
constexpr TColor kIdle{1.0f, 0.7f, 0.3f, 1.0f};
constexpr TColor kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr size_t kMaxNameChars = 26;
constexpr size_t kMaxStoredName = 255;
constexpr float kRowSpaceAdvance = 13.3f;

void BackToMenu(TField&) {
  GameState.LeftButtonLatch = false;
  if (MainMenuScene) MainMenuScene->MakeCurrent();
}

void PlayAgain(TField& field) {
  field.NewGame(GameState.Difficulty);
}

constexpr TMenuButton kButtons[] = {
    {"BACK TO MENU", -165, -209, {-20.0f, 0.0f, -37.0f, -33.0f}, &TField::BackToMenuButton, BackToMenu},
    {"PLAY AGAIN", 232, -209, {28.0f, 45.0f, -37.0f, -33.0f}, &TField::PlayAgainButton, PlayAgain},
};

THighScoreTable* TableOf(int difficulty) {
  const int index = difficulty - 1;
  if (index < 0 || index >= static_cast<int>(HighScoreTables.size())) return nullptr;
  return &HighScoreTables[index];
}

// Codes a name may hold: printable Latin-1 only. Below 32 and 127..159 are control codes,
// which the fonts cannot show and which could put a line break into the saved file; "|"
// separates the fields of a saved line.
bool NameCharAllowed(uint8_t code) {
  return code >= 32 && code != 124 && (code < 127 || code > 159);
}

}  // namespace

void TField::PlaceResult() {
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
}

void TField::DrawGameOverScreen() {
  if (GameOverImage) {
    GameOverImage->Color.a = GameOverFade;
    GameOverImage->Draw();
  }
  if (GameOverFade < 1.0f) return;

  const TColor& normal = GameState.TextColour;
  if (GameOverPanel) GameOverPanel->Draw();
  PrintPanelText(TextFont, std::string("DIFFICULTY \"") + DifficultyName(GameState.Difficulty) + "\" TOP10",
                 -205, 120, 0.49f, 0.8f, normal, normal);
  if (PlaceImage) PlaceImage->Draw();
  const TColor placeColour{1.0f, 0.7f, 0.1f, 1.0f};
  if (ShownPlace < 0 || ShownPlace >= 9) {
    PrintPanelText(TextFont, ShownPlace < 0 ? "11" : "10", 40, 170, 1.0f, 1.0f, placeColour, normal);
  } else {
    PrintPanelText(TextFont, IntToText(ShownPlace + 1), 46, 170, 1.0f, 1.0f, placeColour, normal);
  }

  if (GameState.NameEntry) {
    PrintPanelText(TextFont, "PLEASE, ENTER YOUR NAME AND PRESS <RETURN>", -180, -200, 0.6f, 0.8f, kWhite,
                   normal);
  } else {
    for (const auto& b : kButtons) {
      PrintPanelText(TextFont, b.Text, b.TextX, b.TextY, kButtonScaleX, kButtonScaleY,
                     ButtonColourOf(this->*b.State, kIdle), normal);
    }
  }

  // The rows use "lucida", which is also the round title's font: its colour (the title's
  // fade) and its space advance are put back afterwards.
  if (!TitleFont) return;
  FontObj& rows = *TitleFont;
  const TColor oldColour = rows.Color;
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
      PrintText(&rows, "|", 14.2f * static_cast<float>(NameText.size()) - 177.1f, y);
    } else {
      PrintText(&rows, HighScoreRowText(i + 1, WorkTable[i]), i == 9 ? -184.2f : -170.0f, y);
    }
  }
  GfxPopMatrix();
  rows.Color = oldColour;
  rows.SpaceAdvance = oldSpace;
}

void TField::HandleGameOverMouse() {
  // Hover is followed from the start, so entering a button sounds even while it is hidden;
  // clicks count only once the screen has faded in and the name is entered.
  HandleMenuButtons(*this, kButtons, GameOverFade >= 1.0f && !GameState.NameEntry);
}

void TField::HandleGameOverKeys() {
  if (!GameState.GameOver || GameOverFade < 1.0f) return;
  const uint8_t key = LastChar;
  LastChar = 0;
  if (!GameState.NameEntry) {
    if (key == 27 && MainMenuScene) MainMenuScene->MakeCurrent();
    return;
  }
  switch (key) {
    case 0:
    case 124:
      return;
    case 13:
    case 27: {
      GameState.NameEntry = false;
      if (NameText.empty()) NameText = "Unknown";
      if (Place >= 0 && Place < static_cast<int>(WorkTable.size())) {
        WorkTable[Place] = HighScoreEntry{NameText.substr(0, kMaxStoredName), GameState.Score};
        if (THighScoreTable* table = TableOf(GameState.Difficulty)) *table = WorkTable;
        if (GameParticles) {
          for (float v = -20.0f; v < 45.0f; v += Random()) {
            GameParticles->EmitSpark(9, v, 10.0f - 4.0f * static_cast<float>(Place) - Random());
          }
        }
      }
      NameText.clear();
      PlaySound("ladd");
      Place = -1;
      return;
    }
    case 8:
    case 46:
      if (!NameText.empty()) NameText.pop_back();
      return;
    default:
      if (NameCharAllowed(key) && NameText.size() < kMaxNameChars) NameText.push_back(static_cast<char>(key));
      PlaySound("le");
      return;
  }
}

void TField::UpdateGameOver(uint32_t elapsed) {
  if (GameOverFade < 1.0f) {
    GameOverFade = std::min(1.0f, GameOverFade + static_cast<float>(elapsed) / 10000.0f);
    return;
  }
  for (const auto& b : kButtons) AnimateButtonBlink(this->*b.State, elapsed);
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
