#include "app/window_input.h"

#include <filesystem>

#include "engine/genTimer.h"
#include "engine/genUtils.h"
#include "engine/user_files.h"
#include "game/field_geometry.h"
#include "game/game_scene.h"
#include "platform/platform_input.h"
#include "render/gen2DScene.h"

static_assert(kNavUp == static_cast<uint32_t>(TNavKey::Up) &&
              kNavShift == static_cast<uint32_t>(TNavKey::Shift));
static_assert(kPadButtonCount == static_cast<uint32_t>(TPadButton::Count));
static_assert(kPadAxisCount == static_cast<uint32_t>(TPadAxis::Count));
static_assert(kPadKindOther == static_cast<uint32_t>(TPadKind::Other));

namespace {

// A pointer exactly on a wall is not over the field (its test is open), so the pointer stops
// this far inside.
constexpr float kInsideWall = 0.05f;

}  // namespace

bool RouteInputMessage(const TWindowMessage& message, TInputCollector& input) {
  switch (message.Message) {
    case kMsgKeyDown:
    case kMsgKeyUp:
      if (message.WParam < static_cast<uint32_t>(TNavKey::Count))
        input.Key(static_cast<TNavKey>(message.WParam), message.Message == kMsgKeyDown);
      return true;
    case kMsgPadAdded:
      input.PadConnected(
          static_cast<TPadKind>(message.WParam <= kPadKindOther ? message.WParam : kPadKindOther));
      return true;
    case kMsgPadRemoved:
      input.PadRemoved();
      return true;
    case kMsgPadButton:
      if (message.WParam < kPadButtonCount)
        input.PadButtonChanged(static_cast<TPadButton>(message.WParam), message.X != 0);
      return true;
    case kMsgPadAxis:
      if (message.WParam < kPadAxisCount) {
        const float value = static_cast<float>(message.X) / (message.X < 0 ? 32768.0f : 32767.0f);
        input.PadAxisMoved(static_cast<TPadAxis>(message.WParam), value);
      }
      return true;
    default:
      return false;
  }
}

std::string GameControllerMappingFile() {
  if (UserFiles.Mode == TRunMode::Installed && !UserFiles.SettingsRead.empty()) {
    const std::string folder = std::filesystem::path(UserFiles.SettingsRead).parent_path().string();
    return folder + "/gamecontrollerdb.txt";
  }
  return ProgramDir + "data/gamecontrollerdb.txt";
}

TPointerArea PointerAreaNow() {
  const bool roundRuns = CurrentScene && CurrentScene == GameScene && GameState.Playing &&
                         !GameState.GameOver && !GameState.GetReady;
  if (!roundRuns) return TPointerArea{};
  return {kFieldLeft + kFieldShift + kInsideWall, kFieldRight + kFieldShift - kInsideWall,
          kFieldBottom + kInsideWall, kFieldTop - kInsideWall};
}

void AdvanceInput(TInputCollector& input) {
  // Under the harness's fixed step this clock is the virtual one, so a scripted run moves the
  // pointer the same way every time; the result goes into the record either way.
  static TGENTimer clock(TTimerTrace::Quiet);
  static bool started = false;
  if (!started) {
    clock.Restart();
    started = true;
  }
  const int64_t elapsed = clock.Measure();
  clock.Restart();
  // A long stall (a dragged window, a debugger) must not throw the pointer across the field.
  const auto ticks = static_cast<uint32_t>(elapsed < 0 ? 0 : elapsed > 1000 ? 1000 : elapsed);
  input.Advance(ticks, PointerAreaNow());
}
