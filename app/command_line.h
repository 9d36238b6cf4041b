// The informational options of the command line, answered before anything is opened or
// written: --help lists every argument, --version prints the version. Every other "--" option
// is a harness flag (app/harness.h) or an error.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

// The text --help prints.
std::string HelpText();
// The text --version prints ("bramblefold 1.0").
std::string VersionText();

// When args (args[0] is the program) hold --help or --version, prints its text to out and
// gives the exit code (0); nullopt otherwise.
std::optional<int> AnswerInfoOption(const std::vector<std::string>& args, std::FILE* out);

// Takes "--replay FILE" out of args (so it never names a settings file), putting FILE in path.
// False with the reason in error when FILE is missing or the option is given twice.
bool TakeReplayOption(std::vector<std::string>& args, std::string& path, std::string& error);
