#include "app/game_settings.h"

#include <algorithm>

#include "app/genWindow.h"
#include "app/result_save.h"
#include "engine/gameValues.h"
#include "engine/genSettings.h"
#include "engine/genUtils.h"
#include "game/game_scene.h"
#include "game/highscores.h"
#include "game/replay_journal.h"
#include "game/result_entry.h"
#include "render/genGLRender.h"
#include "screens/loading_scene.h"
#include "screens/screen_common.h"
#include "sound/genSounds.h"

namespace {

// Only the low 8 bits count (300 in the file gives 44), and what is left above 100 is 100:
// the options bar ends at 100, and a louder value would draw it past its frame.
uint8_t VolumeSetting(const char* key) {
  return static_cast<uint8_t>(std::min(GetSettingInt(key, 100) & 0xFF, 100));
}

}  // namespace

void LoadGameSettings() {
  LoadHighScores();
  SoundVolume = VolumeSetting("GENSoundsVolume");
  MusicVolume = VolumeSetting("GENMusicVolume");
  // A directory from the file is taken as written (relative paths are relative to the working
  // directory); only the slashes are made the program's own.
  MusicDirectory = NativePath(GetSettingString("genMusicDir", ProgramDir + "data/music/"));
  // Picture paths are built by appending file names, so the directory always ends in a slash.
  PictureDirectory =
      WithTrailingSlash(NativePath(GetSettingString("genPicDir", ProgramDir + "data/images/")));
}

namespace {

// The window lost activation (or was minimised): a running round pauses, so the player comes
// back to the pause menu rather than to a round that ran on unseen.
void PauseGameOnDeactivation() {
  if (GameField) GameField->PauseForDeactivation();
}

}  // namespace

bool GameStart() {
  InitSound();
  ScanMusicDirectory(MusicDirectory);
  if (TGEN2DRender* render = MainRender()) render->SetInitialState();
  OnDeactivate = PauseGameOnDeactivation;
  // A result is saved the moment its name is in (app/result_save.h); the save at shutdown stays.
  OnResultEntered = SaveResultAndJournal;
  OnJournalEnded = SaveLastGameJournal;
  BuildLoadingScreen();
  return true;
}

void StoreVolumeSettings() {
  PutSetting(MakeIntegerSetting("GenSoundsVolume", SoundVolume));
  PutSetting(MakeIntegerSetting("GenMusicVolume", MusicVolume));
}

void GameSettingsShutdown() {
  SaveHighScores();
  OnDeactivate = nullptr;
  OnResultEntered = nullptr;
  FreeScreens();
  // A game still under way is ended as left, and kept as "last", as the game screen goes.
  FreeGameScene();
  OnJournalEnded = nullptr;
  StoreVolumeSettings();
  // The display itself went back to the desktop mode at the first shutdown step (the platform
  // leaves full screen there); nothing is left to reset here.
}
