// The entry routine, run by main once the log is open and the settings are read.
#pragma once

#include <string>
#include <vector>

// One game per user: a second start asks the running game to come to the front and returns at
// once. Otherwise reseeds the random generator, then runs the display-mode chooser when the
// first argument is exactly "-cr", or else the main routine. args[0] is the program; harness
// flags are already removed.
void RunEntryRoutine(const std::vector<std::string>& args);
