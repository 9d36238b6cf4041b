#include "game/infowin.h"

#include <cstdlib>
#include <iterator>

#include "engine/genUtils.h"
#include "game/game_state.h"
#include "render/genTextures.h"

namespace {

struct TPanelDef {
  const char* Texture;
  float X, Y, Width, Height;
};

// Scene units. Each figure's panel: body, header strip, label on the strip.
constexpr TPanelDef kPanels[] = {
    {"mbody", -37.5f, 32.6f, 22.5f, 15.0f},   {"mbg", -37.5f, 41.6f, 22.5f, 5.0f},
    {"points", -37.5f, 41.6f, 10.166f, 2.7f}, {"mbody", -37.5f, 15.6f, 22.5f, 15.0f},
    {"mbg", -37.5f, 25.6f, 22.5f, 5.0f},      {"round", -37.5f, 25.6f, 9.798f, 2.7f},
    {"mbody", -37.5f, -0.4f, 22.5f, 15.0f},   {"mbg", -37.5f, 9.6f, 22.5f, 5.0f},
    {"lives", -37.5f, 9.6f, 7.383f, 2.7f},    {"mbody", -37.5f, -14.0f, 22.5f, 15.0f},
    {"mbg", -37.5f, -6.4f, 22.5f, 5.0f},      {"time", -37.5f, -6.4f, 7.383f, 2.7f},
    {"mbody", -37.5f, -34.0f, 22.5f, 21.0f},  {"mbg", -37.5f, -22.6f, 22.5f, 5.0f},
    {"fill", -37.5f, -22.6f, 7.383f, 2.7f},
};

constexpr int32_t kScoreStep = 20;        // points the shown score moves per frame
constexpr int64_t kBlinkPeriod = 2000;    // ticks between time blinks
constexpr int64_t kWarningTime = 100000;  // ticks left below which the time turns red
constexpr float kLivesPulseTicks = 5000.0f;
constexpr TColor kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Right-aligned figures: the text's left edge moves 7.4 font units left per character.
float RightAligned(float x, const std::string& text) {
  return x - 7.4f * static_cast<float>(text.size());
}

}  // namespace

std::string FormatTimeLeft(int64_t timeLeft) {
  const int64_t seconds = timeLeft > 0 ? timeLeft / 10000 : 0;
  const int64_t s = seconds % 60;
  return std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

TInfoWin::TInfoWin() {
  Panels.reserve(std::size(kPanels));
  for (const auto& p : kPanels) {
    Panels.push_back(std::make_unique<TStaticImage>(FindTexture(p.Texture), p.X, p.Y, p.Width, p.Height));
  }
  Font = FindFont("tahoma");
  if (Font) Font->Color = GameState.TextColour;
}

void TInfoWin::NewGame() {
  DisplayedScore = 0;
  LivesAlpha = 1.0f;
  LivesFadingOut = true;
  TimeBlink = false;
  BlinkTicks = 0;
  ShownPercent = 0;
  TargetPercent = 0;
}

TInfoWin::~TInfoWin() = default;

void TInfoWin::Update(uint32_t elapsed) {
  BlinkTicks += elapsed;
  if (GameState.GetReady) {
    DisplayedScore = 0;
    GameState.Round = 1;
    GameState.TimeLeft = 0;
    ShownPercent = 0;
    return;
  }

  // Per frame, not per time: a big gain takes visibly longer to count than a small one.
  if (DisplayedScore != GameState.Score) {
    DisplayedScore += DisplayedScore < GameState.Score ? kScoreStep : -kScoreStep;
    if (std::llabs(static_cast<int64_t>(GameState.Score) - DisplayedScore) < kScoreStep) {
      DisplayedScore = GameState.Score;
    }
  }

  TargetPercent =
      GameState.FrozenPercent >= 0 ? GameState.FrozenPercent : PercentOfField(GameState.RegionArea);
  if (TargetPercent == 0) {
    ShownPercent = 0;
  } else if (TargetPercent > ShownPercent) {
    ++ShownPercent;
  } else if (TargetPercent < ShownPercent) {
    // Counting up past the target would never meet it again; count down to it instead.
    --ShownPercent;
  }

  if (BlinkTicks > kBlinkPeriod && GameState.TimeLeft < kWarningTime) {
    TimeBlink = !TimeBlink;
    BlinkTicks = 0;
  }

  if (GameState.Lives == 1) {
    const float step = static_cast<float>(elapsed) / kLivesPulseTicks;
    LivesAlpha += LivesFadingOut ? -step : step;
    // The direction follows the bound that was crossed, so a shorter frame right after a
    // turn cannot flip it back and keep the figure stuck outside 0..1.
    if (LivesAlpha > 1.0f) LivesFadingOut = true;
    if (LivesAlpha < 0.0f) LivesFadingOut = false;
  } else {
    LivesAlpha = 1.0f;
  }
}

void TInfoWin::Draw() {
  TGENBase2DSceneObject::Draw();
  for (const auto& panel : Panels) panel->Draw();
  if (!Font) return;

  const TColor& normal = GameState.TextColour;
  auto print = [&](const std::string& text, float x, float y, const TColor& colour) {
    Font->Color = colour;
    PrintText(Font, text, x, y);
    Font->Color = normal;
  };

  const std::string score = IntToText(DisplayedScore);
  const TColor& scoreColour = DisplayedScore < GameState.Score   ? GainColour
                              : DisplayedScore > GameState.Score ? LossColour
                                                                 : normal;
  print(score, RightAligned(-188, score), 193, scoreColour);

  const std::string round = IntToText(GameState.Round);
  print(round, RightAligned(-188, round), 113, normal);

  TColor livesColour = normal;
  if (GameState.Lives == 1) livesColour = {LossColour.r, LossColour.g, LossColour.b, LivesAlpha};
  print(IntToText(GameState.Lives), -195.4f, 31, livesColour);

  if (!TimeBlink || GameState.GameOver) {
    print(FormatTimeLeft(GameState.TimeLeft), -210.5f, -50,
          GameState.TimeLeft < kWarningTime ? LossColour : normal);
  }

  const std::string percent = IntToText(ShownPercent) + "%";
  const bool gaining = TargetPercent > ShownPercent || TargetPercent >= GameState.WinPercent;
  print(percent, RightAligned(-188, percent), -132, gaining ? GainColour : normal);

  // The small captions keep their places in the scene (centred at x -37, at y -32 and 34) at a
  // scale that leaves them at least 9 pixels tall on a 1280x800 screen.
  constexpr float kSmallScale = 0.6f;
  constexpr float kToFont = 1.0f / (0.2f * kSmallScale);
  GfxPushMatrix();
  GfxScale(kSmallScale, kSmallScale);
  const std::string goal = IntToText(GameState.WinPercent) + "% FOR WIN";
  print(goal, RightAligned(-37.0f * kToFont, goal), -32.0f * kToFont, kWhite);
  if (TargetPercent >= GameState.WinPercent) {
    const std::string bonus = "TIME BONUS";
    print(bonus, RightAligned(-37.0f * kToFont, bonus), 34.0f * kToFont, kWhite);
  }
  GfxPopMatrix();
}
