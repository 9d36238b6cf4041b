// The game window's message table, driven with messages directly (no display needed).
#include <gtest/gtest.h>

#include <cmath>

#include "app/genWindow.h"
#include "engine/genSettings.h"
#include "engine_test_support.h"
#include "platform/platform.h"
#include "platform/platform_window.h"
#include "render/genDraw.h"
#include "render/genGLRender.h"
#include "support/frame_input.h"

using namespace enginetest;

namespace {

// Counts calls to the OnDeactivate hook; SetUp sets it back to zero and installs
// CountDeactivation, so each test sees only the activation losses it causes.
int g_deactivations = 0;
void CountDeactivation() {
  ++g_deactivations;
}

// Each test starts with default settings, an empty message queue, a visible and active window
// handed over by a create message, a render with no device, and a fresh input collector. TearDown
// undoes all of this, so no later test inherits them.
class WindowProcedure : public ::testing::Test {
 protected:
  void SetUp() override {
    GENSettings = TGENSettings{};
    PlatformClearMessages();
    window_.Visible = window_.Active = true;
    TWindowMessage create = MakeWindowMessage(kMsgCreate);
    // The create message carries the window in CreateParam, and later messages in these tests
    // change window_ (Visible, Active), so the create message must be sent before any other.
    create.CreateParam = &window_;
    EXPECT_TRUE(GENWindowProc(create));
    SetMainRender(&render_);  // no device: a reshape only computes the aspect ratio
    g_deactivations = 0;
    OnDeactivate = &CountDeactivation;
    // A new collector, so characters, presses or held buttons from an earlier test never show up
    // in this test's frames.
    WindowInput() = TInputCollector{};
  }
  void TearDown() override {
    OnDeactivate = nullptr;
    SetMainRender(nullptr);
    PlatformClearMessages();
    GENSettings = TGENSettings{};
    // 0.75 is 480 / 640, the ratio the restored 640 x 480 case below also produces.
    AspectRatio = 0.75;
  }

  TLogCapture log_;
  TGEN2DRender render_;
  TGENWindow window_;
};

}  // namespace

// The first move stores 50, 60; with FullScreen set, a move to 0, 0 leaves both values as they
// were.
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
  // NaN marks a case that must not reshape; AspectRatio is set to -1 before each message, and a
  // case with NaN expects it to still be -1.
  const double none = std::nan("");
  // Maximised at 1280 x 800 still gives 0.75, not 800 / 1280 = 0.625, and kind 7 keeps the
  // visibility left by the case before it.
  const Case cases[] = {
      {kSizeMinimized, 0, 0, false, none},
      {kSizeRestored, 640, 480, true, 0.75},
      // Maximised, the scene keeps the configured window's proportions between black bars.
      {kSizeMinimized, 0, 0, false, none},
      {kSizeMaximized, 1280, 800, true, 0.75},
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
      EXPECT_NEAR(AspectRatio, c.aspect, 1e-3);  // the bars' pixels are whole
    }
  }
  const auto lines = log_.Lines();
  // Only the restored and the maximised cases reshape, so the line is logged twice.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Reshape Window..."), 2);
}

TEST_F(WindowProcedure, ActivationFollowsTheLowByteAndALossIsReported) {
  struct Case {
    uint32_t state;
    bool active;
  };
  // Only the low byte counts: 0x100 has low byte 0 (inactive), 0x101 has low byte 1, and 2 is
  // active too.
  const Case cases[] = {{0, false}, {1, true}, {2, true}, {0x100, false}, {0x101, true}};
  for (const Case& c : cases) {
    EXPECT_TRUE(GENWindowProc(MakeWindowMessage(kMsgActivate, c.state)));
    EXPECT_EQ(window_.Active, c.active) << c.state;
  }
  // The inactive states 0 and 0x100 each follow an active one, which gives two losses.
  EXPECT_EQ(g_deactivations, 2);
}

// Close posts a quit message to the queue and adds to the quit count; the window stays visible.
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

TEST_F(WindowProcedure, CharactersButtonsAndMovesGatherIntoOneRecordPerFrame) {
  // A window of the configured size: client pixels are scene pixels.
  GENWindowProc(
      MakeWindowMessage(kMsgSize, kSizeRestored, GENSettings.WindowWidth, GENSettings.WindowHeight));
  // Every character of the frame is kept, in order, with the presses it stands for.
  EXPECT_TRUE(GENWindowProc(MakeWindowMessage(kMsgChar, 0x141)));  // the low 8 bits: 'A'
  EXPECT_TRUE(GENWindowProc(MakeWindowMessage(kMsgChar, 27)));
  EXPECT_TRUE(GENWindowProc(MakeWindowMessage(kMsgChar, 'p')));
  EXPECT_TRUE(GENWindowProc(MakeWindowMessage(kMsgChar, 13)));
  EXPECT_TRUE(GENWindowProc(MakeWindowMessage(kMsgChar, 8)));
  EXPECT_TRUE(GENWindowProc(MakeWindowMessage(kMsgMouseMove, 0, 320, 240)));
  EXPECT_TRUE(GENWindowProc(MakeWindowMessage(kMsgLeftDown, 0, 320, 240)));
  const TInputRecord first = WindowInput().TakeFrame();
  // Typed keeps each character as it arrived, control characters included.
  EXPECT_EQ(first.Typed, std::string("A\x1bp\r\b"));
  EXPECT_EQ(first.Presses, kPressBack | kPressPause | kPressConfirm | kPressDelete);
  // With the client at the configured size, pixel 320, 240 maps to scene 0, 0.
  EXPECT_FLOAT_EQ(first.PointerX, 0.0f);
  EXPECT_FLOAT_EQ(first.PointerY, 0.0f);
  // VerticalLine stays true while the left button is held.
  EXPECT_TRUE(first.VerticalLine);

  // The next frame keeps the pointer and the held button; its keys start empty.
  EXPECT_TRUE(GENWindowProc(MakeWindowMessage(kMsgMouseMove, 0, 0, 0)));
  const TInputRecord second = WindowInput().TakeFrame();
  EXPECT_EQ(second.Typed, "");
  EXPECT_EQ(second.Presses, 0);
  // Client pixel 0, 0 maps to -50, 50, so scene y grows upward.
  EXPECT_FLOAT_EQ(second.PointerX, -50.0f);
  EXPECT_FLOAT_EQ(second.PointerY, 50.0f);
  EXPECT_TRUE(second.VerticalLine);
  EXPECT_TRUE(GENWindowProc(MakeWindowMessage(kMsgLeftUp, 0, 10, 10)));

  struct Step {
    uint32_t message;
    bool left, right;
  };
  // The left button drives VerticalLine and the right drives HorizontalLine; a second left-up
  // changes nothing, and 10, 10 never moves the pointer.
  const Step steps[] = {{kMsgLeftDown, true, false},
                        {kMsgRightDown, true, true},
                        {kMsgLeftUp, false, true},
                        {kMsgLeftUp, false, true},
                        {kMsgRightUp, false, false}};
  for (const Step& s : steps) {
    EXPECT_TRUE(GENWindowProc(MakeWindowMessage(s.message, 0, 10, 10)));
    const TInputRecord frame = WindowInput().TakeFrame();
    EXPECT_EQ(frame.VerticalLine, s.left) << s.message;
    EXPECT_EQ(frame.HorizontalLine, s.right) << s.message;
    EXPECT_FLOAT_EQ(frame.PointerX, -50.0f) << "buttons carry no position of their own";
  }
}

TEST_F(WindowProcedure, ScreenSaverAndMonitorPowerAreRefusedOtherCommandsAreNot) {
  EXPECT_TRUE(GENWindowProc(MakeWindowMessage(kMsgSysCommand, kSysCommandScreenSave)));
  EXPECT_TRUE(GENWindowProc(MakeWindowMessage(kMsgSysCommand, kSysCommandMonitorPower)));
  // An unhandled system command (0xF020) or an unknown message (0x0400) returns false.
  EXPECT_FALSE(GENWindowProc(MakeWindowMessage(kMsgSysCommand, 0xF020)));
  EXPECT_FALSE(GENWindowProc(MakeWindowMessage(0x0400)));
}

TEST_F(WindowProcedure, ARaiseRequestIsAnsweredAndNotedOnlyInAScriptedRun) {
  for (const bool scripted : {false, true}) {
    SCOPED_TRACE(scripted);
    // Harness mode is switched off again right after the message, so the next pass and later tests
    // run unscripted; the answer is true either way.
    PlatformSetUnderHarness(scripted);
    EXPECT_TRUE(GENWindowProc(MakeWindowMessage(kMsgRaiseRequest)));
    PlatformSetUnderHarness(false);
    const auto lines = log_.Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Raise request received"), scripted ? 1 : 0);
  }
}
