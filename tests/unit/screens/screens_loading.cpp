// The loading screen's pacing: nothing before the first draw, then one step per interval of
// more than 1,000 ticks, ten steps in all, ending in the main menu even without any data.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/genUtils.h"
#include "game/game_scene.h"
#include "screens/credits_scene.h"
#include "screens/loading_scene.h"
#include "screens/mainmenu_scene.h"
#include "screens/screen_common.h"
#include "screens_fixture.h"
#include "support/temp_files.h"

namespace {

class LoadingTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    savedProgramDir_ = ProgramDir;
    // An empty program directory: every list is missing, which the steps log and survive.
    ProgramDir = dir_.Dir();
    BuildLoadingScreen();
  }
  void TearDown() override {
    FreeGameScene();
    ScreensTest::TearDown();
    ProgramDir = savedProgramDir_;
  }
  // The right end of the progress bar as the last frame drew it.
  float BarRight() const {
    for (const TDrawCall& quad : backend_.Quads()) {
      if (quad.corners[0].x == -5.1f && quad.corners[0].y == -4.5f) return quad.corners[1].x;
    }
    ADD_FAILURE() << "no bar drawn";
    return 0.0f;
  }

  std::string savedProgramDir_;
  bftest::TTempDir dir_{"bf_loading"};
};

TEST_F(LoadingTest, NoStepBeforeTheFirstDraw) {
  ASSERT_EQ(CurrentScene, LoadingScene);
  EXPECT_TRUE(NotYetDrawn);
  Frame(50000);
  EXPECT_EQ(LoadingStep, 0);
  EXPECT_FALSE(NotYetDrawn);
  EXPECT_FLOAT_EQ(BarRight(), -5.1f);
  // The time gathered before the draw counts: the next update takes the first step.
  Frame(0);
  EXPECT_EQ(LoadingStep, 1);
}

TEST_F(LoadingTest, OneStepPerIntervalAboveAThousandTicks) {
  Frame(0);  // first draw
  int frames = 0;
  while (CurrentScene == LoadingScene) {
    const uint8_t before = LoadingStep;
    Frame(500);
    ++frames;
    // Accumulated 500, 1000 (not more than 1000), 1500: every third frame takes a step.
    if (frames % 3 != 0) {
      EXPECT_EQ(LoadingStep, before) << frames;
    } else if (before < 9) {
      EXPECT_EQ(LoadingStep, before + 1) << frames;
    }
    if (LoadingStep == 9 && CurrentScene == LoadingScene) {
      EXPECT_FLOAT_EQ(BarRight(), 3.9f);
    }
    ASSERT_LT(frames, 100);
  }
  EXPECT_EQ(frames, 30);
  EXPECT_EQ(CurrentScene, MainMenuScene);
  EXPECT_NE(CreditsScene, nullptr);
  EXPECT_NE(GameScene, nullptr);
  EXPECT_EQ(LoadingStep, 9);
}

// The loading screen with its picture and bar image on disk.
class LoadingPicturesTest : public LoadingTest {
 protected:
  void SetUp() override {
    // A 4 x 2 uncompressed 32-bit TGA, grey and opaque.
    std::vector<uint8_t> tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 2, 0, 32, 8};
    tga.resize(tga.size() + 4 * 2 * 4, 128);
    dir_.Write("data/texs/loading.tga", tga);
    dir_.Write("data/texs/stex.tga", tga);
    LoadingTest::SetUp();
  }
};

// The screen is never shown again once the main menu has taken over: its two pictures must not
// stay in memory for the rest of the run.
TEST_F(LoadingPicturesTest, ThePicturesGoWhenTheMainMenuTakesOver) {
  EXPECT_EQ(backend_.LiveTextures(), 2);
  Frame(0);
  while (CurrentScene == LoadingScene) {
    // Both are drawn until the last step.
    EXPECT_EQ(backend_.LiveTextures(), 2) << int{LoadingStep};
    Frame(1001);
  }
  EXPECT_EQ(CurrentScene, MainMenuScene);
  EXPECT_EQ(backend_.LiveTextures(), 0);
  // Freeing the screens later deletes nothing twice.
  backend_.ClearCalls();
  FreeScreens();
  for (const TDrawCall& call : backend_.Calls()) EXPECT_NE(call.kind, TDrawCall::DeleteTexture);
}

TEST_F(LoadingPicturesTest, WithoutAMainMenuThePicturesStayUntilTheScreenGoes) {
  Frame(0);
  while (LoadingStep < 9) Frame(1001);
  // The last step builds the credits and would hand over to the main menu; it finds none.
  MainMenuScene = nullptr;
  Frame(1001);
  EXPECT_EQ(CurrentScene, LoadingScene);
  EXPECT_EQ(backend_.LiveTextures(), 2);
  FreeScreens();
  EXPECT_EQ(backend_.LiveTextures(), 0);
}

TEST_F(LoadingTest, FreeScreensReleasesEveryScreen) {
  Frame(0);
  while (CurrentScene == LoadingScene) Frame(1001);
  EXPECT_EQ(ScreenCount(), 7);
  FreeScreens();
  EXPECT_EQ(ScreenCount(), 0);
  EXPECT_EQ(MainMenuScene, nullptr);
  EXPECT_EQ(LoadingScene, nullptr);
  EXPECT_EQ(CurrentScene, nullptr);
}

}  // namespace
