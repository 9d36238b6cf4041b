// What is saved the moment a game's result is in: the game's journal, then the table.
#pragma once

// OnResultEntered: a name went into a table (difficulty 1..3, place 0..9). The journal is saved
// first and linked to its row, then the tables through the safe writer, then the journals of
// rows that fell out go. A crash, a kill or a lost display after this keeps both.
void SaveResultAndJournal(int difficulty, int place);
// OnJournalEnded: the game that ended or was left is kept as "last".
void SaveLastGameJournal();
