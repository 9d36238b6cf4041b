/*
 * Records a result in order: journal linked to its row, then tables, then orphaned journals
 * dropped.
 */
#include "app/result_save.h"

#include "game/highscores.h"
#include "game/replay_keep.h"

void SaveResultAndJournal(int difficulty, int place) {
  KeepRowJournal(difficulty, place);
  SaveHighScores();
  DropUnlinkedJournals();
}

void SaveLastGameJournal() {
  SaveLastJournalFile();
}
