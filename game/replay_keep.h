// The journals kept on disk, in the replays folder beside the tables (engine/user_files.h):
//   last              the last game played, ended or left, always;
//   row-*.bfj         the game of a top-10 row;
//   rows.txt          which row has which journal: per line the difficulty, the row's score, the
//                     file and the row's name. A row finds its journal by difficulty, name and
//                     score, never by position, so the link survives the row moving down, and a
//                     table changed by another build (top10.dat keeps its format) at worst loses
//                     a mark. A journal whose row has fallen out of its table is deleted.
#pragma once

#include <string>

// The game that just ended or was left, as "last". False (and the log says why) when it could
// not be saved.
bool SaveLastJournalFile();
// A name went into a table at place (difficulty 1..3): the last game's journal, named, is saved
// as that row's and linked to it. To be called before the table itself is saved.
bool KeepRowJournal(int difficulty, int place);
// After the table is saved: links (and files) of rows no longer in their table go.
void DropUnlinkedJournals();
// The journal of a row (difficulty index 0..2, row 0..9), or "" when it has none.
std::string RowJournalPath(int difficultyIndex, int row);
// Forget the links read so far (tests, and a table read anew).
void ForgetRowLinks();
