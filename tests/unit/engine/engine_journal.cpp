// The journal's codec and file: every frame comes back exactly as written (pointer bits, held
// buttons, presses, typed text, ticks, passes, aspect, focus losses, runs and checks), and every
// damaged file is refused with its own reason.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/journal.h"

namespace {

// The number of fields of an aggregate: the most braces it can be initialised from.
struct TAnyField {
  template <class T>
  operator T() const;  // NOLINT: converts to any field's type, never called
};
template <class T, class... Fields>
constexpr int FieldCount() {
  if constexpr (requires { T{Fields{}..., TAnyField{}}; }) {
    return FieldCount<T, Fields..., TAnyField>();
  } else {
    return static_cast<int>(sizeof...(Fields));
  }
}

// Every field of TInputRecord set, none at its default.
TInputRecord FullRecord() {
  TInputRecord record;
  record.PointerX = -12.375f;
  record.PointerY = 41.0625f;
  record.VerticalLine = true;
  record.HorizontalLine = true;
  // Every bit a press may use, so a press added to TInputPress is stored as well.
  record.Presses = 0xFFFF;
  record.Typed = std::string("a\x08\x0d\x1b\xff", 5);
  record.Frame = 123456;
  record.Device = TInputDevice::Pad;
  record.Pad = TPadKind::PlayStation;
  record.MouseMoved = true;
  return record;
}

TJournalHeader Header() {
  TJournalHeader header;
  header.RulesVersion = 7;
  header.Seed = 0xDEADBEEF;
  header.Difficulty = 3;
  header.StartLatches = 5;
  header.Aspect = 0.5625f;
  header.GameVersion = "1.0";
  return header;
}

TJournalEnd End() {
  TJournalEnd end;
  end.Finished = true;
  end.Round = 4;
  end.Score = 12345;
  end.FinalHash = 0x12345678;
  end.PlayerName = "Tester";
  return end;
}

// A game's worth of frames: long still stretches (runs), a pointer that moves, held buttons,
// keys, jittering ticks with a long frame now and then, aspect changes and focus losses.
std::vector<TJournalFrame> SampleFrames(int count, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<TJournalFrame> frames;
  TJournalFrame frame;
  frame.Aspect = 0.5625f;
  float x = 0.0f, y = 0.0f;
  for (int i = 0; i < count; ++i) {
    frame.Input.Frame =
        1000 + static_cast<uint32_t>(i) + (i > 2000 ? 7u : 0u);  // a gap: frames the game missed
    frame.Input.MouseMoved = rng() % 50 == 0;  // a nudge now and then; steady while it moves
    frame.FocusLost = false;
    frame.Input.Presses = 0;
    frame.Input.Typed.clear();
    frame.Passes = kPassAll;
    const int phase = (i / 200) % 3;
    if (phase != 0) frame.Ticks = 166 + rng() % 3;
    if (rng() % 500 == 0) frame.Ticks = 40000 + rng() % 100000;
    if (phase == 1) {
      x += std::uniform_real_distribution<float>(-0.5f, 0.5f)(rng);
      y += std::uniform_real_distribution<float>(-0.5f, 0.5f)(rng);
      frame.Input.PointerX = x;
      frame.Input.PointerY = y;
      frame.Input.MouseMoved = true;
    }
    if (rng() % 600 == 0) {
      frame.Input.Device = static_cast<TInputDevice>(rng() % 3);
      frame.Input.Pad = static_cast<TPadKind>(rng() % 5);
    }
    if (rng() % 40 == 0) frame.Input.VerticalLine = !frame.Input.VerticalLine;
    if (rng() % 70 == 0) frame.Input.HorizontalLine = !frame.Input.HorizontalLine;
    if (rng() % 90 == 0) {
      frame.Input = FullRecord();
      frame.Input.Frame = 1000 + static_cast<uint32_t>(i);
      x = frame.Input.PointerX;
      y = frame.Input.PointerY;
    }
    if (rng() % 300 == 0) frame.Aspect = (rng() % 2) ? 0.75f : 0.625f;
    if (rng() % 400 == 0) frame.FocusLost = true;
    if (rng() % 350 == 0) frame.Passes = static_cast<uint8_t>(rng() % kPassAll);
    frames.push_back(frame);
  }
  return frames;
}

std::string Written(const std::vector<TJournalFrame>& frames, std::vector<uint32_t>* checks = nullptr) {
  TJournalWriter writer;
  writer.Begin(Header());
  uint32_t hash = 1;
  for (const TJournalFrame& frame : frames) {
    if (writer.AddFrame(frame)) {
      writer.AddCheck(hash);
      if (checks) checks->push_back(hash);
      hash = hash * 2654435761u + 1;
    }
  }
  return writer.FileBytes(End());
}

TEST(Journal, EveryFrameAndCheckComesBackExactly) {
  for (const int count : {0, 1, 63, 64, 65, 5000}) {
    SCOPED_TRACE(count);
    const std::vector<TJournalFrame> frames = SampleFrames(count, static_cast<uint32_t>(count));
    std::vector<uint32_t> checks;
    const std::string bytes = Written(frames, &checks);
    TJournalFile file;
    ASSERT_EQ(ParseJournal(bytes, 7, file), TJournalProblem::None);
    EXPECT_EQ(file.Header, Header());
    EXPECT_EQ(file.End, End());
    EXPECT_EQ(file.Frames, static_cast<uint32_t>(count));
    TJournalCursor cursor(file);
    TJournalFrame frame;
    std::optional<uint32_t> check;
    size_t checkAt = 0;
    for (int i = 0; i < count; ++i) {
      ASSERT_TRUE(cursor.Next(frame, check)) << i;
      TJournalFrame expected = frames[static_cast<size_t>(i)];
      ASSERT_EQ(frame, expected) << "frame " << i;
      if ((i + 1) % kJournalCheckInterval == 0) {
        ASSERT_TRUE(check.has_value()) << i;
        EXPECT_EQ(*check, checks[checkAt++]);
      } else {
        EXPECT_FALSE(check.has_value()) << i;
      }
    }
    EXPECT_FALSE(cursor.Next(frame, check));
    EXPECT_FALSE(cursor.Broken());
  }
}

// A field added to TInputRecord must reach the journal, or replays of games that use it go
// wrong without a word. When this fails: store the new field in engine/journal.cpp (writer and
// cursor), set it in FullRecord above, and count it here.
TEST(Journal, EveryFieldOfTheInputRecordIsStored) {
  static_assert(FieldCount<TInputRecord>() > 0);
  EXPECT_EQ(FieldCount<TInputRecord>(), 10) << "TInputRecord has a field the journal does not store";
  TJournalFrame frame;
  frame.Input = FullRecord();
  frame.Ticks = 166;
  TJournalFile file;
  ASSERT_EQ(ParseJournal(Written({frame}), 7, file), TJournalProblem::None);
  TJournalCursor cursor(file);
  TJournalFrame back;
  std::optional<uint32_t> check;
  ASSERT_TRUE(cursor.Next(back, check));
  EXPECT_EQ(back.Input, FullRecord());
  // Nothing of the record is left at a default.
  EXPECT_NE(back.Input.PointerX, TInputRecord{}.PointerX);
  EXPECT_NE(back.Input.PointerY, TInputRecord{}.PointerY);
  EXPECT_NE(back.Input.Presses, TInputRecord{}.Presses);
  EXPECT_NE(back.Input.Frame, TInputRecord{}.Frame);
  EXPECT_NE(back.Input.Device, TInputRecord{}.Device);
  EXPECT_NE(back.Input.Pad, TInputRecord{}.Pad);
  EXPECT_NE(back.Input.MouseMoved, TInputRecord{}.MouseMoved);
}

// An hour of play at 60 frames a second, the pointer moving in a third of the frames and the
// ticks jittering every frame, stays well under a megabyte.
TEST(Journal, AnHourOfPlayFitsInLessThanAMegabyte) {
  const std::vector<TJournalFrame> frames = SampleFrames(60 * 60 * 60, 42);
  const std::string bytes = Written(frames);
  std::printf("an hour of frames: %zu bytes\n", bytes.size());
  EXPECT_LT(bytes.size(), 1000000u);
}

std::string WithCrc(std::string bytes) {
  bytes.resize(bytes.size() - 4);
  const uint32_t crc = JournalCrc32(bytes);
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
  return bytes;
}

void PutU32At(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

TEST(Journal, EveryDamagedFileIsRefusedWithItsReason) {
  const std::string good = Written(SampleFrames(300, 9));
  struct Case {
    const char* what;
    std::string bytes;
    uint32_t rules;
    TJournalProblem problem;
    const char* message;
  };
  std::string flipped = good;
  flipped[100] ^= 0x10;
  std::string future = good;
  future[8] = 2;
  std::string longer = good;
  PutU32At(longer, 40, static_cast<uint32_t>(good.size()));  // the frames' size past the end
  longer = WithCrc(longer);
  std::string shorter = good;
  PutU32At(shorter, 40, 10);  // a frames' size that leaves bytes over
  shorter = WithCrc(shorter);
  // A check that names another frame than its own, with a checksum that fits.
  std::string outOfOrder = good;
  {
    TJournalFile file;
    ASSERT_EQ(ParseJournal(good, 7, file), TJournalProblem::None);
    const size_t header = good.size() - 4 - file.Data.size();
    // The first check is the varint 64 (0x40) followed by four hash bytes: find it by walking.
    TJournalCursor cursor(file);
    TJournalFrame frame;
    std::optional<uint32_t> check;
    for (int i = 0; i < 63; ++i) ASSERT_TRUE(cursor.Next(frame, check));
    // After frame 63 the cursor stands before frame 64's record; frame 64's record is followed
    // by the check. Find the 0x40 that precedes the check's hash.
    const size_t hashAt = file.Data.find(std::string("\x40\x01\x00\x00\x00", 5));
    ASSERT_NE(hashAt, std::string::npos);
    outOfOrder[header + hashAt] = 0x3F;
    outOfOrder = WithCrc(outOfOrder);
  }
  std::string badFrames = good;
  badFrames[badFrames.size() - 5] = static_cast<char>(0x80);  // an extension byte cut off
  badFrames = WithCrc(badFrames);
  const Case cases[] = {
      {"an empty file", "", 7, TJournalProblem::Truncated, "THE FILE IS CUT SHORT"},
      {"the magic alone", good.substr(0, 8), 7, TJournalProblem::Truncated, "THE FILE IS CUT SHORT"},
      {"half of it", good.substr(0, good.size() / 2), 7, TJournalProblem::Truncated, "THE FILE IS CUT SHORT"},
      {"all but the checksum", good.substr(0, good.size() - 4), 7, TJournalProblem::Truncated,
       "THE FILE IS CUT SHORT"},
      {"another magic", "PK\x03\x04" + good.substr(4), 7, TJournalProblem::BadMagic,
       "THIS FILE IS NOT A BRAMBLEFOLD REPLAY"},
      {"a text file", "top10 row 1: Tester 1200\n", 7, TJournalProblem::BadMagic,
       "THIS FILE IS NOT A BRAMBLEFOLD REPLAY"},
      {"a future format", future, 7, TJournalProblem::FutureVersion,
       "IT WAS SAVED BY A NEWER VERSION OF THE GAME"},
      {"a flipped bit", flipped, 7, TJournalProblem::BadChecksum,
       "THE FILE IS DAMAGED: ITS CHECKSUM DOES NOT MATCH"},
      {"bytes added", good + "x", 7, TJournalProblem::SizesWrong,
       "THE FILE IS DAMAGED: ITS SIZES DO NOT MATCH ITS LENGTH"},
      {"frames' size past the end", longer, 7, TJournalProblem::SizesWrong,
       "THE FILE IS DAMAGED: ITS SIZES DO NOT MATCH ITS LENGTH"},
      {"frames' size short of the end", shorter, 7, TJournalProblem::SizesWrong,
       "THE FILE IS DAMAGED: ITS SIZES DO NOT MATCH ITS LENGTH"},
      {"other rules", good, 8, TJournalProblem::RulesDiffer,
       "IT WAS PLAYED BY A VERSION OF THE GAME WITH OTHER RULES"},
      {"frames out of order", outOfOrder, 7, TJournalProblem::FramesOutOfOrder,
       "THE FILE IS DAMAGED: ITS FRAMES ARE OUT OF ORDER"},
      {"frames no writer makes", badFrames, 7, TJournalProblem::BadFrames,
       "THE FILE IS DAMAGED: ITS FRAMES CANNOT BE READ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TJournalFile file;
    EXPECT_EQ(ParseJournal(c.bytes, c.rules, file), c.problem);
    EXPECT_EQ(JournalProblemText(c.problem), c.message);
  }
}

}  // namespace

// A journal an earlier build wrote (kept in the fuzz corpus) still reads to its last frame: a
// press or a field added to the input record must not change how older files read.
TEST(Journal, AJournalOfAnEarlierBuildStillReads) {
  TJournalFile file;
  ASSERT_EQ(ReadJournalFile(std::string(BF_SOURCE_DIR) + "/tests/fuzz/corpus/fuzz_journal/frames-400.bfj",
                            /*rulesVersion=*/1, file),
            TJournalProblem::None);
  EXPECT_EQ(file.Header.GameVersion, "1.0");
  EXPECT_EQ(file.Frames, 400u);
  TJournalCursor cursor(file);
  TJournalFrame frame;
  std::optional<uint32_t> check;
  uint32_t frames = 0;
  while (cursor.Next(frame, check)) ++frames;
  EXPECT_EQ(frames, 400u);
  EXPECT_FALSE(cursor.Broken());
}
