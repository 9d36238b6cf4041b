// TInfoWin: the column of panels at the left of the game screen (score, round, lives, time,
// revealed share and the share needed to win). It is an object of GameScene in its own right,
// drawn and updated before the field, and reads GameState every frame. Its mouse and keyboard
// flags stay clear.
//
// The field touches it in two places: StartRound sets DisplayedScore := Score (no count-up)
// and clears TimeBlink; NewGame puts every figure back to its start; every playing frame the field reads
// TargetPercent, and the round's clock runs only while TargetPercent < WinPercent.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render/gen2DScene.h"
#include "render/genDraw.h"
#include "render/genFonts.h"
#include "render/genGeneralObjects.h"

class TInfoWin : public TGENBase2DSceneObject {
 public:
  // Built by BuildGameScene after the resource lists are loaded: looks up its fifteen panel
  // textures and the "tahoma" font itself, sets the font's colour to TextColour and starts
  // BlinkTimer. Missing textures or font are drawn as nothing.
  TInfoWin();
  ~TInfoWin() override;

  // Panels, then the figures. Every coloured figure puts Font's colour back to TextColour.
  void Draw() override;
  // elapsed: ticks of 0.1 ms since the last update. The score counts 20 per frame and the
  // percentage one per frame, whatever the frame length.
  void Update(uint32_t elapsed) override;
  // A new game: every figure and effect at its start.
  void NewGame();

  // The panels in drawing order; the window owns them.
  std::vector<std::unique_ptr<TStaticImage>> Panels;
  FontObj* Font = nullptr;  // "tahoma", shared with the field's texts
  int32_t DisplayedScore = 0;
  TColor GainColour{0.0f, 1.0f, 0.0f, 1.0f};
  TColor LossColour{1.0f, 0.0f, 0.0f, 1.0f};
  float LivesAlpha = 1.0f;
  bool LivesFadingOut = true;
  bool TimeBlink = false;  // while set the time is hidden (last ten seconds only)
  // Ticks since the time last blinked: the game's own clock, so a replay blinks alike.
  int64_t BlinkTicks = 0;
  int32_t ShownPercent = 0;
  int32_t TargetPercent = 0;
};

// The time figure: minutes, ":" and two-digit seconds of timeLeft ticks (10,000 a second),
// e.g. 650,000 gives "1:05". Negative time shows as "0:00".
std::string FormatTimeLeft(int64_t timeLeft);
