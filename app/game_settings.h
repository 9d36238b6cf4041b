// The game-level steps of the main routine: reading the game settings at start-up, the game
// start (sound, music list, GL state, loading screen) and the game-settings shutdown.
#pragma once

struct TGENWindow;

// Start-up step 2: high scores, volumes (low 8 bits, at most 100), music and picture
// directories.
void LoadGameSettings();
// Start-up step 8, after the input device exists: InitSound, ScanMusicDirectory,
// SetInitialState of the renderer, BuildLoadingScreen. Always succeeds.
bool GameStart();
// Shutdown step 3: save the high scores, free the screens, put GenSoundsVolume and
// GenMusicVolume into the settings store, reset the display mode.
void GameSettingsShutdown();
