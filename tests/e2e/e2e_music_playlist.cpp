// The game's music play list with a module that never stops by itself: its last row jumps
// back to its first. The log's "Play music: " lines show which song plays; the list must move
// on past that song once it has played to its length.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/e2e_run.h"
#include "support/tracker_module.h"

namespace {

std::string AsText(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// The songs the log says were started, in order.
std::vector<std::string> SongsPlayed(const std::vector<std::string>& lines) {
  const std::string prefix = "Play music: ";
  std::vector<std::string> songs;
  for (const std::string& line : lines) {
    if (line.starts_with(prefix)) songs.push_back(line.substr(prefix.size()));
  }
  return songs;
}

// True once a song started after the self-looping one.
bool MovedPastTheLoop(const std::vector<std::string>& songs) {
  for (size_t i = 0; i + 1 < songs.size(); ++i) {
    if (songs[i].ends_with("loops.mod")) return true;
  }
  return false;
}

}  // namespace

TEST(MusicPlayList, MovesOnPastASongThatLoopsInsideItself) {
  TE2ERun run;
  run.WriteFile("songs/loops.mod", AsText(TinyModule(/*jumpBackAtEnd=*/true)));
  run.WriteFile("songs/ends.mod", AsText(TinyModule()));
  run.SetSetting("genMusicDir", "\"" + run.Path("songs/") + "\"");
  TE2EOptions options;
  options.FixedStep = 100;
  options.TimeoutSeconds = 60;
  TE2EProcess game = run.Start(options);
  // Each song lasts about 1.3 s of wall time, from the first frame on: ten seconds give the
  // list several rounds. (The log reaches the disk in large pieces, so the wait usually runs
  // to its end.)
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < until && game.Running() &&
         !MovedPastTheLoop(SongsPlayed(SplitLogLines(run.ReadFile("log.txt"))))) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  game.Terminate();
  const TE2EResult result = game.Wait();
  ASSERT_TRUE(result.Ok()) << result.Describe();
  const std::vector<std::string> songs = SongsPlayed(result.LogLines);
  ASSERT_FALSE(songs.empty()) << result.Describe();
  EXPECT_TRUE(MovedPastTheLoop(songs)) << result.Describe();
  for (const std::string& song : songs) EXPECT_TRUE(run.Exists(song.substr(run.Dir().size() + 1))) << song;
}
