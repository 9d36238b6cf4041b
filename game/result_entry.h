// The moment a finished game's name goes into its top-10 table.
#pragma once

// Called once the entered name is in HighScoreTables: the app saves what the player must not
// lose (the tables) at once, so that a crash, a kill or a lost display after this moment keeps
// the record. Null (tests): nothing is saved.
extern void (*OnResultEntered)(int difficulty, int place);
