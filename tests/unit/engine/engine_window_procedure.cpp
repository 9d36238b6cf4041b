// The game window's message table, driven with messages directly (no display needed).
#include <gtest/gtest.h>

#include <cmath>

#include "app/genWindow.h"
#include "engine/genInput.h"
#include "engine/genSettings.h"
#include "engine_test_support.h"
#include "platform/platform.h"
#include "platform/platform_window.h"
#include "render/genDraw.h"
#include "render/genGLRender.h"

using namespace enginetest;

namespace {

int g_deactivations = 0;
void CountDeactivation() {
  ++g_deactivations;
}

class WindowProcedure : public ::testing::Test {
 protected:
  void SetUp() override {
    GENSettings = TGENSettings{};
    PlatformClearMessages();
    window_.Visible = window_.Active = true;
    TWindowMessage create = MakeWindowMessage(kMsgCreate);
    create.CreateParam = &window_;
    EXPECT_TRUE(GENWindowProc(create));
    SetMainRender(&render_);  // no device: a reshape only computes the aspect ratio
    g_deactivations = 0;
    OnDeactivate = &CountDeactivation;
    MouseLeftDown = MouseRightDown = false;
    LastChar = 0;
  }
  void TearDown() override {
    OnDeactivate = nullptr;
    SetMainRender(nullptr);
    PlatformClearMessages();
    GENSettings = TGENSettings{};
    AspectRatio = 0.75;
  }

  TLogCapture log_;
  TGEN2DRender render_;
  TGENWindow window_;
};

}  // namespace

TEST_F(WindowProcedure, MovesUpdateThePositionInMemoryOnlyOutsideFullScreen) {
  EXPECT_TRUE(GENWindowProc(MakeWindowMessage(kMsgMove, 0, 50, 60)));
  EXPECT_EQ(GENSettings.WindowPosX, 50);
  EXPECT_EQ(GENSettings.WindowPosY, 60);
  window_.Params.FullScreen = true;
  EXPECT_TRUE(GENWindowProc(MakeWindowMessage(kMsgMove, 0, 0, 0)));
  EXPECT_EQ(GENSettings.WindowPosX, 50);
  EXPECT_EQ(GENSettings.WindowPosY, 60);
}

TEST_F(WindowProcedure, SizeKindsDecideVisibilityAndReshape) {
  struct Case {
    uint32_t kind;
    int32_t w, h;
    bool visibleAfter;
    double aspect;  // NaN: not reshaped
  };
  const double none = std::nan("");
  const Case cases[] = {
      {kSizeMinimized, 0, 0, false, none}, {kSizeRestored, 640, 480, true, 0.75},
      {kSizeMinimized, 0, 0, false, none}, {kSizeMaximized, 1280, 800, true, 0.625},
      {7, 100, 100, true, none},  // any other kind: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    AspectRatio = -1.0;
    EXPECT_TRUE(GENWindowProc(MakeWindowMessage(kMsgSize, c.kind, c.w, c.h)));
    EXPECT_EQ(window_.Visible, c.visibleAfter);
    if (std::isnan(c.aspect)) {
      EXPECT_EQ(AspectRatio, -1.0);
    } else {
      EXPECT_DOUBLE_EQ(AspectRatio, c.aspect);
    }
  }
  const auto lines = log_.Lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Reshape Window..."), 2);
}

TEST_F(WindowProcedure, ActivationFollowsTheLowByteAndALossIsReported) {
  struct Case {
    uint32_t state;
    bool active;
  };
  const Case cases[] = {{0, false}, {1, true}, {2, true}, {0x100, false}, {0x101, true}};
  for (const Case& c : cases) {
    EXPECT_TRUE(GENWindowProc(MakeWindowMessage(kMsgActivate, c.state)));
    EXPECT_EQ(window_.Active, c.active) << c.state;
  }
  EXPECT_EQ(g_deactivations, 2);
}

TEST_F(WindowProcedure, CloseAsksToQuitWithoutEndingAnything) {
  const int before = QuitRequestCount();
  EXPECT_TRUE(GENWindowProc(MakeWindowMessage(kMsgClose)));
  EXPECT_EQ(QuitRequestCount(), before + 1);
  EXPECT_TRUE(log_.Has("Terminate GENApplication..."));
  TWindowMessage next;
  ASSERT_TRUE(PlatformPeekMessage(next));
  EXPECT_EQ(next.Message, static_cast<uint32_t>(kMsgQuit));
  EXPECT_TRUE(window_.Visible);
}

TEST_F(WindowProcedure, CharactersButtonsAndMovesReachTheInputValues) {
  EXPECT_TRUE(GENWindowProc(MakeWindowMessage(kMsgChar, 0x141)));
  EXPECT_EQ(LastChar, 0x41);  // the low 8 bits
  EXPECT_TRUE(GENWindowProc(MakeWindowMessage(kMsgMouseMove, 0, 320, 240)));
  EXPECT_EQ(MousePixelX, 320);
  EXPECT_FLOAT_EQ(MouseX, 0.0f);
  EXPECT_FLOAT_EQ(MouseY, 0.0f);

  struct Step {
    uint32_t message;
    bool left, right;
  };
  const Step steps[] = {{kMsgLeftDown, true, false},
                        {kMsgRightDown, true, true},
                        {kMsgLeftUp, false, true},
                        {kMsgLeftUp, false, true},
                        {kMsgRightUp, false, false}};
  for (const Step& s : steps) {
    EXPECT_TRUE(GENWindowProc(MakeWindowMessage(s.message, 0, 10, 10)));
    EXPECT_EQ(MouseLeftDown, s.left) << s.message;
    EXPECT_EQ(MouseRightDown, s.right) << s.message;
  }
  EXPECT_EQ(MousePixelX, 320);  // buttons carry no position of their own
}

TEST_F(WindowProcedure, ScreenSaverAndMonitorPowerAreRefusedOtherCommandsAreNot) {
  EXPECT_TRUE(GENWindowProc(MakeWindowMessage(kMsgSysCommand, kSysCommandScreenSave)));
  EXPECT_TRUE(GENWindowProc(MakeWindowMessage(kMsgSysCommand, kSysCommandMonitorPower)));
  EXPECT_FALSE(GENWindowProc(MakeWindowMessage(kMsgSysCommand, 0xF020)));
  EXPECT_FALSE(GENWindowProc(MakeWindowMessage(0x0400)));
}

TEST_F(WindowProcedure, ARaiseRequestIsAnsweredAndNotedOnlyInAScriptedRun) {
  for (const bool scripted : {false, true}) {
    SCOPED_TRACE(scripted);
    PlatformSetUnderHarness(scripted);
    EXPECT_TRUE(GENWindowProc(MakeWindowMessage(kMsgRaiseRequest)));
    PlatformSetUnderHarness(false);
    const auto lines = log_.Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Raise request received"), scripted ? 1 : 0);
  }
}
