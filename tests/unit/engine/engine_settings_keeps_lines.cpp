// What the settings save must never lose: lines the game cannot read, the exact value of a
// decimal, a link to the real file, the file's mode. And a named pipe given as the settings
// file must not hold up the start.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cfloat>
#include <chrono>
#include <cstring>
#include <future>

#include "engine/genSettings.h"
#include "engine_test_support.h"

using namespace enginetest;
namespace fs = std::filesystem;

namespace {

class SettingsKeep : public ::testing::Test {
 protected:
  void SetUp() override { ClearSettings(); }
  void TearDown() override {
    ClearSettings();
    FillEngineSettings();
  }
  TTempDir dir_;
  TLogCapture log_;
};

TSData Decimal(const char* name, float value) {
  TSData entry;
  entry.Name = name;
  entry.Kind = kSettingDecimal;
  entry.FloatValue = value;
  return entry;
}

}  // namespace

TEST_F(SettingsKeep, LinesTheGameCannotReadGoBackExactlyAsTheyWere) {
  const std::string original =
      "[window]\r\n"
      "#------\r\n"
      "lonely\r\n"
      "genTitle My Game\r\n"
      "version 1.2.3  // three parts\r\n"
      "genWindowWidth 800\r\n";
  const std::string path = dir_.Write("default.cfg", original);
  ASSERT_TRUE(LoadSettingsFile(path));
  ASSERT_TRUE(SaveSettingsFile(path));
  EXPECT_EQ(dir_.Read("default.cfg"), original);

  // A value put during the run under a key whose line could not be read is not lost either:
  // the player's line stays and the value follows it.
  PutSetting(MakeIntegerSetting("Version", 3));
  ASSERT_TRUE(SaveSettingsFile(path));
  EXPECT_EQ(dir_.Read("default.cfg"), original + "//\r\nVersion 3\r\n");
  ClearSettings();
  ASSERT_TRUE(LoadSettingsFile(path));
  EXPECT_EQ(GetSettingInt("version", 0), 3);
  ASSERT_TRUE(SaveSettingsFile(path));
  EXPECT_EQ(dir_.Read("default.cfg"), original + "//\r\nVersion 3\r\n");  // and nothing grows
}

TEST_F(SettingsKeep, DecimalsAreWrittenInTheShortestTextThatReadsBackTheSameValue) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {1e-7f, "0.0000001"},     {0.1f, "0.1"},
      {-12.25f, "-12.25"},      {5.0f, "5.0"},  // keeps its point: "5" would read back as an integer
      {FLT_MAX, nullptr},                       // for these only the round trip is checked
      {-FLT_TRUE_MIN, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    ClearSettings();
    const std::string path = dir_.Write("default.cfg", "d 0.5\n");
    ASSERT_TRUE(LoadSettingsFile(path));
    PutSetting(Decimal("d", c.value));
    ASSERT_TRUE(SaveSettingsFile(path));
    if (c.text) {
      EXPECT_EQ(dir_.Read("default.cfg"), std::string("d ") + c.text + "\r\n");
    }
    ClearSettings();
    ASSERT_TRUE(LoadSettingsFile(path));
    ASSERT_EQ(SettingsEntries().size(), 1u);
    EXPECT_EQ(SettingsEntries()[0].Kind, kSettingDecimal);
    EXPECT_EQ(SettingsEntries()[0].FloatValue, c.value);
  }

  // Digits beyond the float range read as the largest float, which the next start reads again
  // (never "inf").
  ClearSettings();
  const std::string path = dir_.Write("default.cfg", "big 1" + std::string(45, '0') + ".5\n");
  ASSERT_TRUE(LoadSettingsFile(path));
  EXPECT_EQ(SettingsEntries()[0].FloatValue, FLT_MAX);
  ASSERT_TRUE(SaveSettingsFile(path));
  ClearSettings();
  ASSERT_TRUE(LoadSettingsFile(path));
  EXPECT_EQ(SettingsEntries()[0].FloatValue, FLT_MAX);
  EXPECT_EQ(dir_.Read("default.cfg").find("inf"), std::string::npos);
}

TEST_F(SettingsKeep, TheSaveWritesThroughALinkAndKeepsTheFileMode) {
  const std::string real = dir_.Write("configs/mine.cfg", "genWindowWidth 800\n");
  ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
  const std::string link = dir_.File("default.cfg");
  fs::create_symlink("configs/mine.cfg", link);

  ASSERT_TRUE(LoadSettingsFile(link));
  PutSetting(MakeIntegerSetting("genWindowWidth", 1024));
  ASSERT_TRUE(SaveSettingsFile(link));

  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(dir_.Read("configs/mine.cfg"), "genWindowWidth 1024\r\n");
  struct stat st {};
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_FALSE(fs::exists(real + ".tmp"));
}

TEST_F(SettingsKeep, ANamedPipeIsNotReadAndDoesNotBlockTheStart) {
  const std::string pipe = dir_.File("default.cfg");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  auto load = std::async(std::launch::async, [&] { return LoadSettingsFile(pipe); });
  if (load.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    // Let the blocked read go before failing.
    const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
    load.wait();
    FAIL() << "reading a named pipe blocked";
  }
  EXPECT_FALSE(load.get());
  EXPECT_TRUE(log_.Has(ErrorLine(1, "can''t open" + pipe + " config file")));
}

TEST_F(SettingsKeep, TheShippedFileComesBackFromItsFirstSaveWithEveryExplanation) {
  std::string shipped = bftest::ReadFileText(std::string(BF_SOURCE_DIR) + "/data/default.cfg");
  ASSERT_FALSE(shipped.empty());
  const std::string path = dir_.Write("default.cfg", shipped);
  ASSERT_TRUE(LoadSettingsFile(path));
  ASSERT_TRUE(SaveSettingsFile(path));
  // The save ends every line in CR LF; nothing else may change.
  EXPECT_EQ(dir_.Read("default.cfg"), ReplaceAll(shipped, "\n", "\r\n"));
}
