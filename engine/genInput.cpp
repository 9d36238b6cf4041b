#include "engine/genInput.h"

#include "engine/genSettings.h"
#include "engine/genUtils.h"
#include "platform/platform.h"

int32_t MousePixelX = 0;
int32_t MousePixelY = 0;
float MouseX = 0.0f;
float MouseY = 0.0f;
bool MouseLeftDown = false;
bool MouseRightDown = false;
uint8_t LastChar = 0;

void MapCursor(int32_t pixelX, int32_t pixelY) {
  MousePixelX = pixelX;
  MousePixelY = pixelY;
  const double w = GENSettings.WindowWidth;
  const double h = GENSettings.WindowHeight;
  const int32_t r = GENSettings.SceneRight;
  const int32_t t = GENSettings.SceneTop;
  // The halvings are integer divisions, so an odd scene width keeps the renderer's origin.
  if (GENSettings.CenterXY) {
    MouseX = static_cast<float>(pixelX / w * r - (r / 2));
    MouseY = static_cast<float>((t / 2) - pixelY / h * t);
  } else {
    MouseX = static_cast<float>(pixelX / w * r);
    MouseY = static_cast<float>(t - pixelY / h * t);
  }
}

bool CreateInput() {
  LogLine("Creating directinput...");
  if (!PlatformInputAvailable()) {
    LogError(TErrorCode::InputDevice, "error create directinput");
    return false;
  }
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
