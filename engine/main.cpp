// Process start and end: the log first, then the settings file, then the entry routine; at
// the end the settings file is written back and the log closed, whichever way the run ended.
#include <malloc.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/genSettings.h"
#include "engine/genUtils.h"
#include "engine/harness.h"
#include "engine/project.h"

int main(int argc, char** argv) {
  // Every round decodes a picture of several megabytes. With glibc's sliding threshold such
  // buffers soon come from the heap, and the holes they leave between smaller blocks are never
  // given back: resident memory grew by about a third over half an hour of play. A fixed
  // threshold keeps them in mappings of their own, returned to the system when freed.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  LogOpen("log.txt");
  InitProgramDir(argc > 0 ? argv[0] : nullptr);

  // Harness flags may stand anywhere; they are taken out before the first argument is looked
  // at, so they never name a settings file or hide "-cr".
  std::vector<std::string> args(argv, argv + argc);
  THarnessOptions harness;
  std::string problem;
  if (!ParseHarnessFlags(args, harness, problem)) {
    LogLine("Harness: " + problem);
    std::fprintf(stderr, "bramblefold: %s\n", problem.c_str());
    LogClose();
    return 2;
  }
  InstallHarness(harness);

  std::vector<char*> plain;
  for (std::string& arg : args) plain.push_back(arg.data());
  const std::string settingsPath = ChooseSettingsPath(static_cast<int>(plain.size()), plain.data());
  SettingsStartStep(settingsPath);
  // Floating-point exceptions stay masked, as they are at process start on this system: a
  // division by zero gives an infinity, never a signal.

  RunEntryRoutine(args);

  SaveSettingsFile(settingsPath);
  LogClose();
  return 0;
}
