// The state of a game as one number: what a journal stores at its checks and at its end, and
// what a replay compares against them. Everything that decides how the game goes on is in it
// (GameState, the field's pieces and latches, the info window's figures); nothing drawn only
// for the eye is.
#pragma once

#include <cstdint>

class TField;

uint32_t GameStateHash(const TField& field);
