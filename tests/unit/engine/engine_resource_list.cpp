// The resource-list grammar shared by texs.cfg, fonts.cfg and sounds.cfg.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "engine/resource_list.h"
#include "support/temp_files.h"

using namespace bftest;

TEST(ResourceList, LinesAreCleanedSkippedAndSplit) {
  TTempDir dir;
  const std::string path = dir.WriteText("list.cfg",
                                         "// heading comment\r\n"
                                         "   \t // indented comment\n"
                                         "\n"
                                         " \t \r\n"
                                         "gamebg data\\texs\\gamebg.jpg\r\n"
                                         "\tball \t  data/texs/ball.tga   extra  fields\n"
                                         "lonely\n"
                                         "last data/last.tga");  // no final line break
  std::vector<TResourceEntry> entries;
  ASSERT_TRUE(ReadResourceList(path, entries));
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].Name, "gamebg");
  EXPECT_EQ(entries[0].Path, "data\\texs\\gamebg.jpg");
  EXPECT_EQ(entries[0].Line, "gamebg data\\texs\\gamebg.jpg");
  EXPECT_EQ(entries[1].Name, "ball");
  EXPECT_EQ(entries[1].Path, "data/texs/ball.tga");
  EXPECT_EQ(entries[1].Line, "ball data/texs/ball.tga extra fields");
  // A name without a path stays an entry (its file simply cannot load).
  EXPECT_EQ(entries[2].Name, "lonely");
  EXPECT_EQ(entries[2].Path, "");
  EXPECT_EQ(entries[3].Path, "data/last.tga");
}

TEST(ResourceList, MissingFileOrFolderCannotBeRead) {
  TTempDir dir;
  std::vector<TResourceEntry> entries;
  EXPECT_FALSE(ReadResourceList(dir.File("absent.cfg"), entries));
  EXPECT_FALSE(ReadResourceList(dir.Dir(), entries));
  // A named pipe would block the loading screen until something writes to it.
  ASSERT_EQ(mkfifo(dir.File("pipe.cfg").c_str(), 0600), 0);
  EXPECT_FALSE(ReadResourceList(dir.File("pipe.cfg"), entries));
}
