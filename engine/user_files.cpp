#include "engine/user_files.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/genSafeSave.h"
#include "engine/genUtils.h"

// The installed layout, relative to the executable's folder, as the build's install rules
// place it (no absolute path, so a staged or moved prefix works the same).
#ifndef BF_DATA_FROM_BIN
#define BF_DATA_FROM_BIN "../share/bramblefold"
#endif
#ifndef BF_MODULE_FROM_BIN
#define BF_MODULE_FROM_BIN "../lib/bramblefold"
#endif

namespace fs = std::filesystem;

TUserFiles UserFiles;

namespace {

std::string ModuleDir;  // empty: ProgramDir

constexpr const char* kAppFolder = "bramblefold";
// Where a user without a home folder has one, by the system's own convention.
constexpr const char* kNoHome = "/nonexistent";

// A folder path with exactly one trailing slash, "." and ".." resolved.
std::string FolderPath(const std::string& path) {
  return WithTrailingSlash(fs::path(path).lexically_normal().string());
}

// XDG: a value that is empty or not absolute is ignored and the default under home used.
std::string XdgBase(const std::string& value, const std::string& home, const char* fallback) {
  if (!value.empty() && value.front() == '/') return value;
  return (home.empty() ? std::string(kNoHome) : home) + "/" + fallback;
}

// Makes the folder and every missing parent with mode 0700; the reason when it cannot.
bool MakeFolder(const std::string& folder, std::string& reason) {
  std::string partial;
  for (const auto& part : fs::path(folder).lexically_normal()) {
    partial = (fs::path(partial) / part).string();
    if (part == "/" || part.empty()) continue;
    struct stat info {};
    if (::stat(partial.c_str(), &info) == 0) {
      if (S_ISDIR(info.st_mode)) continue;
      reason = partial + " is not a folder";
      return false;
    }
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
      reason = std::strerror(errno);
      return false;
    }
  }
  return true;
}

// Copies the shipped file through the game's one safe writer: the copy gets fresh permissions
// (the shipped one may be read-only), and a crash never leaves half a settings file behind.
bool CopyShipped(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  if (!in) return false;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return SaveFileSafely(to, text);
}

// The player's folder for one kind of file under an XDG base, made when missing; false (and a
// problem line) when it cannot be made.
bool UserFolder(const std::string& folder, const char* what, TUserFiles& files) {
  std::string reason;
  if (MakeFolder(folder, reason)) return true;
  files.Problems.push_back("can not create folder " + folder + " (" + reason + "), the " + what +
                           " will not be saved");
  return false;
}

std::string AppFolder(const std::string& base) {
  return FolderPath(base + "/" + kAppFolder);
}

}  // namespace

bool LocateProgramData() {
  const std::string exeDir = ProgramDir;
  ModuleDir.clear();
  std::error_code ec;
  if (fs::exists(exeDir + "data/texs.cfg", ec)) return true;
  const std::string installed = FolderPath(exeDir + BF_DATA_FROM_BIN);
  if (fs::exists(installed + "data/texs.cfg", ec)) {
    ProgramDir = installed;
    ModuleDir = FolderPath(exeDir + BF_MODULE_FROM_BIN);
  }
  return false;
}

TUserEnvironment ReadUserEnvironment() {
  auto variable = [](const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
  };
  TUserEnvironment env;
  env.Home = variable("HOME");
  if (env.Home.empty()) {
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) env.Home = entry->pw_dir;
  }
  env.ConfigHome = variable("XDG_CONFIG_HOME");
  env.DataHome = variable("XDG_DATA_HOME");
  env.StateHome = variable("XDG_STATE_HOME");
  std::error_code ec;
  env.WorkingDir = fs::current_path(ec).string();
  return env;
}

TRunMode ChooseRunMode(const std::string& exeDir, bool dataBesideExe) {
  // An installed tree is never written into, even by a user (root) who could.
  if (!dataBesideExe) return TRunMode::Installed;
  return ::access(exeDir.empty() ? "." : exeDir.c_str(), W_OK) == 0 ? TRunMode::Portable
                                                                    : TRunMode::Installed;
}

TUserFiles PrepareUserFiles(TRunMode mode, const std::string& settingsArg, const TUserEnvironment& env) {
  TUserFiles files;
  files.Mode = mode;
  const std::string named = NativePath(settingsArg);
  if (mode == TRunMode::Portable) {
    files.LogPath = "log.txt";
    files.SettingsRead = named.empty() ? ProgramDir + "data/default.cfg" : ProgramDir + named;
    files.SettingsWrite = files.SettingsRead;
    files.TopTenPath = ProgramDir + "data/user/top10.dat";
    files.ReplaysDir = ProgramDir + "data/user/replays/";
    return files;
  }

  const std::string stateDir = AppFolder(XdgBase(env.StateHome, env.Home, ".local/state"));
  if (UserFolder(stateDir, "log", files)) files.LogPath = stateDir + "log.txt";

  const std::string shipped = ProgramDir + "data/default.cfg";
  if (!named.empty()) {
    // A file the player names is theirs, found like any command's file argument.
    files.SettingsRead = named.front() == '/' ? named : FolderPath(env.WorkingDir) + named;
    files.SettingsWrite = files.SettingsRead;
  } else {
    const std::string configDir = AppFolder(XdgBase(env.ConfigHome, env.Home, ".config"));
    files.SettingsRead = shipped;
    if (UserFolder(configDir, "settings", files)) {
      const std::string own = configDir + "default.cfg";
      std::error_code ec;
      if (fs::exists(own, ec) || CopyShipped(shipped, own)) {
        files.SettingsRead = own;
      } else {
        files.Problems.push_back("can not copy " + shipped + " to " + own +
                                 ", the settings will not be saved");
      }
      files.SettingsWrite = own;  // the save writes nothing when the file is missing
    }
  }

  // Without its folder the table is still read and written there: both fail with the top-10
  // file's own log lines, and nothing lands anywhere else.
  const std::string dataDir = AppFolder(XdgBase(env.DataHome, env.Home, ".local/share"));
  UserFolder(dataDir, "top-10 table", files);
  files.TopTenPath = dataDir + "top10.dat";
  files.ReplaysDir = dataDir + "replays/";
  return files;
}

std::string ModuleFolder() {
  return ModuleDir.empty() ? ProgramDir : ModuleDir;
}

std::string TopTenFilePath() {
  return UserFiles.TopTenPath.empty() ? ProgramDir + "data/user/top10.dat" : UserFiles.TopTenPath;
}

std::string ReplaysFolder() {
  return UserFiles.ReplaysDir.empty() ? ProgramDir + "data/user/replays/" : UserFiles.ReplaysDir;
}

bool MakeReplaysFolder(std::string& reason) {
  return MakeFolder(ReplaysFolder(), reason);
}
