// Where the player's files go: beside the executable when it runs from its own writable folder,
// in the XDG folders when installed (made 0700, the shipped settings copied once, a folder
// that cannot be made reported and its file not saved); the command line's --help, --version
// and full-screen keys.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "app/command_line.h"
#include "app/desktop_fullscreen.h"
#include "app/harness.h"
#include "engine/genUtils.h"
#include "engine/user_files.h"
#include "engine_test_support.h"

using namespace enginetest;
namespace fs = std::filesystem;

namespace {

unsigned FolderMode(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return 0;
  return info.st_mode & 07777;
}

// An installed game under prefix/share/bramblefold with its shipped settings, and a home.
class InstalledFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_program_dir_ = ProgramDir;
    ProgramDir = tree_.Dir() + "share/bramblefold/";
    tree_.Write("share/bramblefold/data/default.cfg", "genTitle \"Shipped\"\r\n");
    env_.Home = tree_.File("home");
    env_.WorkingDir = tree_.File("work");
    fs::create_directories(env_.Home);
  }
  void TearDown() override { ProgramDir = saved_program_dir_; }

  TTempDir tree_;
  TUserEnvironment env_;
  std::string saved_program_dir_;
};

}  // namespace

TEST_F(InstalledFiles, EachFileGoesToItsXdgFolderOrTheDefaultUnderHome) {
  struct Case {
    const char* name;
    std::string config, data, state;                // XDG values given
    std::string wantSettings, wantTopTen, wantLog;  // relative to the temporary tree
  };
  const std::string root = tree_.Dir();
  const Case cases[] = {
      {"unset", "", "", "", "home/.config/bramblefold/default.cfg", "home/.local/share/bramblefold/top10.dat",
       "home/.local/state/bramblefold/log.txt"},
      {"set", root + "c", root + "d", root + "s", "c/bramblefold/default.cfg", "d/bramblefold/top10.dat",
       "s/bramblefold/log.txt"},
      // The XDG rules ignore a relative value.
      {"relative", "c", "d", "s", "home/.config/bramblefold/default.cfg",
       "home/.local/share/bramblefold/top10.dat", "home/.local/state/bramblefold/log.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(tree_.File("home"));
    fs::create_directories(env_.Home);
    env_.ConfigHome = c.config;
    env_.DataHome = c.data;
    env_.StateHome = c.state;
    const TUserFiles files = PrepareUserFiles(TRunMode::Installed, "", env_);
    EXPECT_TRUE(files.Problems.empty()) << files.Problems.front();
    EXPECT_EQ(files.SettingsRead, root + c.wantSettings);
    EXPECT_EQ(files.SettingsWrite, root + c.wantSettings);
    EXPECT_EQ(files.TopTenPath, root + c.wantTopTen);
    EXPECT_EQ(files.LogPath, root + c.wantLog);
    for (const std::string& file : {c.wantSettings, c.wantTopTen, c.wantLog}) {
      EXPECT_EQ(FolderMode(fs::path(root + file).parent_path()), 0700u) << file;
    }
    // The shipped settings are the first start's copy.
    EXPECT_EQ(tree_.Read(c.wantSettings), "genTitle \"Shipped\"\r\n");
  }
}

TEST_F(InstalledFiles, ThePlayersSettingsAreNeverReplacedByTheShippedOnes) {
  tree_.Write("home/.config/bramblefold/default.cfg", "GENMusicVolume 40\r\n");
  const TUserFiles files = PrepareUserFiles(TRunMode::Installed, "", env_);
  EXPECT_EQ(tree_.Read("home/.config/bramblefold/default.cfg"), "GENMusicVolume 40\r\n");
  EXPECT_EQ(files.SettingsRead, tree_.File("home/.config/bramblefold/default.cfg"));
}

TEST_F(InstalledFiles, AFolderThatCannotBeMadeIsReportedAndItsFileNotSaved) {
  // A plain file where the folders would go.
  tree_.Write("blocked", "");
  env_.ConfigHome = tree_.File("blocked");
  env_.DataHome = tree_.File("blocked");
  const TUserFiles files = PrepareUserFiles(TRunMode::Installed, "", env_);
  ASSERT_EQ(files.Problems.size(), 2u);
  EXPECT_NE(files.Problems[0].find("can not create folder " + tree_.File("blocked") + "/bramblefold/"),
            std::string::npos)
      << files.Problems[0];
  EXPECT_NE(files.Problems[0].find("the settings will not be saved"), std::string::npos);
  EXPECT_NE(files.Problems[1].find("the top-10 table will not be saved"), std::string::npos);
  // The shipped defaults are still read; nothing is written back.
  EXPECT_EQ(files.SettingsRead, ProgramDir + "data/default.cfg");
  EXPECT_TRUE(files.SettingsWrite.empty());
  // The table's path stays inside the folder that is missing, so its save fails there.
  EXPECT_EQ(files.TopTenPath, tree_.File("blocked") + "/bramblefold/top10.dat");
  // The log's folder was fine.
  EXPECT_EQ(files.LogPath, tree_.File("home/.local/state/bramblefold/log.txt"));
}

TEST_F(InstalledFiles, ASettingsFileNamedOnTheCommandLineIsThePlayers) {
  TUserFiles files = PrepareUserFiles(TRunMode::Installed, "my.cfg", env_);
  EXPECT_EQ(files.SettingsRead, tree_.File("work/my.cfg"));
  EXPECT_EQ(files.SettingsWrite, tree_.File("work/my.cfg"));
  files = PrepareUserFiles(TRunMode::Installed, "/elsewhere/their.cfg", env_);
  EXPECT_EQ(files.SettingsRead, "/elsewhere/their.cfg");
  // No copy of the shipped settings is made for a run with a file of its own.
  EXPECT_FALSE(fs::exists(tree_.File("home/.config/bramblefold/default.cfg")));
}

TEST_F(InstalledFiles, PortableRunsKeepEverythingBesideTheExecutable) {
  TUserFiles files = PrepareUserFiles(TRunMode::Portable, "", env_);
  EXPECT_EQ(files.SettingsRead, ProgramDir + "data/default.cfg");
  EXPECT_EQ(files.SettingsWrite, ProgramDir + "data/default.cfg");
  EXPECT_EQ(files.TopTenPath, ProgramDir + "data/user/top10.dat");
  EXPECT_EQ(files.LogPath, "log.txt");
  files = PrepareUserFiles(TRunMode::Portable, "data\\other.cfg", env_);
  EXPECT_EQ(files.SettingsRead, ProgramDir + "data/other.cfg");
  EXPECT_FALSE(fs::exists(env_.Home + "/.config"));
}

TEST_F(InstalledFiles, TheDataIsFoundBesideTheExecutableOrInItsInstalledPlace) {
  tree_.Write("share/bramblefold/data/texs.cfg", "");
  tree_.Write("bin/bramblefold", "");
  ProgramDir = tree_.Dir() + "bin/";
  EXPECT_FALSE(LocateProgramData());
  EXPECT_EQ(ProgramDir, tree_.Dir() + "share/bramblefold/");
  // The module's folder follows the build's library folder (lib/ or lib/<multiarch>/).
  const std::string module = ModuleFolder();
  EXPECT_EQ(module.rfind(tree_.Dir() + "lib/", 0), 0u) << module;
  EXPECT_EQ(fs::path(module).parent_path().filename(), "bramblefold") << module;
  EXPECT_EQ(ChooseRunMode(tree_.Dir() + "bin/", false), TRunMode::Installed);

  tree_.Write("portable/data/texs.cfg", "");
  ProgramDir = tree_.Dir() + "portable/";
  EXPECT_TRUE(LocateProgramData());
  EXPECT_EQ(ProgramDir, tree_.Dir() + "portable/");
  EXPECT_EQ(ModuleFolder(), ProgramDir);
  EXPECT_EQ(ChooseRunMode(ProgramDir, true), TRunMode::Portable);
}

TEST(CommandLine, HelpAndVersionAnswerAndEverythingElseRuns) {
  const std::string help = HelpText();
  for (const char* word :
       {"-cr", "SETTINGS-FILE", "--script", "--fixed-step", "--seed", "--frames", "--version"}) {
    EXPECT_NE(help.find(word), std::string::npos) << word;
  }
  EXPECT_EQ(VersionText().rfind("bramblefold ", 0), 0u);
  TTempDir dir;
  const std::string out = dir.File("out.txt");
  std::FILE* file = std::fopen(out.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(AnswerInfoOption({"bramblefold", "--version"}, file), 0);
  EXPECT_EQ(AnswerInfoOption({"bramblefold", "-cr"}, file), std::nullopt);
  EXPECT_EQ(AnswerInfoOption({"bramblefold", "--seed", "3"}, file), std::nullopt);
  std::fclose(file);
  EXPECT_EQ(dir.Read("out.txt"), VersionText());
}

// --replay FILE is taken out wherever it stands, so FILE never names a settings file.
TEST(CommandLine, ReplayTakesItsFileOutOfTheArguments) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    std::string path;
    std::vector<std::string> left;
  };
  const Case cases[] = {
      {{"bramblefold", "--replay", "a.bfj"}, true, "a.bfj", {"bramblefold"}},
      {{"bramblefold", "my.cfg", "--replay", "b c.bfj", "--seed", "3"},
       true,
       "b c.bfj",
       {"bramblefold", "my.cfg", "--seed", "3"}},
      {{"bramblefold", "-cr"}, true, "", {"bramblefold", "-cr"}},
      {{"bramblefold", "--replay"}, false, "", {}},
      {{"bramblefold", "--replay", "a", "--replay", "b"}, false, "", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    std::string path, error;
    EXPECT_EQ(TakeReplayOption(args, path, error), c.ok) << c.args.size();
    if (!c.ok) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(path, c.path);
    EXPECT_EQ(args, c.left);
  }
  EXPECT_NE(HelpText().find("--replay FILE"), std::string::npos);
}

TEST(FullScreen, TheSceneKeepsTheWindowsProportionsBetweenBlackBars) {
  struct Case {
    int clientW, clientH, designW, designH;
    TViewRect want;
  };
  const Case cases[] = {
      {1280, 1024, 640, 480, {0, 32, 1280, 960}},    // taller desktop: bars above and below
      {1920, 1080, 640, 480, {240, 0, 1440, 1080}},  // wider desktop: bars left and right
      {1280, 960, 640, 480, {0, 0, 1280, 960}},      // same aspect: no bars
      {1921, 1080, 640, 480, {240, 0, 1440, 1080}},  // odd remainder: the extra pixel on the right
      {0, 0, 640, 480, {0, 0, 0, 0}},                // minimised
  };
  for (const Case& c : cases) {
    const TViewRect v = LetterboxView(c.clientW, c.clientH, c.designW, c.designH);
    EXPECT_EQ(v.X, c.want.X) << c.clientW << "x" << c.clientH;
    EXPECT_EQ(v.Y, c.want.Y) << c.clientW << "x" << c.clientH;
    EXPECT_EQ(v.Width, c.want.Width) << c.clientW << "x" << c.clientH;
    EXPECT_EQ(v.Height, c.want.Height) << c.clientW << "x" << c.clientH;
  }
}

TEST(FullScreen, TheScriptKeysForTheSwitchParse) {
  std::vector<TScriptCommand> commands;
  std::string error;
  ASSERT_TRUE(ParseHarnessScript("1 key alt+return\n2 key F11\n", commands, error)) << error;
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].Kind, TScriptCommandKind::FullScreen);
  EXPECT_EQ(commands[1].Kind, TScriptCommandKind::FullScreen);
  EXPECT_FALSE(ParseHarnessScript("1 key alt+f4\n", commands, error));
}
