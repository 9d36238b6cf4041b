/*
 * Implements the menu-screen test fixture: SetUp installs the recording backend, two probe fonts
 * under the names the screens look up, a pointer at the origin and no held buttons or keys, while
 * TearDown frees the screens, fonts and textures and detaches the backend. Frame runs the current
 * scene's keyboard, mouse, update and draw passes in that order, and ClickAt and Type are built
 * from it.
 */
#include "screens_fixture.h"
#include "support/frame_input.h"

#include "engine/gameValues.h"
#include "render/genFonts.h"
#include "render/genTextures.h"
#include "screens/credits_scene.h"
#include "screens/gdiff_scene.h"
#include "screens/instr_scene.h"
#include "screens/mainmenu_scene.h"
#include "screens/options_scene.h"
#include "screens/screen_common.h"
#include "screens/top10_scene.h"

void BuildMenuScreens() {
  BuildTutorialScene();
  BuildDifficultyScene();
  BuildMainMenuScene();
  BuildHighScoreScene();
  BuildOptionsScene();
  BuildCreditsScene();
}

void ScreensTest::SetUp() {
  // The backend goes in before any font or scene work, so every draw and texture call in the test
  // is recorded.
  SetDrawBackend(&backend_);
  ClearFontList();
  FontNames = {"tahoma", "lucida"};
  Fonts.clear();
  Fonts.push_back(std::make_unique<FontObj>(MakeProbeFont()));
  Fonts.push_back(std::make_unique<FontObj>(MakeProbeFont()));
  SetPointer(0.0f, 0.0f);
  HoldVerticalLine(false);
  HoldHorizontalLine(false);
  ClearFrameKeys();
  SoundVolume = MusicVolume = 100;
  CurrentScene = nullptr;
}

void ScreensTest::TearDown() {
  FreeScreens();
  ClearFontList();
  ClearTextureList();
  SetDrawBackend(nullptr);
  CurrentScene = nullptr;
}

void ScreensTest::Frame(uint32_t elapsed) {
  backend_.ClearCalls();
  if (CurrentScene) CurrentScene->DispatchKeys();
  if (CurrentScene) CurrentScene->DispatchMouse();
  if (CurrentScene) CurrentScene->UpdateObjects(elapsed);
  if (CurrentScene) CurrentScene->DrawObjects();
  ClearFrameKeys();  // keys belong to the frame they were typed in
}

void ScreensTest::MoveTo(float x, float y) {
  SetPointer(x, y);
}

void ScreensTest::ClickAt(float x, float y) {
  MoveTo(x, y);
  HoldVerticalLine(true);
  Frame();
  // The press frame only latches the button; the release frame is the one where a button acts.
  HoldVerticalLine(false);
  Frame();
}

void ScreensTest::Type(uint8_t code) {
  SetKey(code);
  Frame();
}

int ScreensTest::ObjectCount(const TGEN2DScene* scene) const {
  int count = 0;
  // Walks the scene's object list from its first node, so an empty scene counts 0.
  for (auto* node = scene->Objects.First(); node; node = node->next) ++count;
  return count;
}
