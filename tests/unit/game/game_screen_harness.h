// The whole game screen (info window, field, its panels, particles) on a scene of its own, driven frame by
// frame as the main loop drives it: keys, mouse, update, draw into a recording backend. Its games
// are journaled as the game screen's are. Fresh
// GameState and top-10 tables, a pinned seed, recorded sounds; everything is put back when it
// goes. The scripted replay and the random-play bot play their games on it.
#pragma once

#include <cstdint>

#include "game/game_scene.h"
#include "game/gameover_panel.h"
#include "game/infowin.h"
#include "game/particles.h"
#include "game/pause_menu.h"
#include "game/replay_journal.h"
#include "game_globals.h"
#include "render/genRecordingBackend.h"
#include "support/frame_input.h"
#include "support/sound_fixture.h"

class TGameScreenHarness {
  // Set before the screen's objects are made (the field sizes images by AspectRatio) and put
  // back after they are gone.
  struct Globals {
    explicit Globals(uint32_t seed) { ResetGameGlobals(seed); }
    ~Globals() { RestoreGameGlobals(); }
  };

 public:
  explicit TGameScreenHarness(uint32_t seed) : globals_(seed), backend_(/*keepCalls=*/false) {
    SetDrawBackend(&backend_);
    field.InfoWindow = &info;
    scene_.AddObject(&journalHead);
    scene_.AddObject(&info);
    scene_.AddObject(&aspectFeed);
    scene_.AddObject(&field);
    field.PauseMenu = &pause;
    field.GameOverScreen = &gameOver;
    scene_.AddObject(&pause);
    scene_.AddObject(&gameOver);
    scene_.AddObject(&journalTail);
    savedParticles_ = GameParticles;
    GameParticles = &particles;
  }

  ~TGameScreenHarness() {
    // A game still journaled ends with its screen, as the game screen's release ends it.
    JournalEndGame(field, /*finished=*/false);
    GameParticles = savedParticles_;
    SetDrawBackend(nullptr);
  }

  TGameScreenHarness(const TGameScreenHarness&) = delete;
  TGameScreenHarness& operator=(const TGameScreenHarness&) = delete;

  // One frame of elapsed ticks with the frame's input record as the test left it (pointer,
  // held buttons, keys); the keys belong to this frame only.
  void Frame(uint32_t elapsed) {
    scene_.DispatchKeys();
    scene_.DispatchMouse();
    scene_.UpdateObjects(elapsed);
    scene_.DrawObjects();
    ClearFrameKeys();
  }

  // The scene a replay drives.
  TGEN2DScene& Scene() { return scene_; }

 private:
  Globals globals_;

 public:
  TSoundFixture sounds;

 private:
  TRecordingBackend backend_;
  TGEN2DScene scene_;

 public:
  TInfoWin info;
  TField field;
  TAspectFeed aspectFeed{field};
  TPauseMenu pause{field};
  TGameOverPanel gameOver{field};
  TJournalHead journalHead{field};
  TJournalTail journalTail{field};
  TParticleSystem particles{&scene_};

 private:
  TParticleSystem* savedParticles_ = nullptr;
};
