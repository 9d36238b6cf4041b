/*
 * Converts client pixels to scene units and checks, at start-up, that the platform offers input
 * and, with devMouse on, a mouse.
 */
#include "engine/genInput.h"

#include "engine/genSettings.h"
#include "engine/genUtils.h"
#include "platform/platform.h"

TScenePoint PixelToScene(int32_t pixelX, int32_t pixelY) {
  const double w = GENSettings.WindowWidth;
  const double h = GENSettings.WindowHeight;
  const int32_t r = GENSettings.SceneRight;
  const int32_t t = GENSettings.SceneTop;
  // The halvings are integer divisions, so an odd scene width keeps the renderer's origin.
  if (GENSettings.CenterXY) {
    // With a 640x480 window and a 100x100 scene, pixel (320,240) gives 50-50=0 and 50-50=0: the
    // window's centre is the scene origin.
    return {static_cast<float>(pixelX / w * r - (r / 2)), static_cast<float>((t / 2) - pixelY / h * t)};
  }
  return {static_cast<float>(pixelX / w * r), static_cast<float>(t - pixelY / h * t)};
}

bool CreateInput() {
  LogLine("Creating directinput...");
  if (!PlatformInputAvailable()) {
    LogError(TErrorCode::InputDevice, "error create directinput");
    return false;
  }
  // With devMouse off, only the platform's input is checked and no mouse is looked for.
  if (!GENSettings.MouseDevice) return true;
  LogLine("Creating mouse...");
  if (!PlatformMouseAvailable()) {
    LogError(TErrorCode::InputDevice, "error create mouse");
    return false;
  }
  LogLine("Set mouse format data...");
  LogLine("Set Cooperative Level for mouse...");
  LogLine("Acquire mouse...");
  return true;
}

void ReleaseInput() {}

void ReadMouseState() {
  PlatformReadMouseState();
}
