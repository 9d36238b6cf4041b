// The text helpers the configuration readers share, and ItemList, the list every scene and the
// field keep their pieces in.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/genList.h"
#include "engine/genRandom.h"
#include "engine/genUtils.h"

// TrimBlank drops spaces, tabs, CR and LF at both ends; NormalizeBlank instead turns every run of
// them, ends included, into one space, so blank-only text becomes a single space.
TEST(TextHelpers, TrimAndNormaliseTreatTabsLineEndsAndSpacesAlike) {
  struct Case {
    const char* text;
    const char* trimmed;
    const char* normalised;
  };
  const Case cases[] = {
      {"", "", ""},
      {" \t\r\n", "", " "},
      {"a\tb  ", "a\tb", "a b "},
      {"\t key  \"two  words\"\r\n", "key  \"two  words\"", " key \"two words\" "},
      {"x", "x", "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TrimBlank(c.text), c.trimmed);
    EXPECT_EQ(NormalizeBlank(c.text), c.normalised);
  }
}

TEST(TextHelpers, SplitKeepsEmptyPiecesAndCountsThem) {
  struct Case {
    const char* text;
    char ch;
    std::vector<std::string> pieces;
  };
  const Case cases[] = {
      {"a  b", ' ', {"a", "", "b"}},
      {"", ' ', {""}},
      {"name path extra", ' ', {"name", "path", "extra"}},
      {",a,", ',', {"", "a", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Out starts non-empty to show that SplitByChar replaces its contents; each separator adds one
    // piece, so two neighbouring separators leave an empty piece and empty text gives one.
    TDynStrings out = {"left over"};
    EXPECT_EQ(SplitByChar(c.text, c.ch, out), static_cast<int>(c.pieces.size()));
    EXPECT_EQ(out, c.pieces);
  }
}

TEST(TextHelpers, TextToIntReadsALeadingNumberAndWrapsAt32Bits) {
  struct Case {
    const char* text;
    int32_t value;
  };
  // TextToInt accepts only an optional minus followed by digits and stops at the first other
  // character, so "+5" and " 5" give 0; overflow wraps modulo 2^32, e.g. 4294967297 is 2^32 + 1
  // and gives 1.
  const Case cases[] = {
      {"12ab", 12},
      {"-", 0},
      {"", 0},
      {"-45", -45},
      {"+5", 0},
      {"007", 7},
      {"2147483647", 2147483647},
      {"2147483648", INT32_MIN},
      {"4294967297", 1},
      {"-2147483648", INT32_MIN},
      {" 5", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextToInt(c.text), c.value) << c.text;
  }
  EXPECT_EQ(IntToText(INT32_MIN), "-2147483648");
  EXPECT_EQ(IntToText(0), "0");
}

TEST(TextHelpers, UpperCaseTouchesOnlyAsciiLetters) {
  EXPECT_EQ(UpperAscii("gameBG_1.tga"), "GAMEBG_1.TGA");
  // Only the bytes a to z are changed; SameName ignores case, but a longer name with the same
  // start does not match.
  EXPECT_EQ(UpperAscii("\xe9t\xe9"), "\xe9T\xe9");  // Latin-1 letters stay as they are
  EXPECT_TRUE(SameName("GENMUSICVOLUME", "GENMusicVolume"));
  EXPECT_FALSE(SameName("genTitle", "genTitles"));
}

TEST(TextHelpers, FolderPathsGetExactlyOneClosingSlash) {
  // File names are appended to these folders, so a missing slash would glue folder and name.
  EXPECT_EQ(WithTrailingSlash("data/images"), "data/images/");
  EXPECT_EQ(WithTrailingSlash("data/images/"), "data/images/");
  EXPECT_EQ(WithTrailingSlash("/"), "/");
  // Even empty text becomes "/".
  EXPECT_EQ(WithTrailingSlash(""), "/");
}

TEST(TextHelpers, ReplaceAllAndScramble) {
  struct Case {
    const char* text;
    const char* oldText;
    const char* newText;
    const char* result;
  };
  // Trace for "xaaabbb": removing "ab" again and again gives xaabb, xab and then x; an empty old
  // text leaves the input unchanged.
  const Case cases[] = {
      {"a\\b\\c", "\\", "/", "a/b/c"},
      {"aaa", "a", "a", "aaa"},
      {"abab", "ab", "b", "bb"},
      // The first occurrence is replaced until none is left, also one a replacement made.
      {"aab", "ab", "b", "b"},
      {"xaaabbb", "ab", "", "x"},
      {"a  b   c", "  ", " ", "a b c"},
      {"", "a", "b", ""},
      {"abc", "", "x", "abc"},
      // A new text holding the old one would never end: each original occurrence goes once.
      {"aa", "a", "aa", "aaaa"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReplaceAll(c.text, c.oldText, c.newText), c.result)
        << c.text << " / " << c.oldText << " / " << c.newText;
  }

  const std::string name = "PLAYER one 123";
  // ScrambleText is its own inverse, so scrambling the scrambled text returns the name; the first
  // byte checks the XOR with 0x1D.
  const std::string scrambled = ScrambleText(name);
  EXPECT_EQ(scrambled[0], static_cast<char>('P' ^ 0x1D));
  EXPECT_NE(scrambled, name);
  EXPECT_EQ(ScrambleText(scrambled), name);
}

namespace {
// Collects the pointers in the order ForEach visits them, head to tail.
std::vector<int*> Items(const ItemList<int>& list) {
  std::vector<int*> out;
  list.ForEach([&](int* item) { out.push_back(item); });
  return out;
}
}  // namespace

TEST(ItemListTest, AppendPushAndRemoveKeepTheOrderAndNeverOwn) {
  int a = 1, b = 2, c = 3;
  ItemList<int> list;
  EXPECT_EQ(ListRemove(list, &a), -1);  // empty list
  ListAppend(list, &b);
  ListAppend(list, &c);
  // PushFront puts a ahead of b and c, and ListItemAt counts from 0.
  ListPushFront(list, &a);
  EXPECT_EQ(Items(list), (std::vector<int*>{&a, &b, &c}));
  EXPECT_EQ(ListCount(list), 3);
  EXPECT_EQ(ListItemAt(list, 2), &c);

  // Removing the head makes the second node the head.
  EXPECT_EQ(ListRemove(list, &a), 0);
  EXPECT_EQ(ListItemAt(list, 0), &b);
  EXPECT_EQ(ListRemove(list, &a), -1);
  EXPECT_EQ(ListCount(list), 2);

  // The tail stays right after removing the last node.
  EXPECT_EQ(ListRemove(list, &c), 1);
  // Appending after the tail's removal lands after b, which shows the tail was moved back to b.
  ListAppend(list, &a);
  EXPECT_EQ(Items(list), (std::vector<int*>{&b, &a}));
  EXPECT_EQ(a, 1);  // items are untouched
}

TEST(ItemListTest, AnItemHeldTwiceLeavesOneOccurrenceAtATime) {
  int a = 1, b = 2;
  ItemList<int> list;
  ListAppend(list, &a);
  ListAppend(list, &b);
  ListAppend(list, &a);
  // Remove takes the first occurrence, at 0; the other a then sits at 1.
  EXPECT_EQ(ListRemove(list, &a), 0);
  EXPECT_EQ(Items(list), (std::vector<int*>{&b, &a}));
  EXPECT_EQ(ListRemove(list, &a), 1);
  EXPECT_EQ(Items(list), (std::vector<int*>{&b}));
}

TEST(ItemListTest, ShuffleKeepsEveryItem) {
  int items[7] = {};
  ItemList<int> list;
  for (int& i : items) ListAppend(list, &i);
  // With a fixed seed the run repeats; sorting by address restores array order, so matching each
  // slot proves every item appears exactly once.
  RandomSeed(99);
  ListShuffle(list, 50);
  std::vector<int*> shuffled = Items(list);
  ASSERT_EQ(shuffled.size(), 7u);
  std::sort(shuffled.begin(), shuffled.end());
  for (int i = 0; i < 7; ++i) EXPECT_EQ(shuffled[static_cast<size_t>(i)], &items[i]);

  ItemList<int> empty;
  // Shuffling an empty list does nothing and leaves it empty.
  ListShuffle(empty, 5);
  EXPECT_TRUE(empty.Empty());
}
