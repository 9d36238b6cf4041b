// Platform services that need no display: directory listing, the shell's open, message boxes
// under the harness, modules, the single-instance lock and socket, the PNG writer and the
// message queue.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "engine_test_support.h"
#include "platform/platform.h"
#include "platform/platform_instance.h"
#include "platform/platform_log.h"
#include "platform/platform_png.h"
#include "platform/platform_window.h"

using namespace enginetest;

namespace {

// Sets an environment variable for the life of the object.
class TScopedEnv {
 public:
  TScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~TScopedEnv() {
    if (had_) {
      setenv(name_.c_str(), old_.c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }

 private:
  std::string name_, old_;
  bool had_ = false;
};

}  // namespace

TEST(PlatformFiles, ListingMatchesTheExtensionInAnyCaseSkipsFoldersAndSortsByName) {
  TTempDir dir;
  for (const char* name : {"a.XM", "b.xm", "c.mod", "e.txt", "xm", "d.xm/inner.txt"}) dir.Write(name, "x");
  dir.Write("B2.xm", "x");
  EXPECT_EQ(PlatformListFiles(dir.Dir(), "*.xm"), (std::vector<std::string>{"a.XM", "b.xm", "B2.xm"}));
  EXPECT_EQ(PlatformListFiles(dir.Dir(), "*.MOD"), (std::vector<std::string>{"c.mod"}));
  EXPECT_TRUE(PlatformListFiles(dir.File("missing") + "/", "*.xm").empty());
}

TEST(PlatformFiles, NamesSortWithOnlyAsciiLettersFoldedAndBytesUnsigned) {
  TTempDir dir;
  // Folded to capitals, '_' (0x5F) comes after the letters; names equal but for their case
  // go by their bytes; a byte from 0x80 on (UTF-8) comes after every ASCII character.
  for (const char* name : {"\xc3\xa9t\xc3\xa9.mod", "_x.mod", "b.mod", "A.mod", "a.mod", "Z.mod"}) {
    dir.Write(name, "x");
  }
  EXPECT_EQ(
      PlatformListFiles(dir.Dir(), "*.mod"),
      (std::vector<std::string>{"A.mod", "a.mod", "b.mod", "Z.mod", "_x.mod", "\xc3\xa9t\xc3\xa9.mod"}));
}

TEST(PlatformDesktop, UnderTheHarnessBoxesAndDocumentsGoToTheLog) {
  TLogCapture log;
  TTempDir dir;
  PlatformSetUnderHarness(true);
  PlatformMessageBox("Error Creating OpenGL Window", "Error");
  PlatformShellOpen(dir.File("exitgame.url"));  // missing: nothing at all
  const std::string url = dir.Write("exitgame.url", "[InternetShortcut]\n");
  PlatformShellOpen(url);
  PlatformSetUnderHarness(false);
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"MessageBox: Error: Error Creating OpenGL Window",
                                                   "Shell open: " + url}));
}

TEST(PlatformDesktop, ReportsReachTheLogOnlyThroughTheSinkTheLogInstalls) {
  TLogCapture log;  // opening the log makes it the platform's sink
  PlatformLog("through the sink");
  PlatformSetLogSink(nullptr);
  PlatformLog("nowhere");  // no sink: dropped, as a line is while no log is open
  PostQuitRequest();
  PlatformSetLogSink(&LogLine);
  PlatformClearMessages();
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"through the sink"}));
}

TEST(PlatformModules, LoadingLooksUpExportsAndUnloads) {
  TPlatformModule missing;
  EXPECT_FALSE(missing.Load("/no/such/module.so"));
  EXPECT_FALSE(missing.Loaded());
  EXPECT_EQ(missing.Symbol("anything"), nullptr);

  TPlatformModule libm;
  ASSERT_TRUE(libm.Load("libm.so.6"));
  EXPECT_NE(libm.Symbol("cos"), nullptr);
  EXPECT_EQ(libm.Symbol("GENUserSelectWindowMode"), nullptr);
  libm.Unload();
  EXPECT_FALSE(libm.Loaded());
}

TEST(SingleInstance, ASecondHolderIsRefusedAndItsRaiseRequestIsAnswered) {
  TTempDir dir;
  TScopedEnv runtime("XDG_RUNTIME_DIR", dir.Dir().c_str());
  {
    TSingleInstance first;
    ASSERT_EQ(first.Acquire("TEST"), TSingleInstance::TResult::First);
    EXPECT_EQ(first.LockPath(), dir.Dir() + "/TEST.lock");
    TSingleInstance second;
    EXPECT_EQ(second.Acquire("TEST"), TSingleInstance::TResult::Second);
    // No window yet: the request goes nowhere, but the first instance still answers.
    EXPECT_TRUE(second.SendRaiseRequest());
    TSingleInstance other;
    EXPECT_EQ(other.Acquire("OTHER"), TSingleInstance::TResult::First);
  }
  // The lock goes with its holder, and so does the socket.
  EXPECT_FALSE(std::filesystem::exists(dir.File("TEST.sock")));
  TSingleInstance again;
  EXPECT_EQ(again.Acquire("TEST"), TSingleInstance::TResult::First);
}

TEST(SingleInstance, WithoutARuntimeDirectoryAPrivateOneUnderTmpIsUsed) {
  TScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
  const std::string dir = TSingleInstance::RuntimeDirectory();
  EXPECT_EQ(dir, "/tmp/bramblefold-" + std::to_string(getuid()));
  struct stat info;
  ASSERT_EQ(stat(dir.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(info.st_uid, getuid());
}

TEST(PlatformPng, RowsAreWrittenTopFirst) {
  TTempDir dir;
  const std::vector<uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255,  // top row: red green blue
                                    1,   2, 3, 4, 5,   6, 7, 8, 9};
  const std::string path = dir.File("frame.png");
  ASSERT_TRUE(PlatformWritePNG(path, 3, 2, rgb));
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> back(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, back.data(), 0, nullptr));
  EXPECT_EQ(image.width, 3u);
  EXPECT_EQ(image.height, 2u);
  EXPECT_EQ(back, rgb);

  EXPECT_FALSE(PlatformWritePNG(dir.File("no/such/dir/x.png"), 3, 2, rgb));
  EXPECT_FALSE(PlatformWritePNG(dir.File("short.png"), 4, 2, rgb));  // too few pixels
  EXPECT_FALSE(std::filesystem::exists(dir.File("short.png")));
}

TEST(PlatformMessages, PostedMessagesComeOutInOrderAndTheQuitRequestIsLogged) {
  TLogCapture log;
  PlatformClearMessages();
  TWindowMessage move;
  move.Message = kMsgMouseMove;
  move.X = 3;
  PlatformPostMessage(move);
  const int before = QuitRequestCount();
  PostQuitRequest();
  EXPECT_EQ(QuitRequestCount(), before + 1);
  TWindowMessage m;
  ASSERT_TRUE(PlatformPeekMessage(m));
  EXPECT_EQ(m.Message, static_cast<uint32_t>(kMsgMouseMove));
  EXPECT_EQ(m.X, 3);
  ASSERT_TRUE(PlatformPeekMessage(m));
  EXPECT_EQ(m.Message, static_cast<uint32_t>(kMsgQuit));
  EXPECT_FALSE(PlatformPeekMessage(m));
  PlatformWaitMessage();  // without video: returns at once
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Terminate GENApplication..."}));
}
