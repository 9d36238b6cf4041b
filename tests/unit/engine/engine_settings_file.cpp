// The settings file: what a line gives, what a broken line logs, and what the save at the end
// writes back (unknown lines untouched, known keys with the store's values, new keys appended).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/genSettings.h"
#include "engine_test_support.h"

using namespace enginetest;

namespace {

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override { ClearSettings(); }
  void TearDown() override {
    ClearSettings();
    FillEngineSettings();
  }
  // Loads text as a settings file and fills the engine record from it.
  void Load(const std::string& text) {
    path_ = dir_.Write("default.cfg", text);
    ASSERT_TRUE(LoadSettingsFile(path_));
    FillEngineSettings();
  }
  std::string SaveAndRead() {
    EXPECT_TRUE(SaveSettingsFile(path_));
    return dir_.Read("default.cfg");
  }

  TTempDir dir_;
  TLogCapture log_;
  std::string path_;
};

}  // namespace

TEST_F(SettingsFile, EngineKeysTakeTheirValuesWidthsAndDefaults) {
  Load(
      "genWindowWidth 800 // a remark after the value\r\n"
      "genTitle \"Two  Words\"\r\n"
      "genFullScreen 256\r\n"
      "genCenterWindow -1\r\n"
      "cgBitsPerPixel 256\r\n"
      "genWindowHeight 70000\r\n"
      "cgZDepth +16\r\n"
      "\t  cg2DTop\t\t120   \r\n");
  EXPECT_EQ(GENSettings.WindowWidth, 800);
  EXPECT_EQ(GENSettings.Title, "Two Words");  // blanks inside quotes are normalised too
  EXPECT_FALSE(GENSettings.FullScreen);       // low byte of 256 is 0
  EXPECT_TRUE(GENSettings.CenterWindow);      // -1 has a non-zero low byte
  EXPECT_EQ(GENSettings.BitsPerPixel, 0);     // truncated to 8 bits
  EXPECT_EQ(GENSettings.WindowHeight, 4464);  // 70000 truncated to 16 bits
  EXPECT_EQ(GENSettings.ZDepth, 16);
  EXPECT_EQ(GENSettings.SceneTop, 120);
  // Keys not in the file keep their defaults.
  EXPECT_EQ(GENSettings.SceneRight, 100);
  EXPECT_TRUE(GENSettings.CenterXY);
  EXPECT_TRUE(GENSettings.MouseDevice);
  EXPECT_EQ(GENSettings.ChooserModule, DefaultChooserModule());
}

TEST_F(SettingsFile, KindsDecideWhatTheLookUpsGive) {
  Load(
      "genWindowWidth \"800\"\n"  // a string read as an integer gives 0, not the default
      "GENMUSICVOLUME 300\n"
      "speed -1.5\n"
      "half .5\n"
      "lone -\n"
      "empty \"\"\n"
      "modChangeResolution \"modules\\chooser.so\"\n");
  EXPECT_EQ(GetSettingInt("genWindowWidth", 640), 0);
  EXPECT_EQ(GetSettingString("genWindowWidth", ""), "800");
  EXPECT_EQ(GetSettingInt("GENMusicVolume", 100), 300);
  EXPECT_EQ(GetSettingFlag("GENMusicVolume", 0), 300 & 0xFF);
  EXPECT_EQ(GetSettingInt("lone", 9), 0);
  EXPECT_EQ(GetSettingString("empty", "x"), "");
  EXPECT_EQ(GetSettingInt("absent", 42), 42);
  EXPECT_EQ(GENSettings.ChooserModule, "modules\\chooser.so");  // as written: the log names it so
  EXPECT_EQ(GetSettingString("absent", "dflt"), "dflt");

  const auto& entries = SettingsEntries();
  const auto find = [&](const char* key) {
    for (const TSData& e : entries) {
      if (SameName(e.Name, key)) return e;
    }
    return TSData{};
  };
  EXPECT_EQ(find("speed").Kind, kSettingDecimal);
  EXPECT_FLOAT_EQ(find("speed").FloatValue, -1.5f);  // minus one and a half, not minus one half
  EXPECT_FLOAT_EQ(find("half").FloatValue, 0.5f);
  EXPECT_EQ(find("speed").IntValue, 0);
}

TEST_F(SettingsFile, BrokenLinesAreLoggedWithTheirKey) {
  Load(
      "genTitle \"no closing quote\n"
      "cg2DRight letters\n"
      "version 1.2.3\n"
      "lonely\n"
      "// genWindowWidth 10\n"
      "   // indented comment\n");
  EXPECT_EQ(GENSettings.Title, "Bramblefold");  // the broken line was skipped
  EXPECT_EQ(GENSettings.SceneRight, 0);         // unknown type: an integer 0, not the default
  EXPECT_EQ(GENSettings.WindowWidth, 640);
  EXPECT_EQ(GetSettingInt("version", 7), 0);
  const auto lines = log_.Lines();
  const auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(has("Begin trace config file: " + path_));
  EXPECT_TRUE(has("**** Loading setting genTitle"));
  EXPECT_TRUE(has(ErrorLine(1, "error define setting genTitle")));
  EXPECT_TRUE(has(ErrorLine(1, "Unknown setting type cg2DRight")));
  EXPECT_TRUE(has(ErrorLine(1, "Unknown setting type version")));
  EXPECT_TRUE(has(ErrorLine(1, "Unknown setting type ")));  // "lonely" has no key at all
  EXPECT_FALSE(has("**** Loading setting //"));
}

TEST_F(SettingsFile, AMissingOrUnreadableFileLeavesTheDefaultsAndIsNeverCreated) {
  struct Case {
    std::string path;
    bool folder;  // a folder opens like a file, but cannot be read
  };
  dir_.Write("folder.cfg/inside.txt", "genWindowWidth 800\n");
  const Case cases[] = {{dir_.File("nowhere.cfg"), false}, {dir_.File("folder.cfg"), true}};
  size_t seen = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ClearSettings();
    EXPECT_FALSE(LoadSettingsFile(c.path));
    FillEngineSettings();
    EXPECT_TRUE(SettingsEntries().empty());
    EXPECT_EQ(GENSettings.WindowWidth, 640);
    PutSetting(MakeIntegerSetting("GenSoundsVolume", 40));
    EXPECT_FALSE(SaveSettingsFile(c.path));
    EXPECT_EQ(std::filesystem::exists(c.path), c.folder);
    EXPECT_FALSE(std::filesystem::exists(c.path + ".tmp"));
    const auto lines = log_.Lines();
    ASSERT_EQ(lines.size(), seen + 2);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(seen), lines.end()),
              (std::vector<std::string>(2, ErrorLine(1, "can''t open" + c.path + " config file"))));
    seen = lines.size();
  }
  EXPECT_EQ(dir_.Read("folder.cfg/inside.txt"), "genWindowWidth 800\n");
}

TEST_F(SettingsFile, SaveRewritesKnownKeysAndLeavesEverythingElseAsItWas) {
  const std::string original =
      "// comment line   with blanks\r\n"
      "\r\n"
      "   \t\r\n"
      "GENMUSICVOLUME 300   // remark\r\n"
      "brokenQuote  \"never   closed\r\n"
      "genTitle \"Old  Title\" trailing\r\n"
      "genWindowWidth 800\r\n"
      "genWindowWidth 900\r\n";
  Load(original);
  PutSetting(MakeIntegerSetting("GenMusicVolume", 44));
  PutSetting(MakeStringSetting("genTitle", "New Title"));
  PutSetting(MakeIntegerSetting("GenSoundsVolume", 40));
  PutSetting(MakeIntegerSetting("cgZDepth", -16));

  EXPECT_EQ(SaveAndRead(),
            "// comment line   with blanks\r\n"
            "\r\n"
            "   \t\r\n"
            "GENMUSICVOLUME 44\r\n"              // the file's spelling, the store's value, no remark
            "brokenQuote  \"never   closed\r\n"  // skipped at load, so the store never held it
            "genTitle \"New Title\"\r\n"
            "genWindowWidth 900\r\n"  // a key named twice is written twice with the same value
            "genWindowWidth 900\r\n"
            "//\r\n"
            "GenSoundsVolume 40\r\n"
            "//\r\n"
            "cgZDepth -16\r\n");
  EXPECT_TRUE(log_.Has("Begin save settings strings... : " + path_));
  EXPECT_FALSE(std::filesystem::exists(path_ + ".tmp"));
}

TEST_F(SettingsFile, EveryKindReadsBackAsItWasSaved) {
  Load("a 1\nb 2\nc 3\nd 4\n");
  PutSetting(MakeIntegerSetting("a", -2147483647 - 1));
  PutSetting(MakeStringSetting("b", "with spaces and // slashes"));
  TSData decimal;
  decimal.Name = "c";
  decimal.Kind = kSettingDecimal;
  decimal.FloatValue = -12.25f;
  PutSetting(decimal);
  PutSetting(MakeStringSetting("d", ""));
  ASSERT_TRUE(SaveSettingsFile(path_));

  ClearSettings();
  ASSERT_TRUE(LoadSettingsFile(path_));
  EXPECT_EQ(GetSettingInt("a", 0), -2147483647 - 1);
  EXPECT_EQ(GetSettingString("b", ""), "with spaces and // slashes");
  const TSData& c = SettingsEntries()[2];
  EXPECT_EQ(c.Kind, kSettingDecimal);
  EXPECT_FLOAT_EQ(c.FloatValue, -12.25f);
  EXPECT_EQ(GetSettingString("d", "x"), "");
}

TEST_F(SettingsFile, LinesMayEndInCrLfLfOrCr) {
  Load("genWindowWidth 320\rgenWindowHeight 200\ncg2DRight 50\r\ncg2DTop 60");
  EXPECT_EQ(GENSettings.WindowWidth, 320);
  EXPECT_EQ(GENSettings.WindowHeight, 200);
  EXPECT_EQ(GENSettings.SceneRight, 50);
  EXPECT_EQ(GENSettings.SceneTop, 60);
}
