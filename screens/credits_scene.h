// The credits: who made the game under role headings, two logos and a copyright line. Three of
// the names are garbled every 7 s on this screen and step back to their true text, one
// character code per update.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "render/gen2DScene.h"

extern TGEN2DScene* CreditsScene;

// One animated name: its true text and the text on screen (always of the same length).
struct TScrambledName {
  std::string Target;
  std::string Shown;
  bool Whole() const { return Shown == Target; }
};
// Pairs 1 and 2 are the programming names (green while garbled), pair 3 the sound-and-music
// name (always white).
extern std::array<TScrambledName, 3> NameScramble;

// One update's step back: every garbled character code moves one closer to its true code
// (compared as unsigned bytes).
void StepBackName(TScrambledName& name);
// Garbles a whole name: each character is replaced, with probability 1/3, by a code from 0 to
// 254. A name still stepping back is left alone.
void GarbleName(TScrambledName& name);

// Loading screen, once: builds the credits into CreditsScene (not made current).
void BuildCreditsScene();
