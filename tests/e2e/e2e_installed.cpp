// The game installed like a package: installed with `cmake --install` into a staged prefix
// (DESTDIR), made read-only and started from an unrelated folder with a fresh HOME and no XDG
// variables. A game is played to a top-ten name and a volume is changed; the settings, the
// table and the log must be in the player's XDG folders, and nothing may be written into the
// prefix or the working folder. Run as root, the game runs as an unprivileged user (setpriv),
// so the read-only prefix really is read-only to it. A second run checks the portable way:
// the build folder's copy keeps every file beside the executable, as always.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_screens_script.h"
#include "support/e2e_run.h"

namespace fs = std::filesystem;

namespace {

constexpr float kNewGame[] = {0, 8}, kOptions[] = {0, -3}, kExit[] = {0, -18}, kYes[] = {-7, 0};
constexpr float kDiffEasy[] = {0, 8};
constexpr float kGameOverBackToMenu[] = {-10, -35};

class Installed : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display: run under xvfb-run (./scripts/test.sh does)";
  }
};

// On the options screen the sound volume's slider is dragged to 40, then back to the menu.
void DragSoundVolumeTo40(TScreenScript& s) {
  s.Click(kOptions[0], kOptions[1]);
  s.Move(10, 5, 3).Command("down left", 2).Move(5.2f, 5, 2).Command("up left", 2);
  s.Key("escape");
}

// EASY with steps of 0.1 s: one strip captured, the time runs out, "Tester" takes first place;
// back in the menu the sound volume goes to 40, then the game is left by EXIT.
std::string GameWithAScoreAndAVolume(int& lastFrame) {
  TScreenScript s(25);
  s.Click(kNewGame[0], kNewGame[1]).Click(kDiffEasy[0], kDiffEasy[1]);
  s.Move(-45, -45);
  s.PressAt(91, 40, 25, "right");
  s.At(1060).Type("Tester");
  s.Key("return", 8);
  s.Click(kGameOverBackToMenu[0], kGameOverBackToMenu[1]);
  DragSoundVolumeTo40(s);
  s.Click(kExit[0], kExit[1]).Click(kYes[0], kYes[1]);
  lastFrame = s.Frame();
  return s.Text();
}

// Every file and folder below root with its size and change time, to see that nothing changed.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  std::map<std::string, std::string> out;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); ++it) {
    struct stat info {};
    if (::lstat(it->path().c_str(), &info) != 0) continue;
    out[it->path().string()] = std::to_string(info.st_size) + "/" + std::to_string(info.st_mtim.tv_sec) +
                               "." + std::to_string(info.st_mtim.tv_nsec) + "/" +
                               std::to_string(info.st_mode);
  }
  return out;
}

void SetWritable(const fs::path& root, bool writable) {
  std::error_code ec;
  const auto perms = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  const auto how = writable ? fs::perm_options::add : fs::perm_options::remove;
  fs::permissions(root, writable ? fs::perms::owner_write : perms, how, ec);
  for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); ++it) {
    if (!it->is_symlink()) fs::permissions(it->path(), writable ? fs::perms::owner_write : perms, how, ec);
  }
}

// Puts write permission back so the run's folder can be removed, however the test ended.
struct TWritableAgain {
  fs::path root;
  ~TWritableAgain() { SetWritable(root, true); }
};

unsigned Mode(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TEST_F(Installed, AnInstalledGameKeepsThePlayersFilesInTheXdgFoldersAndWritesNothingElse) {
  TE2ERun run;
  const fs::path root = run.Root();
  const fs::path stage = root / "stage";
  const fs::path home = root / "home";
  const fs::path work = root / "work";
  const fs::path runtime = root / "rt";

  // A staged install into /usr: the game must find everything relative to itself.
  const std::string install = "DESTDIR='" + stage.string() + "' '" + BF_CMAKE_COMMAND + "' --install '" +
                              BF_RUNTIME_DIR + "' --prefix /usr > '" + (root / "install.txt").string() +
                              "' 2>&1";
  ASSERT_EQ(std::system(install.c_str()), 0) << ReadAll(root / "install.txt");
  const fs::path game = stage / "usr/bin/bramblefold";
  ASSERT_TRUE(fs::exists(game));
  const TWritableAgain restore{stage};
  SetWritable(stage, false);

  TE2EOptions options;
  int lastFrame = 0;
  options.Script = GameWithAScoreAndAVolume(lastFrame);
  options.FixedStep = 1000;
  options.Frames = lastFrame + 100;
  options.TimeoutSeconds = 540;
  options.Program = game.string();
  options.WorkingDir = work.string();
  options.Unset = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"};
  options.Env = {{"HOME", home.string()}, {"XDG_RUNTIME_DIR", runtime.string()}};
  for (const fs::path& dir : {home, work, runtime}) fs::create_directories(dir);
  fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);

  // Root may write anywhere: the game then runs as nobody, who can read the prefix, the script
  // and the X server's cookie, and owns the home, the working folder and the runtime folder.
  if (::geteuid() == 0) {
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    ASSERT_TRUE(fs::exists("/usr/bin/setpriv"));
    options.Wrapper = {"/usr/bin/setpriv", "--reuid=" + std::to_string(nobody->pw_uid),
                       "--regid=" + std::to_string(nobody->pw_gid), "--clear-groups"};
    for (const fs::path& dir : {home, work, runtime})
      ASSERT_EQ(::chown(dir.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    if (const char* cookie = std::getenv("XAUTHORITY"); cookie && fs::exists(cookie)) {
      const fs::path copy = root / "xauthority";
      fs::copy_file(cookie, copy, fs::copy_options::overwrite_existing);
      fs::permissions(copy, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
      options.Env.emplace_back("XAUTHORITY", copy.string());
    }
  }
  const auto prefixBefore = Snapshot(stage);
  const TE2EResult result = run.Run(options);

  const fs::path settings = home / ".config/bramblefold/default.cfg";
  const fs::path table = home / ".local/share/bramblefold/top10.dat";
  const fs::path log = home / ".local/state/bramblefold/log.txt";
  const std::string logText = ReadAll(log);
  const std::vector<std::string> logLines = SplitLogLines(logText);
  ASSERT_TRUE(result.Ok()) << result.Describe()
                           << logText.substr(logText.size() > 3000 ? logText.size() - 3000 : 0);

  // The log is in the state folder and says where the other two are.
  EXPECT_TRUE(HasLogLinesInOrder(
      logLines, {"User files: settings " + settings.string() + ", top-10 table " + table.string(),
                 "Begin trace config file: " + settings.string(), "Begin program loop...",
                 "Terminate GENApplication..."}));
  // The settings were copied from the shipped file and got the new volume at the end.
  const std::string settingsText = ReadAll(settings);
  EXPECT_EQ(SettingValueIn(settingsText, "GENSoundsVolume"), "40") << settingsText;
  EXPECT_EQ(SettingValueIn(settingsText, "genWindowWidth"), "1024") << settingsText;
  const std::vector<std::string> top10 = Top10Lines(ReadAll(table));
  ASSERT_EQ(top10.size(), 6u);
  EXPECT_EQ(top10[0], "Tester|empty|empty|empty|empty|empty|empty|empty|empty|empty");
  for (const fs::path& folder : {settings.parent_path(), table.parent_path(), log.parent_path()}) {
    EXPECT_EQ(Mode(folder), 0700u) << folder;
  }

  // Nothing in the prefix changed and nothing was left in the working folder or home.
  EXPECT_EQ(Snapshot(stage), prefixBefore);
  EXPECT_TRUE(fs::is_empty(work)) << "the working folder got files";
  std::vector<std::string> homeFiles;
  for (const auto& entry : fs::recursive_directory_iterator(home)) {
    if (entry.is_regular_file()) homeFiles.push_back(fs::relative(entry.path(), home).string());
  }
  std::sort(homeFiles.begin(), homeFiles.end());
  // The game's journal lives beside the table: "last", the row's own and the row links.
  ASSERT_EQ(homeFiles.size(), 6u) << ::testing::PrintToString(homeFiles);
  EXPECT_EQ(homeFiles[0], ".config/bramblefold/default.cfg");
  EXPECT_EQ(homeFiles[1], ".local/share/bramblefold/replays/last");
  EXPECT_TRUE(homeFiles[2].starts_with(".local/share/bramblefold/replays/row-easy-")) << homeFiles[2];
  EXPECT_EQ(homeFiles[3], ".local/share/bramblefold/replays/rows.txt");
  EXPECT_EQ(homeFiles[4], ".local/share/bramblefold/top10.dat");
  EXPECT_EQ(homeFiles[5], ".local/state/bramblefold/log.txt");
  EXPECT_EQ(Mode(table.parent_path() / "replays"), 0700u);

  // "-cr" finds the installed chooser module and writes its answer into the player's settings.
  TE2EOptions chooser = options;
  chooser.Script.clear();
  chooser.Frames.reset();
  chooser.Args = {"-cr"};
  chooser.Env.emplace_back("BF_CRMODULE_ANSWER", "800x600x16:1");
  const TE2EResult chosen = run.Run(chooser);
  ASSERT_TRUE(chosen.Ok()) << chosen.Describe();
  EXPECT_EQ(FindLogLine(SplitLogLines(ReadAll(log)), "###"), -1) << ReadAll(log);
  EXPECT_EQ(SettingValueIn(ReadAll(settings), "genWindowWidth"), "800");
  EXPECT_EQ(SettingValueIn(ReadAll(settings), "GENSoundsVolume"), "40");
  EXPECT_EQ(Snapshot(stage), prefixBefore);
  EXPECT_TRUE(fs::is_empty(work));
}

TEST_F(Installed, TheBuildFoldersCopyStaysPortable) {
  TScreenScript s(25);
  DragSoundVolumeTo40(s);
  s.Click(kExit[0], kExit[1]).Click(kYes[0], kYes[1]);

  TE2ERun run;
  const fs::path home = fs::path(run.Root()) / "home";
  fs::create_directories(home);
  TE2EOptions options;
  options.Script = s.Text();
  options.FixedStep = 1000;
  options.Frames = s.Frame() + 100;
  options.WorkingDir = "work";
  options.Unset = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"};
  options.Env = {{"HOME", home.string()}};
  const TE2EResult result = run.Run(options);
  ASSERT_TRUE(result.Ok()) << result.Describe();

  // Settings and table beside the executable, the log in the working folder; home untouched.
  EXPECT_EQ(SettingValue(run, "GENSoundsVolume"), "40");
  EXPECT_EQ(ReadTop10(run).size(), 6u);
  EXPECT_NE(FindLogLine(result.LogLines, "Begin trace config file: " + run.Dir() + "/data/default.cfg"), -1)
      << result.Describe();
  EXPECT_EQ(FindLogLine(result.LogLines, "User files:"), -1);
  EXPECT_TRUE(fs::is_empty(home));
}
