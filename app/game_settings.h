// The game-level steps of the main routine: reading the game settings at start-up, the game
// start (sound, music list, GL state, loading screen) and the game-settings shutdown.
#pragma once

struct TGENWindow;

// Start-up, first thing of the main routine (the settings file is read): high scores, volumes
// (low 8 bits, at most 100), music and picture directories.
void LoadGameSettings();
// Start-up, once the window and the input device exist: InitSound, ScanMusicDirectory,
// SetInitialState of the renderer, BuildLoadingScreen. Always succeeds.
bool GameStart();
// Shutdown, once the frame loop has ended and the input device is released: save the high
// scores, free the screens, put GenSoundsVolume and GenMusicVolume into the settings store,
// reset the display mode.
void GameSettingsShutdown();
// Puts the two volumes into the settings store, for the save at exit (the shutdown above, or
// the save when the display is lost, which must not free any GL object).
void StoreVolumeSettings();
