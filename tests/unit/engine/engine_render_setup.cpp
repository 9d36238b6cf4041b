// What the renderer decides without a GL context: the driver block of the log, the scene
// rectangle the projection shows, and the aspect ratio of a reshape.
#include <gtest/gtest.h>

#include <cmath>

#include "engine_test_support.h"
#include "render/genDraw.h"
#include "render/genGLRender.h"

using namespace enginetest;

TEST(RenderInfo, BannersSurroundTheDriverStringsAndExtensionsStandOnLinesOfTheirOwn) {
  TDriverInfo info;
  info.VendorName = "Mesa";
  info.RendererName = "llvmpipe (LLVM 15.0.6, 256 bits)";
  info.Version = "4.5 (Compatibility Profile)";
  info.Extensions = "GL_ARB_multitexture GL_EXT_bgra\tGL_EXT_abgr ";
  const std::vector<std::string> lines = RenderInfoLines(info);
  ASSERT_EQ(lines.size(), 10u);
  for (size_t i : {0u, 1u, 3u, 5u, 7u}) EXPECT_EQ(lines[i].size(), 57u) << lines[i];
  EXPECT_EQ(lines[0], "====================RENDER INFO==========================");
  EXPECT_EQ(lines[1].rfind("--VENDOR NAME--", 0), 0u);
  EXPECT_EQ(lines[2], info.VendorName);
  EXPECT_EQ(lines[4], info.RendererName);  // blanks stay in the other strings
  EXPECT_EQ(lines[6], info.Version);
  EXPECT_EQ(lines[7].rfind("--EXTENSIONS--", 0), 0u);
  EXPECT_EQ(lines[8], "GL_ARB_multitexture\rGL_EXT_bgra\rGL_EXT_abgr\r");
  EXPECT_EQ(lines[9], "\r====================END RENDER INFO==========================");
  EXPECT_EQ(lines[9].size(), 62u);
}

TEST(SceneProjection, TheClientAreaShowsTheSceneRectangle) {
  struct Case {
    int32_t right, top;
    bool centred;
    double left, rightEdge, bottom, topEdge;
  };
  const Case cases[] = {
      {100, 100, true, -50, 50, -50, 50},
      {101, 100, true, -50, 51, -50, 50},  // the origin half a unit left of the true centre
      {100, 100, false, 0, 100, 0, 100},
      {70, 88, true, -35, 35, -44, 44},
      {100, 75, true, -50, 50, -37, 38},  // an odd height: the origin half a unit below the centre
  };
  for (const Case& c : cases) {
    const TSceneView view = SceneView(c.right, c.top, c.centred);
    EXPECT_EQ(view.Left, c.left);
    EXPECT_EQ(view.Right, c.rightEdge);
    EXPECT_EQ(view.Bottom, c.bottom);
    EXPECT_EQ(view.Top, c.topEdge);
  }
}

TEST(Renderer, CreationIsLoggedAndAReshapeSetsTheAspectRatio) {
  TLogCapture log;
  TGEN2DRender render;
  EXPECT_TRUE(log.Has("2D render begin creating..."));
  EXPECT_FALSE(render.HasDevice());
  render.Reshape(640, 480);
  EXPECT_DOUBLE_EQ(AspectRatio, 0.75);
  render.Reshape(0, 0);  // minimised: no fault, just no usable ratio
  EXPECT_FALSE(std::isfinite(AspectRatio) && AspectRatio > 0);
  render.Reshape(1024, 768);
  EXPECT_DOUBLE_EQ(AspectRatio, 0.75);
  std::vector<uint8_t> pixels;
  EXPECT_FALSE(render.ReadFrame(10, 10, pixels));
}

// A replay's game is shown at the proportions it was recorded in (height / width), centred in
// the window with black bars on the sides that differ.
TEST(ReplayLetterbox, TheRecordedShapeIsCentredBetweenBars) {
  struct Case {
    const char* what;
    int clientW, clientH;
    double aspect;
    TViewRect want;
  };
  const Case cases[] = {
      {"a wider window: bars left and right", 1280, 800, 0.75, {106, 0, 1067, 800}},
      {"a taller window: bars above and below", 1024, 1024, 0.625, {0, 192, 1024, 640}},
      {"the same shape: no bar", 1024, 768, 0.75, {0, 0, 1024, 768}},
      {"a recorded odd size in the same window", 1023, 767, 767.0 / 1023.0, {0, 0, 1023, 767}},
      {"odd sizes: the extra pixel on the right", 1281, 801, 0.75, {106, 0, 1068, 801}},
      {"odd sizes: the extra pixel at the top", 801, 1000, 0.5625, {0, 274, 801, 451}},
      {"minimised", 0, 0, 0.75, {0, 0, 0, 0}},
      {"no usable aspect", 640, 480, 0.0, {0, 0, 640, 480}},
      {"an aspect that is not a number", 640, 480, std::nan(""), {0, 0, 640, 480}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TViewRect v = AspectView(c.clientW, c.clientH, c.aspect);
    EXPECT_EQ(v.X, c.want.X);
    EXPECT_EQ(v.Y, c.want.Y);
    EXPECT_EQ(v.Width, c.want.Width);
    EXPECT_EQ(v.Height, c.want.Height);
  }
}

// While a replay shows its shape, the drawing's aspect is the recorded one exactly (balls stay
// round); a reshape meanwhile keeps it, and letting go gives the window's back.
TEST(ReplayLetterbox, TheRecordedAspectHoldsUntilItIsLetGo) {
  TGEN2DRender render;
  render.Reshape(1280, 800);
  EXPECT_DOUBLE_EQ(AspectRatio, 0.625);
  render.ShowAtAspect(0.75f);
  EXPECT_DOUBLE_EQ(AspectRatio, 0.75);
  render.Reshape(1920, 1080);
  EXPECT_DOUBLE_EQ(AspectRatio, 0.75);
  render.ShowAtAspect(std::nullopt);
  EXPECT_DOUBLE_EQ(AspectRatio, 1080.0 / 1920.0);
}
