// Every texture, font and sound the build ships loads through the game's own loaders and
// lists, with no error line in the log: the content generator and the loaders agree.
#include <gtest/gtest.h>
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/genUtils.h"
#include "render/genFonts.h"
#include "render/genRecordingBackend.h"
#include "render/genTextures.h"
#include "sound/genSounds.h"
#include "support/temp_files.h"

namespace {

// Points ProgramDir at the runtime folder, captures the log and installs a recording draw backend
// for each test; TearDown undoes these steps in reverse order.
class ShippedResources : public ::testing::Test {
 protected:
  void SetUp() override {
    // ProgramDir is shared by the loaders and every later test, so it is saved here and put back
    // in TearDown.
    saved_dir_ = ProgramDir;
    ProgramDir = std::string(BF_RUNTIME_DIR) + "/";
    // A fresh log capture per test, so LogText shows only this test's lines.
    log_.emplace();
    SetDrawBackend(&backend_);
  }
  void TearDown() override {
    SetDrawBackend(nullptr);
    // Both lists are emptied so the next test starts with nothing loaded.
    ClearTextureList();
    ClearFontList();
    log_.reset();
    ProgramDir = saved_dir_;
  }
  std::string LogText() { return log_->Text(); }

  TRecordingBackend backend_{/*keepCalls=*/false};
  std::optional<bftest::TLogCapture> log_;
  std::string saved_dir_;
};

TEST_F(ShippedResources, EveryTextureAndFontLoadsWithoutAnErrorLine) {
  const int textures = LoadTextureList(ProgramDir + "data/texs.cfg");
  const int fonts = LoadFontList(ProgramDir + "data/fonts.cfg");
  // The loading screen's own two pictures and every round picture are outside the list.
  int pictures = 0;
  std::vector<std::string> extra = {"data/texs/loading.tga", "data/texs/stex.tga"};
  for (const auto& entry : std::filesystem::directory_iterator(ProgramDir + "data/images")) {
    extra.push_back("data/images/" + entry.path().filename().string());
  }
  for (const std::string& file : extra) {
    uint32_t slot = 0;
    // The slot stays 0 unless the load sets it, so 0 counts as a failed load.
    LoadTextureFile(ProgramDir + file, slot);
    EXPECT_NE(slot, 0u) << file;
    pictures += slot != 0;
  }
  const std::string log = LogText();
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
  // The two loading-screen pictures plus at least 12 round pictures give 14.
  EXPECT_GE(pictures, 14);
  EXPECT_EQ(textures, 31);
  EXPECT_EQ(fonts, 2);
  for (size_t i = 0; i < TextureNames.size(); ++i) {
    EXPECT_NE(TextureIds[i], 0u) << TextureNames[i];
  }
  for (const char* name : {"tahoma", "lucida"}) {
    FontObj* font = FindFont(name);
    ASSERT_NE(font, nullptr) << name;
    EXPECT_NE(font->Texture, 0u) << name;
    EXPECT_GT(font->LastIndex, 90) << name;
  }
}

TEST_F(ShippedResources, EverySoundLoadsThroughTheMixer) {
  // The dummy driver lets InitSound open audio without a real device.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  InitSound();
  ASSERT_TRUE(SoundEnabled);
  const int sounds = LoadSoundList(ProgramDir + "data/sounds.cfg");
  const std::string log = LogText();
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
  EXPECT_EQ(sounds, 12);
  ResetSoundManager();
}

}  // namespace
