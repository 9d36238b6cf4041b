/*
 * Answers the informational options and takes the replay option out of the argument list before
 * the rest of the command line is read. AnswerInfoOption looks at every argument after the program
 * name and prints the matching text. TakeReplayOption rebuilds the list without "--replay FILE",
 * so later parsing sees neither word.
 */
#include "app/command_line.h"

#include "engine/game_version.h"

std::string HelpText() {
  return "Usage: bramblefold [-cr | SETTINGS-FILE] [HARNESS FLAGS]\n"
         "\n"
         "  -cr             choose the window size, colour depth and full screen, then end\n"
         "  SETTINGS-FILE   read and write back this settings file instead of the default one\n"
         "                  (a first argument not starting with '-')\n"
         "  --help          show this help and end\n"
         "  --version       show the version and end\n"
         "  --replay FILE   watch the game journaled in FILE, then go on to the main menu\n"
         "\n"
         "Test harness flags (scripted, repeatable runs):\n"
         "  --script FILE       replay the window messages in FILE (\"FRAME COMMAND ARGS\" lines)\n"
         "  --fixed-step TICKS  every frame lasts TICKS of 0.1 ms\n"
         "  --seed N            seed the random generator with N\n"
         "  --frames N          end the run after N frames\n"
         "\n"
         "In the game, Alt+Enter or F11 switches between the window and full screen.\n";
}

std::string VersionText() {
  return std::string("bramblefold ") + kGameVersion + "\n";
}

std::optional<int> AnswerInfoOption(const std::vector<std::string>& args, std::FILE* out) {
  for (size_t i = 1; i < args.size(); ++i) {
    // The first of the two wins: "--version --help" prints only the version.
    if (args[i] == "--help" || args[i] == "--version") {
      const std::string text = args[i] == "--help" ? HelpText() : VersionText();
      std::fputs(text.c_str(), out);
      return 0;
    }
  }
  return std::nullopt;
}

bool TakeReplayOption(std::vector<std::string>& args, std::string& path, std::string& error) {
  std::vector<std::string> kept;
  bool found = false;
  for (size_t i = 0; i < args.size(); ++i) {
    // args[0] is kept even when it reads --replay. Every other word is copied unless it is the
    // option itself, whose value the ++i below skips.
    if (i == 0 || args[i] != "--replay") {
      kept.push_back(args[i]);
      continue;
    }
    // A second --replay is refused before its value is read, and an empty value counts as missing.
    // On failure args is left as it was, because the assignment comes last.
    if (found || i + 1 >= args.size() || args[i + 1].empty()) {
      error = found ? "--replay is given twice" : "--replay needs a journal file";
      return false;
    }
    found = true;
    path = args[++i];
  }
  args = std::move(kept);
  return true;
}
