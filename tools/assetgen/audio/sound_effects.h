// The game's sound effects, synthesised. Each function returns a finished mono signal at
// kEffectRate (peak near -3 dBFS, no DC); the caller writes it as data/sounds/<name>.wav.
#pragma once

#include <string>
#include <vector>

#include "audio/dsp.h"

namespace ag::audio {

inline constexpr int kEffectRate = 44100;

struct SoundEffect {
  std::string name;  // as data/sounds.cfg names it
  Buffer samples;
  bool loops = false;  // played looping: its end runs seamlessly into its start
};

// Menu and interface sounds (ui_sounds.cpp).
Buffer MakeHoverBlip();  // "bon": the cursor enters a button
Buffer MakeClick();      // "le": a button or key acts
Buffer MakeTestChime();  // "test": a neutral chime
Buffer MakeSpark();      // "dstart": a splitting line sparks into life
Buffer MakeHumLoop();    // "dgo": the growing line's electric hum, a seamless loop

// Sounds of play (game_sounds.cpp).
Buffer MakeBallExplosion();  // "bexp"
Buffer MakeBounce();         // "bo"
Buffer MakeLineBroken();     // "ob": a ball broke the line, a life is lost
Buffer MakeLineSet();        // "ladd": a line is finished
Buffer MakeRoundStart();     // "rgo"

// Jingles (jingles.cpp).
Buffer MakeCheer();     // "cheer": a top-three place
Buffer MakeRoundWon();  // "ma"

// Every effect in the order of data/sounds.cfg, finished (levels set, DC removed).
std::vector<SoundEffect> MakeAllSoundEffects();

// Shared finishing: DC removal, optional compression (squeeze > 1 lifts the body of a
// sound against its first transient), short fades against clicks, peak at -3 dBFS.
void Finish(Buffer& b, double fadeInSeconds = 0.0005, double fadeOutSeconds = 0.005, double squeeze = 1.0);
inline constexpr double kEffectPeakDb = -3.0;

}  // namespace ag::audio
