#include "app/replay_option.h"

#include "engine/frame_hook.h"
#include "game/replay_player.h"
#include "screens/mainmenu_scene.h"

namespace {

std::string g_path;

// Waits at each frame's start until loading has made the main menu current.
void StartWhenTheMenuIsUp() {
  if (!MainMenuScene || CurrentScene != MainMenuScene) return;
  FrameStartHook = nullptr;
  WatchReplay(g_path, MainMenuScene);
}

}  // namespace

void PlayReplayAtStart(const std::string& path) {
  g_path = path;
  FrameStartHook = StartWhenTheMenuIsUp;
}
