// Where the game finds its data and keeps the player's files.
//
// Portable: the folder of the executable is writable and holds data/ (the build folder, or an
// unpacked copy of it). Settings, scores and log stay where they always were: data/default.cfg
// and data/user/top10.dat beside the executable, log.txt in the working folder.
//
// Installed: anything else (a package in /usr, a prefix the player cannot write). The data is
// found relative to the executable (<prefix>/share/bramblefold, the module under
// <prefix>/lib/.../bramblefold), and the player's files go to the XDG folders:
//   settings  $XDG_CONFIG_HOME/bramblefold/default.cfg  (copied from the shipped one at first start)
//   scores    $XDG_DATA_HOME/bramblefold/top10.dat
//   replays   $XDG_DATA_HOME/bramblefold/replays/
//   log       $XDG_STATE_HOME/bramblefold/log.txt
// Nothing is written into the installation or the working folder. Missing folders are made with
// mode 0700; a folder that cannot be made is reported (a UserFiles error line) and that file is not saved.
// The installed data folder holds data/ as the build folder does (the game's paths stay
// ProgramDir + "data/..."); nothing in it is written.
//
// All of it runs once, in main, before anything else reads a file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class TRunMode : uint8_t { Portable, Installed };

// The process-wide record of where the player's files are, filled by PrepareUserFiles.
struct TUserFiles {
  TRunMode Mode = TRunMode::Portable;
  std::string LogPath;        // empty: no log can be written
  std::string SettingsRead;   // read at start
  std::string SettingsWrite;  // written back at the end; empty: not saved
  std::string TopTenPath;     // read at start, written at shutdown
  std::string ReplaysDir;     // the games' journals: "last" and the top-10 rows' (ends in '/')
  // Lines for the log once it is open (folders that could not be made, a failed first copy).
  std::vector<std::string> Problems;
};
extern TUserFiles UserFiles;

// The folder holding modules/ (the display-mode chooser): ProgramDir unless the installed
// layout puts the module elsewhere.
std::string ModuleFolder();

// Called with ProgramDir still the executable's folder: when data/ is not beside the
// executable but in the installed place relative to it, ProgramDir and ModuleDir move there.
// True when the data was found beside the executable.
bool LocateProgramData();

// The variables an installed run reads; tests pass their own.
struct TUserEnvironment {
  std::string Home;
  std::string ConfigHome;  // XDG_CONFIG_HOME; empty or relative: Home/.config
  std::string DataHome;    // XDG_DATA_HOME; empty or relative: Home/.local/share
  std::string StateHome;   // XDG_STATE_HOME; empty or relative: Home/.local/state
  std::string WorkingDir;  // a relative settings file named on the command line is found here
};
TUserEnvironment ReadUserEnvironment();

// Portable when the executable's folder is writable and holds the data; installed otherwise.
TRunMode ChooseRunMode(const std::string& exeDir, bool dataBesideExe);

// Works out every path for the mode and, when installed, makes the folders and the first copy
// of the settings. settingsArg is a settings file named on the command line ("" when none).
TUserFiles PrepareUserFiles(TRunMode mode, const std::string& settingsArg, const TUserEnvironment& env);

// data/user/top10.dat beside the executable until PrepareUserFiles has chosen.
std::string TopTenFilePath();

// The folder of the games' journals beside the tables (data/user/replays/ portable,
// $XDG_DATA_HOME/bramblefold/replays/ installed), and making it (mode 0700) when a journal is
// first saved; false with the reason when it cannot be made.
std::string ReplaysFolder();
bool MakeReplaysFolder(std::string& reason);
