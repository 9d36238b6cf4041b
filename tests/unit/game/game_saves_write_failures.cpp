// Every save of a file the player keeps (the settings file, top10.dat) against a disk that
// fails: full at a chosen byte, an I/O error, a flush or a rename that fails. The old file must
// stay whole, no temporary file may be left, and the log must name the file not saved.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>

#include "engine/genSafeSave.h"
#include "engine/genSettings.h"
#include "engine/genUtils.h"
#include "game/highscores.h"
#include "support/temp_files.h"

namespace fs = std::filesystem;

namespace {

enum class Failing { Write, Fsync, Close, Rename, OpenTemporary };

// The real calls, except that one of them fails with the given error; a write fails once
// failAt bytes have gone through (writes reaching that byte are cut there first).
class TFailingCalls : public TSaveFileCalls {
 public:
  TFailingCalls(Failing what, int error, size_t failAt = 0) : what_(what), error_(error), failAt_(failAt) {}

  int Open(const char* path, int flags, mode_t mode) override {
    if (what_ == Failing::OpenTemporary && std::string(path).ends_with(".tmp")) return Fail();
    return TSaveFileCalls::Open(path, flags, mode);
  }
  ssize_t Write(int fd, const void* data, size_t size) override {
    if (what_ == Failing::Write) {
      if (written_ >= failAt_) return Fail();
      size = std::min(size, failAt_ - written_);
    }
    const ssize_t n = TSaveFileCalls::Write(fd, data, size);
    if (n > 0) written_ += static_cast<size_t>(n);
    return n;
  }
  int Fsync(int fd) override { return what_ == Failing::Fsync ? Fail() : TSaveFileCalls::Fsync(fd); }
  int Close(int fd) override {
    const int result = TSaveFileCalls::Close(fd);
    return what_ == Failing::Close ? Fail() : result;
  }
  int Rename(const char* from, const char* to) override {
    return what_ == Failing::Rename ? Fail() : TSaveFileCalls::Rename(from, to);
  }

 private:
  int Fail() {
    errno = error_;
    return -1;
  }
  Failing what_;
  int error_;
  size_t failAt_;
  size_t written_ = 0;
};

struct TInstalledCalls {
  explicit TInstalledCalls(TSaveFileCalls* calls) { SetSaveFileCalls(calls); }
  ~TInstalledCalls() { SetSaveFileCalls(nullptr); }
};

// One save the game makes: how to write its file once (the old contents), how to change what
// it would write, and how to save again. Each returns the save's result.
struct TSaveKind {
  const char* name;
  std::function<void(const std::string& path)> prepare;  // writes the old file
  std::function<void()> change;
  std::function<bool(const std::string& path)> save;
  std::string failureLine;  // the file's own error line (besides the line naming the path)
};

std::vector<TSaveKind> SaveKinds(const std::string& settingsPath) {
  return {
      {"settings",
       [](const std::string& path) {
         bftest::WriteFileText(path, "// mine\r\ngenWindowWidth 800\r\nGENSoundsVolume 70\r\n");
         ClearSettings();
         LoadSettingsFile(path);
       },
       [] { PutSetting(MakeIntegerSetting("GenSoundsVolume", 20)); }, SaveSettingsFile,
       bftest::ErrorLine(1, "can''t open" + settingsPath + " config file")},
      {"top10",
       [](const std::string& path) {
         ResetHighScores();
         HighScoreTables[1][0] = {"old", 500};
         ASSERT_TRUE(SaveHighScoresTo(path));
       },
       [] {
         HighScoreTables[1][0] = {"new", 900};
       },
       SaveHighScoresTo, bftest::ErrorLine(15, "can not open top10 file")},
  };
}

}  // namespace

TEST(SaveWriteFailures, TheOldFileStaysWholeAndTheLogNamesTheFile) {
  struct Case {
    const char* what;
    Failing failing;
    int error;
    size_t failAt;
  };
  const Case cases[] = {
      {"disk full at the first byte", Failing::Write, ENOSPC, 0},
      {"disk full at byte 7", Failing::Write, ENOSPC, 7},
      {"disk full at byte 40", Failing::Write, ENOSPC, 40},
      {"I/O error at byte 3", Failing::Write, EIO, 3},
      {"flush fails", Failing::Fsync, EIO, 0},
      {"close fails", Failing::Close, EIO, 0},
      {"rename fails", Failing::Rename, EXDEV, 0},
  };
  bftest::TTempDir dir;
  for (const TSaveKind& kind : SaveKinds(dir.File("settings.cfg"))) {
    const std::string path = dir.File(kind.name == std::string("settings") ? "settings.cfg" : "top10.dat");
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kind.name) + ": " + c.what);
      kind.prepare(path);
      const std::string old = dir.Read(fs::path(path).filename().string());
      ASSERT_FALSE(old.empty());
      kind.change();

      bftest::TLogCapture log;
      TFailingCalls calls(c.failing, c.error, c.failAt);
      {
        TInstalledCalls installed(&calls);
        EXPECT_FALSE(kind.save(path));
      }
      EXPECT_EQ(bftest::ReadFileText(path), old);
      EXPECT_FALSE(fs::exists(path + ".tmp"));
      const std::string text = log.Text();
      EXPECT_NE(text.find("Could not save " + path + ": "), std::string::npos) << text;
      EXPECT_NE(text.find(kind.failureLine), std::string::npos) << text;

      // The same save goes through once the disk works again.
      EXPECT_TRUE(kind.save(path));
      EXPECT_NE(bftest::ReadFileText(path), old);
    }
  }
  ClearSettings();
  ResetHighScores();
}

TEST(SaveWriteFailures, AFolderThatRefusesNewFilesGetsTheFileRewrittenInPlace) {
  bftest::TTempDir dir;
  bftest::TLogCapture log;
  for (const TSaveKind& kind : SaveKinds(dir.File("settings.cfg"))) {
    SCOPED_TRACE(kind.name);
    const std::string path = dir.File(kind.name == std::string("settings") ? "settings.cfg" : "top10.dat");
    kind.prepare(path);
    kind.change();
    const bool settings = kind.name == std::string("settings");
    const std::string expected =
        settings ? SettingsSaveText(bftest::ReadFileText(path)) : HighScoreFileText();
    // A longer old file shows that the rewrite cuts what lay beyond the new end (the reader
    // of top10.dat ignores lines past the sixth).
    if (!settings) bftest::WriteFileText(path, bftest::ReadFileText(path) + std::string(300, '\n'));
    TFailingCalls calls(Failing::OpenTemporary, EACCES);
    TInstalledCalls installed(&calls);
    EXPECT_TRUE(kind.save(path));
    EXPECT_EQ(bftest::ReadFileText(path), expected);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
  }
  ClearSettings();
  ResetHighScores();
}
