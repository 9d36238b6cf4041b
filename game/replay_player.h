// Watching a game again: a journal file played on the game screen, exactly as it was played.
//
// The replay runs the game screen's own scene (the same field, balls, lines, sounds and
// picture) from a scene of its own: each of its updates installs the journal's frames as the
// frame input and runs the game screen's passes that frame had, as many frames as the speed and
// the recorded ticks allow. The player's own input only steers the replay: Space, P or a pad's
// Start pauses, the Right key, the d-pad's right or the right mouse button cycles 1x, 2x, 4x,
// 8x, Escape or a pad's B goes back. A replay never
// records a journal, enters a table or saves anything.
#pragma once

#include <cstdint>
#include <string>

#include "render/gen2DScene.h"

// Reads and checks the journal and starts it; a journal that cannot be played shows why
// ("THIS REPLAY CANNOT BE PLAYED") and the log gets its line. Either way the player comes back
// to backTo (or, when it is null, to the main menu) at the end.
void WatchReplay(const std::string& path, TGEN2DScene* backTo);
bool ReplayRunning();

// The real window lost the focus: a replay pauses itself (the recorded game is not touched).
void PauseReplay();

// The game screen's build and release make and drop the replay's scene.
void BuildReplayScene();
void FreeReplayScene();
extern TGEN2DScene* ReplayScene;

// The result of the last replay, for tests: frames played, whether it matched, and where not.
struct TReplayOutcome {
  bool Refused = false;
  bool Finished = false;
  bool Matches = false;
  uint32_t Frames = 0;
  uint32_t DiffersAt = 0;
};
const TReplayOutcome& LastReplayOutcome();
