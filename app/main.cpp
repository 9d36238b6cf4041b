// Process start and end: where the player's files live is settled first (engine/user_files.h),
// then the log is opened, then the settings file read, then the entry routine runs; at the end
// the settings file is written back and the log closed, whichever way the run ended, and the
// process ends without the libraries' exit handlers (PlatformEndProcess says why). A signal
// ends the run like the window's close box; a lost display saves what it can and ends it.
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_settings.h"
#include "app/harness.h"
#include "app/project.h"
#include "app/replay_option.h"
#include "engine/genSettings.h"
#include "engine/genUtils.h"
#include "engine/user_files.h"
#include "game/highscores.h"
#include "platform/platform.h"

namespace {

// The X server is gone: nothing can be drawn or read any more, but the tables and the
// settings (the volumes among them) are written as an ordinary exit writes them. The display
// is lost only once the window exists, so the tables and volumes have been read by then.
void SaveOnDisplayLoss() {
  LogError(TErrorCode::DisplayLost, "Display connection lost");
  SaveHighScores();
  StoreVolumeSettings();
  if (!UserFiles.SettingsWrite.empty()) SaveSettingsFile(UserFiles.SettingsWrite);
  LogClose();
}

}  // namespace

int main(int argc, char** argv) {
  PlatformTuneAllocator();
  // Before any thread starts, so that every thread shares the handlers.
  PlatformCatchTerminationSignals();
  std::vector<std::string> args(argv, argv + argc);
  if (const auto exitCode = AnswerInfoOption(args, stdout)) return *exitCode;

  InitProgramDir(argc > 0 ? argv[0] : nullptr);
  const std::string exeDir = ProgramDir;
  const bool dataBesideExe = LocateProgramData();

  // Harness flags may stand anywhere; they are taken out before the first argument is looked
  // at, so they never name a settings file or hide "-cr".
  THarnessOptions harness;
  std::string problem;
  std::string replayPath;
  const bool flagsOk =
      TakeReplayOption(args, replayPath, problem) && ParseHarnessFlags(args, harness, problem);

  const std::string settingsArg = args.size() > 1 && !args[1].empty() && args[1][0] != '-' ? args[1] : "";
  UserFiles = PrepareUserFiles(ChooseRunMode(exeDir, dataBesideExe), settingsArg, ReadUserEnvironment());
  if (!UserFiles.LogPath.empty()) LogOpen(UserFiles.LogPath);
  for (const std::string& line : UserFiles.Problems) {
    LogError(TErrorCode::UserFiles, line);
    if (!LogIsOpen()) std::fprintf(stderr, "bramblefold: %s\n", line.c_str());
  }
  if (UserFiles.Mode == TRunMode::Installed) {
    LogLine("User files: settings " + UserFiles.SettingsRead + ", top-10 table " + UserFiles.TopTenPath);
  }

  if (!flagsOk) {
    LogLine("Harness: " + problem);
    std::fprintf(stderr, "bramblefold: %s (see --help)\n", problem.c_str());
    LogClose();
    return 2;
  }
  InstallHarness(harness);
  if (!replayPath.empty()) PlayReplayAtStart(replayPath);

  SettingsStartStep(UserFiles.SettingsRead);
  // Floating-point exceptions stay masked, as they are at process start on this system: a
  // division by zero gives an infinity, never a signal.

  PlatformSetDisplayLostHandler(&SaveOnDisplayLoss);

  RunEntryRoutine(args);

  PlatformBoundShutdown(kShutdownBoundSeconds);
  // A run ended by a signal looks like one ended by its close box otherwise: this line tells
  // them apart (a test's time-out sends SIGTERM).
  if (const int signal = PlatformTerminationSignal()) LogLine("Ended by signal " + IntToText(signal));
  if (!UserFiles.SettingsWrite.empty()) SaveSettingsFile(UserFiles.SettingsWrite);
  LogClose();
  PlatformEndProcess(0);
}
