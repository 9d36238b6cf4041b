// The application frame end to end: start-up and shutdown order in the log, the driver block,
// the single-instance rule, "-cr", full screen with and without a usable mode, the harness's
// script commands and screenshots, and the settings file written back on every way out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/e2e_run.h"

namespace {

// Every test here starts the game under an X display; without DISPLAY the fixture skips each test
// instead of failing it, so a headless run reports skips rather than errors.
class Foundation : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display: run under xvfb-run (./scripts/test.sh does)";
  }
};

// Matches whole lines only: a log line that merely begins with or contains the text does not
// count, and an empty list gives false.
bool Contains(const std::vector<std::string>& lines, std::string_view line) {
  for (const std::string& l : lines) {
    if (l == line) return true;
  }
  return false;
}

}  // namespace

TEST_F(Foundation, StartUpAndShutdownRunInOrderAndTheSettingsFileIsRewritten) {
  TE2ERun run;
  TE2EOptions options;
  // A script line is a frame number and a command; the line starting with # is a remark, and the
  // run's success shows it is ignored rather than treated as an unknown command.
  options.Script = "# the window's close button after a few frames\n5 close\n";
  const TE2EResult result = run.Run(options);
  ASSERT_TRUE(result.Ok()) << result.Describe();

  // The log must hold these lines in this order, start-up first and shutdown last; 1280 x 1024 is
  // the desktop size of the virtual display the tests run on.
  EXPECT_TRUE(HasLogLinesInOrder(result.LogLines,
                                 {
                                     "Begin trace config file: " + run.Path("data/default.cfg"),
                                     "Loading engine settings...",
                                     "Init settings...",
                                     "Register Window class...",
                                     "2D render begin creating...",
                                     "Time operations init. done.",
                                     "Init GENTimer. done.",
                                     "Create GENWindow...",
                                     "Init desktop rect: 1280  1024",
                                     "Save user resolution: 1280  1024  ",
                                     "Get Window context...",
                                     "Create render device...",
                                     "====================RENDER INFO==========================",
                                     "====================END RENDER INFO==========================",
                                     "Reshape Window...",
                                     "Creating directinput...",
                                     "Creating mouse...",
                                     "Set mouse format data...",
                                     "Set Cooperative Level for mouse...",
                                     "Acquire mouse...",
                                     "Begin program loop...",
                                     "Terminate GENApplication...",
                                     "Delete GENTimer. done.",
                                     "Destroy render device...",
                                     "Begin save settings strings... : " + run.Path("data/default.cfg"),
                                 }))
      << result.Describe();
  // A window, not full screen: the display mode was never touched.
  EXPECT_FALSE(Contains(result.LogLines, "Setting old screen settings...done"));
  // In a window the display mode is neither changed at start nor restored at the end.
  EXPECT_FALSE(Contains(result.LogLines, "Change Screen Resolution..."));

  // Rewritten at the end: a known key's line loses its trailing remark, comments stay.
  const std::string settings = run.ReadFile("data/default.cfg");
  // Lines are written back with CRLF ends, so the key must stand on a line of its own, with
  // nothing after its value.
  EXPECT_NE(settings.find("\r\ngenFullScreen 0\r\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("// Bramblefold settings."), std::string::npos) << settings;
}

TEST_F(Foundation, TheDriverBlockListsOneExtensionPerLine) {
  TE2ERun run;
  TE2EOptions options;
  options.Frames = 2;
  const TE2EResult result = run.Run(options);
  ASSERT_TRUE(result.Ok()) << result.Describe();

  const auto& lines = result.LogLines;
  // The vendor heading, the extensions heading and the end banner locate the three parts of the
  // render-info block.
  const int vendor = FindLogLine(lines, "--VENDOR NAME---");
  const int first = FindLogLine(lines, "--EXTENSIONS---");
  const int end = FindLogLine(lines, "====================END RENDER INFO");
  ASSERT_GE(vendor, 0) << result.Describe();
  // More than ten lines must lie between the extensions heading and the end banner, so a short or
  // empty extension list fails here.
  ASSERT_GT(end, first + 10) << "expected a list of extensions\n" << result.Describe();
  // The line after the vendor heading carries the driver's vendor name and must not be blank.
  EXPECT_FALSE(lines[static_cast<size_t>(vendor + 1)].empty());
  // Each line between the extensions heading and the end banner is one extension name: no spaces,
  // and a GL_ prefix.
  for (int i = first + 1; i < end; ++i) {
    const std::string& name = lines[static_cast<size_t>(i)];
    EXPECT_EQ(name.find(' '), std::string::npos) << "line " << i << ": " << name;
    EXPECT_TRUE(name.rfind("GL_", 0) == 0) << "line " << i << ": " << name;
  }
  // The banners are 57 characters; the end banner begins with a carriage return of its own.
  EXPECT_NE(result.Log.find("\r\n\r====================END RENDER INFO==========================\r\n"),
            std::string::npos);
}

TEST_F(Foundation, AShotIsThePngOfTheFrameAtTheClientSize) {
  TE2ERun run;
  run.SetSetting("genWindowWidth", "800");
  run.SetSetting("genWindowHeight", "600");
  TE2EOptions options;
  // Frame 2 saves the shot, frame 3 ends the game; the window's client area is set to 800 x 600 by
  // the two settings above.
  options.Script = "2 shot shots/second.png\n3 quit\n";
  const TE2EResult result = run.Run(options);
  ASSERT_TRUE(result.Ok()) << result.Describe();
  // The harness logs each shot with the path as given in the script, relative to the working
  // directory.
  EXPECT_TRUE(Contains(result.LogLines, "Shot: shots/second.png")) << result.Describe();

  TE2EImage shot;
  ASSERT_TRUE(ReadPNG(run.Path("shots/second.png"), shot));
  EXPECT_EQ(shot.Width, 800);
  EXPECT_EQ(shot.Height, 600);
  // The loading screen clears to black; its picture sits in the middle.
  EXPECT_EQ(shot.Pixel(0, 0), 0x000000u);
  EXPECT_EQ(shot.Pixel(799, 599), 0x000000u);
}

// The process ends without exit handlers, so nothing the harness writes may wait in a buffer
// for them: the frame-times record holds every frame up to the quit, the last one included.
TEST_F(Foundation, TheFrameTimesRecordHoldsEveryFrameUpToTheQuit) {
  TE2ERun run;
  TE2EOptions options;
  options.Frames = 5;
  options.Args = {"--frame-times", "times.txt"};
  const TE2EResult result = run.Run(options);
  ASSERT_TRUE(result.Ok()) << result.Describe();
  std::ifstream file(run.Path("times.txt"));
  std::vector<int> frames;
  std::string line;
  while (std::getline(file, line)) frames.push_back(std::atoi(line.c_str()));
  // Exactly frames 1 to 5, in order: a lost last frame or a doubled line would both fail the
  // comparison.
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5})) << result.Describe();
}

TEST_F(Foundation, ASecondStartRaisesTheRunningGameAndEnds) {
  TE2ERun run;
  TE2EOptions first;
  first.Script = "1 shot shots/up.png\n";
  // Start returns while the game keeps running; waiting for its first shot proves it has a window
  // and has drawn before the second start.
  TE2EProcess running = run.Start(first);
  ASSERT_TRUE(running.WaitForFile("shots/up.png")) << "the first game never showed a frame";

  TE2EOptions second;
  second.WorkingDir = "second";  // its own log.txt, so the first one's stays whole
  second.Frames = 1;
  const TE2EResult redirected = run.Run(second);
  ASSERT_TRUE(redirected.Ok()) << redirected.Describe();
  // The second instance loads settings, then finds the first one running: it never registers a
  // window class or creates a window, yet it still saves its settings on the way out.
  EXPECT_TRUE(Contains(redirected.LogLines, "Loading engine settings..."));
  EXPECT_EQ(FindLogLine(redirected.LogLines, "Register Window class..."), -1) << redirected.Describe();
  EXPECT_EQ(FindLogLine(redirected.LogLines, "Create GENWindow..."), -1);
  EXPECT_GE(FindLogLine(redirected.LogLines, "Begin save settings strings... : "), 0);

  // The first game must have survived the second start; it is then stopped and its log must show
  // the raise request arriving inside its program loop.
  ASSERT_TRUE(running.Running());
  running.Terminate();
  const TE2EResult result = running.Wait();
  ASSERT_TRUE(result.Ok()) << result.Describe();
  EXPECT_TRUE(
      HasLogLinesInOrder(result.LogLines, {"Begin program loop...", "Raise request received",
                                           "Terminate GENApplication...", "Destroy render device..."}))
      << result.Describe();
}

TEST_F(Foundation, TheChooserWithAMissingModuleIsLoggedAndTheSettingsAreStillWritten) {
  TE2ERun run;
  run.SetSetting("modChangeResolution", "\"modules\\nowhere.so\"");
  // The remark after the value must be gone from the file once the run ends, even though the
  // chooser fails.
  run.SetSetting("genWindowWidth", "1024 // the remark goes at the final save");
  TE2EOptions options;
  options.Args = {"-cr"};
  const TE2EResult result = run.Run(options);
  ASSERT_TRUE(result.Ok()) << result.Describe();
  // The log names the module as the settings file writes it.
  EXPECT_TRUE(HasLogLinesInOrder(result.LogLines, {"---run module modules\\nowhere.so",
                                                   ErrorLine(12, "LoadLibrary error modules\\nowhere.so"),
                                                   "Begin save settings strings... : "}))
      << result.Describe();
  // A failed chooser ends the run before any window is made.
  EXPECT_EQ(FindLogLine(result.LogLines, "Create GENWindow..."), -1);
  EXPECT_NE(run.ReadFile("data/default.cfg").find("\r\ngenWindowWidth 1024\r\n"), std::string::npos);
}

TEST_F(Foundation, TheChoosersAnswerReachesTheSettingsFile) {
  struct Case {
    // Each answer reads WIDTHxHEIGHTxBITS:FULLSCREEN; for example 800x600x16:1 must leave
    // genWindowWidth 800, genFullScreen 1 and cgBitsPerPixel 16 in the file, while cancel leaves
    // 1024, 0 and 32.
    const char* module;  // modChangeResolution as written; nullptr: the shipped value
    const char* answer;
    const char* width;
    const char* fullScreen;
    const char* bits;
  };
  const Case cases[] = {
      {nullptr, "800x600x16:1", "800", "1", "16"},
      {nullptr, "cancel", "1024", "0", "32"},                          // nothing changes
      {"\"modules\\crmodule.so\"", "640x480x32:0", "640", "0", "32"},  // a path with backslashes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    TE2ERun run;
    if (c.module) run.SetSetting("modChangeResolution", c.module);
    TE2EOptions options;
    options.Args = {"-cr"};
    // The answer the chooser module gives is passed in through the environment of the game
    // process.
    options.Env = {{"BF_CRMODULE_ANSWER", c.answer}};
    const TE2EResult result = run.Run(options);
    ASSERT_TRUE(result.Ok()) << result.Describe();
    // The logged error banner begins with hashes, so no line matched by them means no error was
    // reported for this answer.
    EXPECT_EQ(FindLogLine(result.LogLines, "###"), -1) << result.Describe();
    const std::string settings = run.ReadFile("data/default.cfg");
    EXPECT_NE(settings.find(std::string("\r\ngenWindowWidth ") + c.width + "\r\n"), std::string::npos)
        << settings;
    EXPECT_NE(settings.find(std::string("\r\ngenFullScreen ") + c.fullScreen + "\r\n"), std::string::npos);
    EXPECT_NE(settings.find(std::string("\r\ncgBitsPerPixel ") + c.bits + "\r\n"), std::string::npos);
  }
}

TEST_F(Foundation, FullScreenInAModeTheDisplayLacksFallsBackToAWindow) {
  TE2ERun run;
  // 1000 x 700 is a mode the virtual display does not offer, so the switch fails and the game must
  // go on in a window of that size.
  run.SetSetting("genFullScreen", "1");
  run.SetSetting("genWindowWidth", "1000");
  run.SetSetting("genWindowHeight", "700");
  TE2EOptions options;
  options.Script = "2 shot shots/window.png\n3 close\n";
  const TE2EResult result = run.Run(options);
  ASSERT_TRUE(result.Ok()) << result.Describe();
  EXPECT_TRUE(HasLogLinesInOrder(
      result.LogLines,
      {"Change Screen Resolution...", "Change Screen Resolution failed...",
       ErrorLine(6, "Running in window mode..."), "Get Window context...", "Begin program loop..."}))
      << result.Describe();
  // The mode was never changed, so nothing is restored at the end.
  EXPECT_FALSE(Contains(result.LogLines, "Setting old screen settings...done"));
  // The virtual display has no window frame, so the outer size is the client size.
  TE2EImage shot;
  ASSERT_TRUE(ReadPNG(run.Path("shots/window.png"), shot));
  EXPECT_EQ(shot.Width, 1000);
  EXPECT_EQ(shot.Height, 700);
}

TEST_F(Foundation, FullScreenInTheDisplaysModeIsLeftAtTheEnd) {
  TE2ERun run;
  run.SetSetting("genFullScreen", "1");
  run.SetSetting("genWindowWidth", "1280");
  run.SetSetting("genWindowHeight", "1024");
  TE2EOptions options;
  options.Script = "2 shot shots/full.png\n3 close\n";
  const TE2EResult result = run.Run(options);
  ASSERT_TRUE(result.Ok()) << result.Describe();
  // 1280 x 1024 is the display's own mode: the switch succeeds and the old mode is restored after
  // the application terminates and before the timer is deleted.
  EXPECT_TRUE(HasLogLinesInOrder(
      result.LogLines, {"Change Screen Resolution...", "Get Window context...", "Terminate GENApplication...",
                        "Setting old screen settings...done", "Delete GENTimer. done."}))
      << result.Describe();
  EXPECT_FALSE(Contains(result.LogLines, "Change Screen Resolution failed..."));
  TE2EImage shot;
  ASSERT_TRUE(ReadPNG(run.Path("shots/full.png"), shot));
  EXPECT_EQ(shot.Width, 1280);
  EXPECT_EQ(shot.Height, 1024);
}

TEST_F(Foundation, DeactivationAndMinimisingPauseTheFramesUntilTheWindowIsBack) {
  TE2ERun run;
  TE2EOptions options;
  // The window loses focus at frame 2 and is minimised at frame 3; the shot at frame 4 can only
  // exist once frames run again.
  options.Script =
      "2 deactivate 200\n"
      "3 minimize 200\n"
      "4 shot shots/back.png\n"
      "5 quit\n";
  const TE2EResult result = run.Run(options);
  ASSERT_TRUE(result.Ok()) << result.Describe();
  EXPECT_TRUE(run.Exists("shots/back.png"));
  // Restoring reshapes the window (once at creation, once after the minimise).
  int reshapes = 0;
  for (const std::string& line : result.LogLines) reshapes += line == "Reshape Window..." ? 1 : 0;
  // Exactly two reshapes: one when the window is created and one when it comes back from being
  // minimised.
  EXPECT_EQ(reshapes, 2) << result.Describe();
}

TEST_F(Foundation, WithoutVideoTheClassIsNotRegisteredAndTheBoxIsLogged) {
  TE2ERun run;
  TE2EOptions options;
  // An unknown video driver makes window class registration fail; the run still counts as ok and
  // still saves its settings.
  options.Env = {{"SDL_VIDEODRIVER", "none-at-all"}};
  options.Frames = 1;
  const TE2EResult result = run.Run(options);
  ASSERT_TRUE(result.Ok()) << result.Describe();
  EXPECT_TRUE(HasLogLinesInOrder(
      result.LogLines,
      {"Register Window class...", ErrorLine(8, "RegisterClassEx Failed!"),
       "MessageBox: Error: Error Registering Window Class!", "Begin save settings strings... : "}))
      << result.Describe();
  EXPECT_EQ(FindLogLine(result.LogLines, "Create GENWindow..."), -1);
}

TEST_F(Foundation, WithoutAGLLibraryTheStartUpEndsWithItsBoxAndTheSettingsAreStillWritten) {
  TE2ERun run;
  run.SetSetting("genWindowWidth", "1024 // the remark goes at the final save");
  TE2EOptions options;
  // SDL can make the window but not its GL context, so start-up stops at the render device and the
  // error box is logged.
  options.Env = {{"SDL_OPENGL_LIBRARY", "/no/such/libGL.so"}};  // no window can have GL
  options.Frames = 1;
  const TE2EResult result = run.Run(options);
  ASSERT_TRUE(result.Ok()) << result.Describe();
  // The window itself is made; its GL context is what fails.
  EXPECT_TRUE(HasLogLinesInOrder(
      result.LogLines,
      {"Init GENTimer. done.", "Create GENWindow...", "Save user resolution: ", "Get Window context...",
       "Create render device...", ErrorLine(9, "GL init critical error, application terminate"),
       ErrorLine(7, "terminating.."), "MessageBox: Error: Error Creating OpenGL Window",
       "Begin save settings strings... : "}))
      << result.Describe();
  // Input, the program loop and destroying a render device that was never made must all be absent.
  for (const char* never : {"Creating directinput...", "Begin program loop...", "Destroy render device..."}) {
    EXPECT_EQ(FindLogLine(result.LogLines, never), -1) << never;
  }
  EXPECT_NE(run.ReadFile("data/default.cfg").find("\r\ngenWindowWidth 1024\r\n"), std::string::npos);
  // The failure is reported once, as terminating, without a second application-terminate error
  // line.
  EXPECT_EQ(FindLogLine(result.LogLines, ErrorLine(7, "Application terminate")), -1);
}

TEST_F(Foundation, WithoutALogFileTheGameRunsAsUsual) {
  TE2ERun run;
  run.SetSetting("genWindowWidth", "1024 // the remark goes at the final save");
  // A directory stands where the log file would be, so opening the log fails; the game must run,
  // shoot and save regardless, with an empty log.
  std::filesystem::create_directories(run.Path("nolog/log.txt"));  // log.txt cannot be created
  TE2EOptions options;
  options.WorkingDir = "nolog";
  options.Script = "3 shot shots/frame.png\n4 close\n";
  const TE2EResult result = run.Run(options);
  ASSERT_TRUE(result.Ok()) << result.Describe();
  EXPECT_TRUE(result.LogLines.empty());
  EXPECT_TRUE(run.Exists("nolog/shots/frame.png"));
  EXPECT_NE(run.ReadFile("data/default.cfg").find("\r\ngenWindowWidth 1024\r\n"), std::string::npos);
}

TEST_F(Foundation, AFirstArgumentNamesTheSettingsFileWhereverTheHarnessFlagsStand) {
  TE2ERun run;
  run.WriteFile("data/other.cfg", "genWindowWidth 320 // small\r\ngenWindowHeight 200\r\n");
  TE2EOptions options;
  // The settings path comes after the harness flags and their value, and must still be taken as
  // the settings file.
  options.Args = {"--seed", "7", "data/other.cfg"};
  options.Script = "1 shot shots/small.png\n2 quit\n";
  const TE2EResult result = run.Run(options);
  ASSERT_TRUE(result.Ok()) << result.Describe();
  EXPECT_TRUE(
      HasLogLinesInOrder(result.LogLines, {"Begin trace config file: " + run.Path("data/other.cfg"),
                                           "Begin save settings strings... : " + run.Path("data/other.cfg")}))
      << result.Describe();
  TE2EImage shot;
  ASSERT_TRUE(ReadPNG(run.Path("shots/small.png"), shot));
  EXPECT_EQ(shot.Width, 320);
  EXPECT_EQ(shot.Height, 200);
  // The remark after 320 is dropped when the file is written back, so the value is followed
  // directly by CRLF.
  EXPECT_NE(run.ReadFile("data/other.cfg").find("genWindowWidth 320\r\n"), std::string::npos);
}

TEST_F(Foundation, ABrokenScriptEndsTheRunWithItsLineNumber) {
  TE2ERun run;
  TE2EOptions options;
  options.Script = "1 move 10 10\n2 jump\n";
  const TE2EResult result = run.Run(options);
  // A script error ends the run with exit code 2 and names the offending line, before any window
  // is created.
  EXPECT_EQ(result.ExitCode, 2) << result.Describe();
  EXPECT_NE(result.Stderr.find("line 2: unknown command jump"), std::string::npos) << result.Stderr;
  EXPECT_EQ(FindLogLine(result.LogLines, "Create GENWindow..."), -1);
}

TEST_F(Foundation, DepthBitsTheDisplayLacksGiveTheClosestFormatInstead) {
  TE2ERun run;
  // No display format offers 200 depth bits; the closest available format must be chosen without
  // an error line of code 7.
  run.SetSetting("cgZDepth", "200");
  TE2EOptions options;
  options.Frames = 2;
  const TE2EResult result = run.Run(options);
  ASSERT_TRUE(result.Ok()) << result.Describe();
  EXPECT_TRUE(HasLogLinesInOrder(result.LogLines, {"Create render device...", "Begin program loop..."}))
      << result.Describe();
  EXPECT_EQ(FindLogLine(result.LogLines, "###################### ERROR: code = 7"), -1);
}
