// The harness: its flags come out of the argument list wherever they stand, scripts parse or
// fail with their line, and a frame's commands reach the message queue before that frame.
#include <gtest/gtest.h>

#include "app/harness.h"
#include "engine/genRandom.h"
#include "engine/genTimer.h"
#include "engine_test_support.h"
#include "platform/platform.h"
#include "platform/platform_input.h"
#include "platform/platform_window.h"

using namespace enginetest;

namespace {

// Pops messages in queue order until none is left, so each call sees only what was queued since
// the previous call.
std::vector<TWindowMessage> DrainMessages() {
  std::vector<TWindowMessage> out;
  TWindowMessage m;
  while (PlatformPeekMessage(m)) out.push_back(m);
  return out;
}

class Harness : public ::testing::Test {
 protected:
  // Messages left in the queue by an earlier test would otherwise show up in this test's drains.
  void SetUp() override { PlatformClearMessages(); }
  void TearDown() override {
    // Resetting the harness, dropping the timing source and emptying the queue leave the next test
    // with none of this test's state.
    ResetHarness();
    SetTimingSource(nullptr, 0);
    PlatformClearMessages();
  }
  TTempDir dir_;
  TLogCapture log_;
};

}  // namespace

TEST_F(Harness, EveryCommandParses) {
  // Covers a comment line, a blank line, upper-case command words, a CRLF ending and leading
  // spaces and tabs; only the twelve command lines produce commands.
  const char* script =
      "# a comment, then a blank line\n"
      "\n"
      "1 move 10 -20\n"
      "1 DOWN left\r\n"
      "  2\tup right\n"
      "2 char 65\n"
      "3 key escape\n"
      "3 key return\n"
      "3 key backspace\n"
      "4 shot shots/a.png\n"
      "5 deactivate 300\n"
      "5 minimize 0\n"
      "9 close\n"
      "9 quit\n";
  std::vector<TScriptCommand> commands;
  std::string error;
  ASSERT_TRUE(ParseHarnessScript(script, commands, error)) << error;
  ASSERT_EQ(commands.size(), 12u);
  EXPECT_EQ(commands[0].Kind, TScriptCommandKind::Move);
  EXPECT_EQ(commands[0].X, 10);
  EXPECT_EQ(commands[0].Y, -20);
  EXPECT_EQ(commands[1].Kind, TScriptCommandKind::Down);
  EXPECT_FALSE(commands[1].Right);
  EXPECT_EQ(commands[2].Kind, TScriptCommandKind::Up);
  EXPECT_TRUE(commands[2].Right);
  EXPECT_EQ(commands[2].Frame, 2);
  // Escape, return and backspace given to key parse as Char commands carrying 27, 13 and 8, the
  // same kind that char 65 gives.
  const int codes[] = {65, 27, 13, 8};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(commands[static_cast<size_t>(3 + i)].Kind, TScriptCommandKind::Char);
    EXPECT_EQ(commands[static_cast<size_t>(3 + i)].X, codes[i]);
  }
  EXPECT_EQ(commands[7].Path, "shots/a.png");
  EXPECT_EQ(commands[8].Kind, TScriptCommandKind::Deactivate);
  EXPECT_EQ(commands[8].X, 300);
  EXPECT_EQ(commands[9].Kind, TScriptCommandKind::Minimize);
  EXPECT_EQ(commands[10].Kind, TScriptCommandKind::Close);
  EXPECT_EQ(commands[11].Kind, TScriptCommandKind::Quit);
}

TEST_F(Harness, KeyAndPadCommandsParse) {
  struct Case {
    const char* line;
    TScriptCommandKind kind;
    std::string action;
    int x, y;
    bool tap;
    float value;
  };
  // X holds the nav key, pad kind, button or axis, and Path holds the pad action in upper case.
  // For a nav key, Right is true for a tap from key, and Y is 1 for hold and 0 for release. A
  // connect with no kind gives the Xbox kind, and kind names match in any case.
  const Case cases[] = {
      {"1 key up", TScriptCommandKind::NavKey, "", kNavUp, 0, true, 0},
      {"1 key shift+tab", TScriptCommandKind::NavKey, "", kNavShiftTab, 0, true, 0},
      {"1 key space", TScriptCommandKind::NavKey, "", kNavSpace, 0, true, 0},
      {"1 hold shift", TScriptCommandKind::NavKey, "", kNavShift, 1, false, 0},
      {"1 release z", TScriptCommandKind::NavKey, "", kNavZ, 0, false, 0},
      {"1 pad connect", TScriptCommandKind::Pad, "CONNECT", kPadKindXbox, 0, false, 0},
      {"1 pad connect playstation", TScriptCommandKind::Pad, "CONNECT", kPadKindPlayStation, 0, false, 0},
      {"1 pad connect Nintendo", TScriptCommandKind::Pad, "CONNECT", kPadKindNintendo, 0, false, 0},
      {"1 pad disconnect", TScriptCommandKind::Pad, "DISCONNECT", 0, 0, false, 0},
      {"1 pad down a", TScriptCommandKind::Pad, "DOWN", kPadButtonA, 0, false, 0},
      {"1 pad up dpright", TScriptCommandKind::Pad, "UP", kPadButtonDpRight, 0, false, 0},
      {"1 pad down rightshoulder", TScriptCommandKind::Pad, "DOWN", kPadButtonRightShoulder, 0, false, 0},
      {"1 pad axis lefty -0.5", TScriptCommandKind::Pad, "AXIS", kPadAxisLeftY, 0, false, -0.5f},
      {"1 pad axis righttrigger 1", TScriptCommandKind::Pad, "AXIS", kPadAxisRightTrigger, 0, false, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<TScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(ParseHarnessScript(c.line, commands, error)) << error;
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].Kind, c.kind);
    EXPECT_EQ(commands[0].Path, c.action);
    EXPECT_EQ(commands[0].X, c.x);
    // Right and Y only mean something for nav keys, so the pad cases do not check them.
    if (c.kind == TScriptCommandKind::NavKey) {
      EXPECT_EQ(commands[0].Right, c.tap);
      if (!c.tap) {
        EXPECT_EQ(commands[0].Y, c.y);
      }
    }
    EXPECT_FLOAT_EQ(commands[0].Value, c.value);
  }
  // Refused are an unknown pad kind, button, axis or action, an axis value of 2 or one that is not
  // a number, a missing action, an extra argument to disconnect, a hold of f1, and shift given to
  // key (shift only parses as a hold).
  const char* broken[] = {"1 pad connect sega",
                          "1 pad down z",
                          "1 pad axis leftz 0",
                          "1 pad axis leftx 2",
                          "1 pad axis leftx a",
                          "1 pad wiggle",
                          "1 pad",
                          "1 pad disconnect now",
                          "1 hold f1",
                          "1 key shift"};
  for (const char* line : broken) {
    SCOPED_TRACE(line);
    std::vector<TScriptCommand> commands;
    std::string error;
    EXPECT_FALSE(ParseHarnessScript(line, commands, error));
    // rfind at position 0 checks that the error starts with the given text; every error carries
    // the line it came from.
    EXPECT_EQ(error.rfind("line 1: ", 0), 0u) << error;
  }
}

// "key down" is a tap: frame 3 queues only the key going down, and the matching key-up is queued
// before frame 4.
TEST_F(Harness, AKeyTapGoesUpBeforeTheNextFrame) {
  THarnessOptions options;
  options.Active = true;
  std::string error;
  ASSERT_TRUE(ParseHarnessScript("3 key down\n", options.Script, error));
  InstallHarness(options);
  // True means messages were queued for this frame.
  EXPECT_TRUE(HarnessBeforeFrame(3));
  auto messages = DrainMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].Message, kMsgKeyDown);
  EXPECT_EQ(messages[0].WParam, kNavDown);
  // A second call for the same frame queues nothing, since each frame's commands run once.
  EXPECT_FALSE(HarnessBeforeFrame(3));
  EXPECT_TRUE(HarnessBeforeFrame(4));
  messages = DrainMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].Message, kMsgKeyUp);
  EXPECT_EQ(messages[0].WParam, kNavDown);
}

TEST_F(Harness, BrokenLinesAreReportedWithTheirNumber) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"0 quit\n", "line 1: expected FRAME COMMAND"},
      {"x quit\n", "line 1: expected FRAME COMMAND"},
      {"# c\n3\n", "line 2: expected FRAME COMMAND"},
      {"5 quit\n3 quit\n", "line 2: frame 3 comes after frame 5"},
      {"1 move 1\n", "line 1: move takes 2 argument(s)"},
      {"1 move a b\n", "line 1: move needs two integers"},
      {"1 down middle\n", "line 1: button must be left or right"},
      {"1 key f12\n", "line 1: key must be escape, return, backspace"},
      {"1 hold return\n", "line 1: hold and release take up"},
      {"1 char 300\n", "line 1: char needs a code from 0 to 255"},
      {"1 deactivate -5\n", "line 1: needs a duration in milliseconds"},
      {"1 quit now\n", "line 1: quit takes 0 argument(s)"},
      {"1 step\n", "line 1: step takes 1 argument(s)"},
      {"1 step -1\n", "line 1: step needs a number of ticks"},
      {"1 jump\n", "line 1: unknown command jump"},
  };
  for (const Case& c : cases) {
    std::vector<TScriptCommand> commands;
    std::string error;
    EXPECT_FALSE(ParseHarnessScript(c.script, commands, error)) << c.script;
    // Only the start of each message is checked, so the message may go on after it, for example to
    // list the rest of the allowed keys.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.script << " gave: " << error;
    // A failing script yields no commands, even when earlier lines parsed, as in the "5 quit"
    // case.
    EXPECT_TRUE(commands.empty());
  }
}

TEST_F(Harness, FlagsAreTakenOutWhereverTheyStand) {
  const std::string script = dir_.Write("s.txt", "2 quit\n");
  // The harness flags and their values leave args, and everything else, such as "-cr", stays in
  // its order.
  std::vector<std::string> args = {"bramblefold", "--seed",   "5",  "-cr",          "--script",
                                   script,        "--frames", "10", "--fixed-step", "100"};
  THarnessOptions options;
  std::string error;
  ASSERT_TRUE(ParseHarnessFlags(args, options, error)) << error;
  EXPECT_EQ(args, (std::vector<std::string>{"bramblefold", "-cr"}));
  EXPECT_TRUE(options.Active);
  EXPECT_EQ(options.Seed, 5u);
  EXPECT_EQ(options.Frames, 10);
  EXPECT_EQ(options.FixedStep, 100);
  ASSERT_EQ(options.Script.size(), 1u);
  EXPECT_EQ(options.Script[0].Frame, 2);

  // options still holds the results above, so Active coming back false shows each parse sets it
  // afresh.
  std::vector<std::string> plain = {"bramblefold", "my.cfg"};
  ASSERT_TRUE(ParseHarnessFlags(plain, options, error));
  EXPECT_FALSE(options.Active);
  EXPECT_EQ(plain.size(), 2u);
}

TEST_F(Harness, BadFlagsAreRefused) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  const Case cases[] = {
      {{"b", "--fast"}, "unknown option --fast"},
      {{"b", "--seed"}, "--seed needs a value"},
      {{"b", "--seed", "-1"}, "--seed needs a number"},
      {{"b", "--frames", "0"}, "--frames needs a number from 1"},
      {{"b", "--fixed-step", "ten"}, "--fixed-step needs a number of ticks"},
      {{"b", "--script", "/no/such/script.txt"}, "cannot read script /no/such/script.txt"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    THarnessOptions options;
    std::string error;
    EXPECT_FALSE(ParseHarnessFlags(args, options, error)) << c.error;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

// The step is counted in timer ticks, and one pinned seed must give the same random sequence after
// every reseed.
TEST_F(Harness, TheFixedStepDrivesEveryTimerAndTheSeedIsPinned) {
  THarnessOptions options;
  options.Active = true;
  options.FixedStep = 250;
  options.Seed = 77;
  InstallHarness(options);
  EXPECT_TRUE(PlatformUnderHarness());

  TGENTimer frame, other;
  frame.Restart();
  other.Restart();
  // Each HarnessBeginFrame moves one clock shared by all timers by the step: a timer restarted
  // before one begin measures 250, and one restarted before two begins measures 500.
  HarnessBeginFrame();
  EXPECT_EQ(frame.Measure(), 250);
  HarnessBeginFrame();
  EXPECT_EQ(other.Measure(), 500);

  // With the seed pinned, each reseed starts the same sequence again, so the first draw repeats.
  RandomReseed();
  const int first = Random(1000000);
  RandomReseed();
  EXPECT_EQ(Random(1000000), first);

  ResetHarness();
  EXPECT_FALSE(PlatformUnderHarness());
}

TEST_F(Harness, AStepCommandChangesTheFixedStepFromItsFrameOn) {
  THarnessOptions options;
  std::string error;
  // Command words are read in any case, so STEP parses as a step.
  ASSERT_TRUE(ParseHarnessScript("3 STEP 167\n", options.Script, error)) << error;
  ASSERT_EQ(options.Script[0].Kind, TScriptCommandKind::Step);
  options.Active = true;
  options.FixedStep = 100;
  InstallHarness(options);
  TGENTimer timer;
  std::vector<int64_t> steps;
  // The step command runs in HarnessBeforeFrame, before that frame's HarnessBeginFrame, so frame 3
  // already measures 167, and frame 4 keeps it.
  for (int frame = 1; frame <= 4; ++frame) {
    timer.Restart();
    EXPECT_FALSE(HarnessBeforeFrame(frame));  // nothing for the window to take
    HarnessBeginFrame();
    steps.push_back(timer.Measure());
  }
  EXPECT_EQ(steps, (std::vector<int64_t>{100, 100, 167, 167}));

  // A real-time run has no step to change: the command is logged and the clock stays real.
  ResetHarness();
  // With no timing source and no fixed step, the run uses real time and the step command has
  // nothing to change.
  SetTimingSource(nullptr, 0);
  options.FixedStep.reset();
  InstallHarness(options);
  HarnessBeforeFrame(3);
  EXPECT_FALSE(HarnessFixedStep());
  EXPECT_TRUE(log_.Has("Harness: step needs --fixed-step; frame 3 keeps real time")) << log_.Text();
}

TEST_F(Harness, AFramesCommandsAreQueuedOnceBeforeThatFrame) {
  THarnessOptions options;
  std::string error;
  // Frame 2 has no commands, frame 3's shot queues no message of its own, and minimize and
  // deactivate each come back with the matching restore within the same frame.
  ASSERT_TRUE(
      ParseHarnessScript("1 move 10 20\n1 down left\n1 up right\n3 char 65\n3 shot x.png\n4 minimize 0\n"
                         "5 deactivate 0\n6 close\n7 quit\n",
                         options.Script, error));
  options.Active = true;
  InstallHarness(options);

  EXPECT_TRUE(HarnessBeforeFrame(1));
  auto messages = DrainMessages();
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0].Message, static_cast<uint32_t>(kMsgMouseMove));
  EXPECT_EQ(messages[0].X, 10);
  EXPECT_EQ(messages[0].Y, 20);
  EXPECT_EQ(messages[1].Message, static_cast<uint32_t>(kMsgLeftDown));
  EXPECT_EQ(messages[1].X, 10);  // at the scripted pointer
  EXPECT_EQ(messages[2].Message, static_cast<uint32_t>(kMsgRightUp));
  EXPECT_FALSE(HarnessBeforeFrame(1));  // once only
  EXPECT_FALSE(HarnessBeforeFrame(2));

  EXPECT_TRUE(HarnessBeforeFrame(3));
  messages = DrainMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].WParam, 65u);

  // Without video there is no clock to wait on: the window comes back at once.
  EXPECT_TRUE(HarnessBeforeFrame(4));
  messages = DrainMessages();
  ASSERT_EQ(messages.size(), 4u);
  // Minimize gives four messages: the size goes to minimized and the window is deactivated (WParam
  // 0), then the size is restored and it is activated again (WParam 1).
  EXPECT_EQ(messages[0].Message, static_cast<uint32_t>(kMsgSize));
  EXPECT_EQ(messages[0].WParam, static_cast<uint32_t>(kSizeMinimized));
  EXPECT_EQ(messages[1].Message, static_cast<uint32_t>(kMsgActivate));
  EXPECT_EQ(messages[1].WParam, 0u);
  EXPECT_EQ(messages[2].WParam, static_cast<uint32_t>(kSizeRestored));
  EXPECT_EQ(messages[3].WParam, 1u);

  EXPECT_TRUE(HarnessBeforeFrame(5));
  messages = DrainMessages();
  // Deactivate 0 gives a deactivation followed at once by a reactivation.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].WParam, 0u);
  EXPECT_EQ(messages[1].WParam, 1u);

  EXPECT_TRUE(HarnessBeforeFrame(6));
  EXPECT_EQ(DrainMessages()[0].Message, static_cast<uint32_t>(kMsgClose));

  // Quit both raises the quit request count and queues a quit message.
  const int quits = QuitRequestCount();
  EXPECT_TRUE(HarnessBeforeFrame(7));
  EXPECT_EQ(QuitRequestCount(), quits + 1);
  EXPECT_EQ(DrainMessages()[0].Message, static_cast<uint32_t>(kMsgQuit));
}

// The quit is asked for after the last allowed frame (2 here), not before it or after frame 1.
TEST_F(Harness, TheFrameLimitAsksToQuitAfterItsFrame) {
  THarnessOptions options;
  options.Active = true;
  options.Frames = 2;
  InstallHarness(options);
  const int quits = QuitRequestCount();
  HarnessAfterFrame(1);
  EXPECT_EQ(QuitRequestCount(), quits);
  HarnessAfterFrame(2);
  EXPECT_EQ(QuitRequestCount(), quits + 1);
}
